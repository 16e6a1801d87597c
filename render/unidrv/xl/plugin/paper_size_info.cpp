// GetPaperSizeInfo: the size of the paper the job is fitted to, for the paper-information escape.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "capability/gdl_snapshot.h"
#include "plugin/feature_predicates.h"
#include "plugin/paper_predicates.h"
#include "plugin/paper_size_info.h"
#include "plugin/spooler_queries.h"
#include "plugin/wide_field.h"
#include "settings/private_devmode.h"

namespace {

constexpr float kMicrometresPerInch = 25400.0f;
constexpr DWORD kOptionKeywordChars = 260;

// The printer form of this name, when the printer offers it beyond the driver's own sizes.
bool FindPrinterForm(PDEVOBJ pdevobj, const std::u16string& name, GdlSnapshot* snapshot, DriverHelperAdapter* adapter,
                     SpoolerForm& found)
{
    // Asked first, so that the forms are enumerated only for a name that can be used.
    if (!IsSupportedFormName(pdevobj, name.c_str(), snapshot, adapter)) {
        return false;
    }
    std::vector<SpoolerForm> forms;
    if (!EnumSpoolerForms(pdevobj->hPrinter, forms)) {
        return false;
    }
    for (const SpoolerForm& form : forms) {
        // The match is exact, including case, and the first form with the name wins.
        if (form.name == name) {
            found = form;
            return true;
        }
    }
    return false;
}

// A form has no imageable area of its own here, so it is the paper less the custom-paper offset on
// both sides. With 600 units and an offset of 150, each side loses 0.25 inch and the width shrinks
// by 0.5. When the units are 0, the imageable area stays the full paper.
void FillFromForm(PaperSizeInfo& info, const SpoolerForm& form, GdlSnapshot& snapshot)
{
    info.paperWidth = static_cast<float>(form.width) / kMicrometresPerInch;
    info.paperHeight = static_cast<float>(form.height) / kMicrometresPerInch;
    info.imageableWidth = info.paperWidth;
    info.imageableHeight = info.paperHeight;
    const LONG units = snapshot.GetCustomPaperUnits();
    if (units != 0) {
        info.imageableWidth -= 2.0f * static_cast<float>(snapshot.GetCustomPaperXOffset()) / static_cast<float>(units);
        info.imageableHeight -= 2.0f * static_cast<float>(snapshot.GetCustomPaperYOffset()) / static_cast<float>(units);
    }
}

// Looks up the option keyword for the paper, then divides its sizes by the units of each axis:
// 5100 at 600 units gives 8.5. An axis whose units are 0 is skipped and keeps the values the
// caller's record started with.
void FillFromPaperOption(PaperSizeInfo& info, const std::u16string& name, const PrivateDevmode& pdm,
                         GdlSnapshot& snapshot)
{
    char option[kOptionKeywordChars] = {};
    snapshot.FindOptionKeyword("PaperSize", pdm.FitToPagePaperCode, name.c_str(), 0, option, sizeof option);
    // Keeps the keyword terminated even if the lookup filled the whole buffer.
    option[sizeof option - 1] = '\0';
    const LONG horizontal = snapshot.GetHorizontalUnits();
    if (horizontal != 0) {
        info.paperWidth = static_cast<float>(snapshot.GetPageWidth(option)) / static_cast<float>(horizontal);
        info.imageableWidth = static_cast<float>(snapshot.GetImageWidth(option)) / static_cast<float>(horizontal);
    }
    const LONG vertical = snapshot.GetVerticalUnits();
    if (vertical != 0) {
        info.paperHeight = static_cast<float>(snapshot.GetPageHeight(option)) / static_cast<float>(vertical);
        info.imageableHeight = static_cast<float>(snapshot.GetImageHeight(option)) / static_cast<float>(vertical);
    }
}

}  // namespace

// Answers the record's size on success and 0 on failure. The record is built in a local and copied
// out last, so a failure leaves *info untouched.
DWORD GetPaperSizeInfo(PaperSizeInfo* info, PDEVOBJ pdevobj, GdlSnapshot* snapshot, DriverHelperAdapter* adapter)
{
    if (info == nullptr || pdevobj == nullptr || pdevobj->pOEMDM == nullptr || snapshot == nullptr ||
        adapter == nullptr) {
        return 0;
    }
    try {
        const auto& pdm = *static_cast<const PrivateDevmode*>(pdevobj->pOEMDM);
        const std::u16string name = WideFieldText(pdm.FitToPageSizeName);
        if (name.empty()) {
            return 0;
        }
        PaperSizeInfo result{};
        // The stored name may fill its field; the record's copy is always terminated.
        std::copy_n(name.begin(), std::min(name.size(), kPaperSizeInfoNameChars - 1), result.formName);

        SpoolerForm form;
        // A printer form takes precedence; the paper option is used when the name is unsupported,
        // the enumeration fails or no form matches.
        if (FindPrinterForm(pdevobj, name, snapshot, adapter, form)) {
            FillFromForm(result, form, *snapshot);
        } else {
            FillFromPaperOption(result, name, pdm, *snapshot);
        }
        std::memcpy(info, &result, sizeof result);
        return sizeof(PaperSizeInfo);
    } catch (...) {
        // The strings and the form list allocate, and an exception from them becomes the ordinary
        // failure answer.
        return 0;
    }
}
