/*
 * Builds the table of drawing and document calls, settling for each one whether the plug-in's hook
 * or the driver's own function answers it.
 */
#include "ddi_dispatch.h"

namespace host {

namespace {

PFN Lookup(const std::vector<DRVFN>& table, ULONG index)
{
    for (const DRVFN& entry : table) {
        // An entry with a null function counts as absent and the search goes on; among duplicates
        // the first usable entry wins.
        if (entry.iFunc == index && entry.pfn != nullptr) {
            return entry.pfn;
        }
    }
    return nullptr;
}

// The plug-in's hook takes precedence and the driver's table is searched only when there is none.
// With neither, the result is null, so a caller has to test it.
template <typename Function>
Function Choose(const std::vector<DRVFN>& pluginHooks, const std::vector<DRVFN>& driver, ULONG index)
{
    PFN pfn = Lookup(pluginHooks, index);
    if (pfn == nullptr) {
        pfn = Lookup(driver, index);
    }
    return pfn != nullptr ? FromPfn<Function>(pfn) : nullptr;
}

}  // namespace

DdiDispatch BuildDdiDispatch(const std::vector<DRVFN>& pluginHooks, const std::vector<DRVFN>& driver)
{
    // A PFN carries no signature, so the function type and the index on each line have to name the
    // same call.
    DdiDispatch d;
    d.bitBlt = Choose<PFN_DrvBitBlt>(pluginHooks, driver, INDEX_DrvBitBlt);
    d.textOut = Choose<PFN_DrvTextOut>(pluginHooks, driver, INDEX_DrvTextOut);
    d.strokePath = Choose<PFN_DrvStrokePath>(pluginHooks, driver, INDEX_DrvStrokePath);
    d.fillPath = Choose<PFN_DrvFillPath>(pluginHooks, driver, INDEX_DrvFillPath);
    d.strokeAndFillPath = Choose<PFN_DrvStrokeAndFillPath>(pluginHooks, driver, INDEX_DrvStrokeAndFillPath);
    d.startPage = Choose<PFN_DrvStartPage>(pluginHooks, driver, INDEX_DrvStartPage);
    d.sendPage = Choose<PFN_DrvSendPage>(pluginHooks, driver, INDEX_DrvSendPage);
    d.escape = Choose<PFN_DrvEscape>(pluginHooks, driver, INDEX_DrvEscape);
    d.startDoc = Choose<PFN_DrvStartDoc>(pluginHooks, driver, INDEX_DrvStartDoc);
    d.stretchBlt = Choose<PFN_DrvStretchBlt>(pluginHooks, driver, INDEX_DrvStretchBlt);
    d.copyBits = Choose<PFN_DrvCopyBits>(pluginHooks, driver, INDEX_DrvCopyBits);
    d.stretchBltRop = Choose<PFN_DrvStretchBltROP>(pluginHooks, driver, INDEX_DrvStretchBltROP);
    d.queryDeviceSupport = Choose<PFN_DrvQueryDeviceSupport>(pluginHooks, driver, INDEX_DrvQueryDeviceSupport);
    return d;
}

}  // namespace host
