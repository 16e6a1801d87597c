// GetPaperSizeInfo: the size of the paper the job is fitted to, for the paper-information escape.
#include <algorithm>
#include <cstring>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/predicates/job_form_list.h"
#include "plugin/predicates/paper_predicates.h"
#include "plugin/callbacks/paper_size_info.h"
#include "common/text/wide_field.h"
#include "settings/forms/printer_form_list.h"
#include "settings/devmode/private_devmode.h"

namespace {

// Form sizes are divided by this to give inches: a width of 215900 becomes 8.5.
constexpr float kMicrometresPerInch = 25400.0f;
constexpr DWORD kOptionKeywordChars = 260;

// Takes the paper size from the form and the margins from the snapshot's custom paper offsets.
// With zero units no margin can be worked out, so the imageable size stays equal to the paper
// size.
void FillFromForm(PaperSizeInfo& info, const PrinterFormList& forms, const std::u16string& name, GdlSnapshot& snapshot)
{
    info.paperWidth = static_cast<float>(forms.GetFormWidth(name.c_str())) / kMicrometresPerInch;
    info.paperHeight = static_cast<float>(forms.GetFormHeight(name.c_str())) / kMicrometresPerInch;
    info.imageableWidth = info.paperWidth;
    info.imageableHeight = info.paperHeight;
    const LONG units = snapshot.GetCustomPaperUnits();
    if (units != 0) {
        // The offset counts once for each edge: 100 at 1200 units per inch takes 200/1200, about
        // 0.17 inch, off the width.
        info.imageableWidth -= 2.0f * static_cast<float>(snapshot.GetCustomPaperXOffset()) / static_cast<float>(units);
        info.imageableHeight -= 2.0f * static_cast<float>(snapshot.GetCustomPaperYOffset()) / static_cast<float>(units);
    }
}

// Used when no form has the name: the name is turned into a PaperSize option keyword, and the
// snapshot is asked for that option's sizes. An axis whose units are zero keeps the zeros the
// caller put in the record.
void FillFromPaperOption(PaperSizeInfo& info, const std::u16string& name, const PrivateDevmode& pdm,
                         GdlSnapshot& snapshot)
{
    char option[kOptionKeywordChars] = {};
    snapshot.FindOptionKeyword("PaperSize", pdm.FitToPagePaperCode, name.c_str(), 0, option, sizeof option);
    // The size queries below read the keyword as a C string, so it must end inside the array.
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

// Returns the record's size, 148, on success. A missing pointer, an empty fit-to-page name or an
// exception gives 0 and leaves the caller's record untouched.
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
        // Filled locally and copied out at the end, so a throw halfway cannot leave a half-written
        // record.
        PaperSizeInfo result{};
        // The stored name may fill its field; the record's copy is always terminated.
        std::copy_n(name.begin(), std::min(name.size(), kPaperSizeInfoNameChars - 1), result.formName);

        PrinterFormList forms;
        LoadJobFormList(pdevobj, snapshot, adapter, forms);
        // A form with this name takes precedence over a paper option.
        if (forms.HasForm(name.c_str())) {
            FillFromForm(result, forms, name, *snapshot);
        } else {
            FillFromPaperOption(result, name, pdm, *snapshot);
        }
        std::memcpy(info, &result, sizeof result);
        return sizeof(PaperSizeInfo);
    } catch (...) {
        return 0;
    }
}
