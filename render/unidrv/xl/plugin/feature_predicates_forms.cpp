/*
 * Decides whether a spooler form may be offered under a given name next to the driver's own paper
 * sizes. IsSupportedFormName reads the driver's names and sizes from the snapshot, lists the
 * printer's forms and looks for one that passes the filter and bears the name. Forms with flags 0
 * are tested by name alone, those with flags 1 also by the show-all setting and by size. Any
 * exception counts as not supported.
 */
#include <string>
#include <vector>

#include "capability/gdl_snapshot.h"
#include "plugin/feature_predicates.h"
#include "plugin/spooler_queries.h"
#include "plugin/wide_strings.h"

namespace {

constexpr const WCHAR* kPaperSizeFeature = u"PaperSize";

// The driver's own paper sizes, which a printer form must not repeat: the packed display-name
// list (pointers ending with one that points at an empty name) and the sizes in tenths of a mm.
struct DriverPaperSizes {
    std::vector<BYTE> names;
    std::vector<POINT> sizes;
    DWORD sizeCount = 0;

    // Null when no list was fetched, which IsFormNameAllowed takes as no name to clash with.
    const WCHAR* const* NameList() const
    {
        return names.empty() ? nullptr : reinterpret_cast<const WCHAR* const*>(names.data());
    }
};

// Each list is read in two calls: the first, without a buffer, gives the byte count and the second
// fills the buffer. When the second fails the list is emptied, so the filters never see
// half-filled data.
void FetchDriverPaperSizes(GdlSnapshot& snapshot, DriverPaperSizes& paper)
{
    DWORD count = 0;
    DWORD needed = 0;
    snapshot.EnumOptionDisplayNames(kPaperSizeFeature, nullptr, 0, &count, &needed);
    if (needed != 0) {
        // The heap block is aligned for the pointers the list starts with.
        paper.names.assign(needed, 0);
        if (FAILED(snapshot.EnumOptionDisplayNames(kPaperSizeFeature, paper.names.data(), needed, &count, &needed))) {
            paper.names.clear();
        }
    }
    needed = 0;
    snapshot.GetPaperSizes(kPaperSizeFeature, nullptr, 0, &count, &needed);
    if (needed != 0) {
        // Rounded up to whole POINTs so that the buffer holds at least the needed bytes: with
        // 8-byte points, 20 bytes give 27 / 8 = 3 elements.
        paper.sizes.assign((needed + sizeof(POINT) - 1) / sizeof(POINT), POINT{0, 0});
        if (SUCCEEDED(snapshot.GetPaperSizes(kPaperSizeFeature, paper.sizes.data(), needed, &count, &needed))) {
            paper.sizeCount = count;
        } else {
            paper.sizes.clear();
        }
    }
}

bool IsFormNameAllowed(const SpoolerForm& form, const WCHAR* const* names)
{
    if (names == nullptr) {
        return true;
    }
    // The list ends at a null pointer or an empty name, whichever comes first.
    for (; *names != nullptr && (*names)[0] != 0; ++names) {
        if (CompareNoCase(form.name, *names) == 0) {
            return false;
        }
    }
    return true;
}

bool IsBuiltInFormAllowed(const SpoolerForm& form, bool includeBuiltIn, const DriverPaperSizes& paper)
{
    if (!includeBuiltIn || !IsFormNameAllowed(form, paper.NameList())) {
        return false;
    }
    // Within 300 micrometres of a driver size on both sides, bounds included: the driver's own.
    for (DWORD i = 0; i < paper.sizeCount && i < paper.sizes.size(); ++i) {
        // Widened to 64 bits so that the multiplication by 100 cannot overflow. A driver size of
        // 2100 by 2970 rules out forms from 209700 to 210300 wide and 296700 to 297300 high.
        const LONGLONG w = paper.sizes[i].x;
        const LONGLONG h = paper.sizes[i].y;
        if ((w - 3) * 100 <= form.width && form.width <= (w + 3) * 100 && (h - 3) * 100 <= form.height &&
            form.height <= (h + 3) * 100) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsSupportedFormName(PDEVOBJ pdevobj, const WCHAR* formName, GdlSnapshot* snapshot, DriverHelperAdapter* adapter)
{
    if (pdevobj == nullptr || formName == nullptr || snapshot == nullptr || adapter == nullptr) {
        return false;
    }
    try {
        const bool includeBuiltIn = IsShowAllSystemForms(pdevobj, adapter);
        DriverPaperSizes paper;
        FetchDriverPaperSizes(*snapshot, paper);

        std::vector<SpoolerForm> forms;
        if (pdevobj->hPrinter == nullptr || pdevobj->hPrinter == INVALID_HANDLE_VALUE ||
            !EnumSpoolerForms(pdevobj->hPrinter, forms)) {
            return false;
        }
        for (const SpoolerForm& form : forms) {
            // Forms with any other flags value are dropped.
            const bool kept = (form.flags == 0 && IsFormNameAllowed(form, paper.NameList())) ||
                              (form.flags == 1 && IsBuiltInFormAllowed(form, includeBuiltIn, paper));
            if (kept && form.name == formName) {
                return true;
            }
        }
        return false;
    } catch (...) {
        return false;
    }
}
