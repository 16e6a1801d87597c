/*
 * Loads the printer's forms while leaving out those that the model already offers as paper sizes.
 * The snapshot's names and sizes are fetched first, each with one call for the size and one for
 * the data, and are then handed to the form list as exclusions. A failed fetch only shortens the
 * exclusions; the result depends on the load itself.
 */
#include "plugin/predicates/job_form_list.h"

#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/predicates/feature_predicates.h"
#include "settings/forms/printer_form_list.h"

namespace {

constexpr const WCHAR* kPaperSizeFeature = u"PaperSize";

// The model's own paper sizes: the packed list of display names (pointers, then the texts, the
// last pointer at an empty text) and the sizes in tenths of a millimetre.
struct ModelPaperSizes {
    // The packed list holds pointers at its start, so plain byte storage might not be aligned for
    // them.
    std::vector<ULONG_PTR> names;  // pointer-aligned storage for the packed list
    std::vector<ExcludedPaperSize> sizes;
    DWORD sizeCount = 0;
};

void FetchModelPaperSizes(GdlSnapshot& snapshot, ModelPaperSizes& paper)
{
    DWORD count = 0;
    DWORD needed = 0;
    // With no buffer this call only reports the bytes needed; if that stays 0, the list remains
    // empty.
    snapshot.EnumOptionDisplayNames(kPaperSizeFeature, nullptr, 0, &count, &needed);
    if (needed != 0) {
        // Rounding up keeps the storage at least as large as the size passed below: 20 bytes with
        // 8-byte pointers give 3 elements, or 24 bytes.
        paper.names.assign((needed + sizeof(ULONG_PTR) - 1) / sizeof(ULONG_PTR), 0);
        if (FAILED(snapshot.EnumOptionDisplayNames(kPaperSizeFeature, paper.names.data(), needed, &count, &needed))) {
            paper.names.clear();
        }
    }
    // The size left by the names must be cleared, or a failing query could be taken for one that
    // found paper sizes.
    needed = 0;
    snapshot.GetPaperSizes(kPaperSizeFeature, nullptr, 0, &count, &needed);
    if (needed != 0) {
        std::vector<POINT> points((needed + sizeof(POINT) - 1) / sizeof(POINT), POINT{0, 0});
        if (SUCCEEDED(snapshot.GetPaperSizes(kPaperSizeFeature, points.data(), needed, &count, &needed))) {
            // Both bounds are needed: count is what the snapshot reports, and points.size() is
            // what was allocated.
            for (DWORD i = 0; i < count && i < points.size(); ++i) {
                paper.sizes.push_back(ExcludedPaperSize{points[i].x, points[i].y});
            }
            paper.sizeCount = static_cast<DWORD>(paper.sizes.size());
        }
    }
}

}  // namespace

bool LoadJobFormList(PDEVOBJ pdevobj, GdlSnapshot* snapshot, DriverHelperAdapter* adapter, PrinterFormList& forms)
{
    if (pdevobj == nullptr || snapshot == nullptr || adapter == nullptr || pdevobj->hPrinter == nullptr) {
        return false;
    }
    forms.includeBuiltInForms = IsShowAllSystemForms(pdevobj, adapter);
    ModelPaperSizes paper;
    FetchModelPaperSizes(*snapshot, paper);
    // These pointers refer to storage inside paper, which must stay alive and unchanged until Load
    // returns. An empty list is passed as null.
    const auto* names = paper.names.empty() ? nullptr : reinterpret_cast<const WCHAR* const*>(paper.names.data());
    const ExcludedPaperSize* sizes = paper.sizes.empty() ? nullptr : paper.sizes.data();
    return SUCCEEDED(forms.Load(pdevobj->hPrinter, names, sizes, paper.sizeCount));
}
