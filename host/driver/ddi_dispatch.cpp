/*
 * Builds a table of typed function pointers by looking up each function index in the plug-in's
 * hooks first and in the driver's table second. The choice is made once, while the table is built,
 * so later calls go straight through the stored pointer. If the plug-in clock is on at that
 * moment, a hooked entry gets a static wrapper that times the call; turning the clock on later
 * leaves a table already built untimed.
 */
#include "driver/ddi_dispatch.h"

#include "driver/plugin_clock.h"

namespace host {

namespace {

PFN Lookup(const std::vector<DRVFN>& table, ULONG index)
{
    for (const DRVFN& entry : table) {
        // An entry with a null function counts as not hooked, so the search goes on and may end at
        // the driver's function.
        if (entry.iFunc == index && entry.pfn != nullptr) {
            return entry.pfn;
        }
    }
    return nullptr;
}

// A plug-in hook called through the plug-in clock. One job runs at a time, so one target per entry
// point is enough.
template <ULONG Index, typename Function>
struct Timed;

template <ULONG Index, typename Result, typename... Arguments>
struct Timed<Index, Result (*)(Arguments...)> {
    static inline Result (*target)(Arguments...) = nullptr;
    static Result Call(Arguments... arguments)
    {
        // The scope ends after the hook has returned, on an exception too, and this form also
        // serves hooks that return void.
        PluginClock::Scope scope;
        return target(arguments...);
    }
};

template <typename Function, ULONG index>
Function Choose(const std::vector<DRVFN>& pluginHooks, const std::vector<DRVFN>& driver)
{
    PFN pfn = Lookup(pluginHooks, index);
    if (pfn != nullptr && PluginClock::enabled()) {
        // The target is static per index and signature, so building another table with the clock
        // on redirects wrappers handed out earlier.
        Timed<index, Function>::target = FromPfn<Function>(pfn);
        return &Timed<index, Function>::Call;
    }
    if (pfn == nullptr) {
        pfn = Lookup(driver, index);
    }
    // Null when neither table has the entry point; the caller has to test the pointer before
    // calling it.
    return pfn != nullptr ? FromPfn<Function>(pfn) : nullptr;
}

}  // namespace

DdiDispatch BuildDdiDispatch(const std::vector<DRVFN>& pluginHooks, const std::vector<DRVFN>& driver)
{
    DdiDispatch d;
    d.bitBlt = Choose<PFN_DrvBitBlt, INDEX_DrvBitBlt>(pluginHooks, driver);
    d.textOut = Choose<PFN_DrvTextOut, INDEX_DrvTextOut>(pluginHooks, driver);
    d.strokePath = Choose<PFN_DrvStrokePath, INDEX_DrvStrokePath>(pluginHooks, driver);
    d.fillPath = Choose<PFN_DrvFillPath, INDEX_DrvFillPath>(pluginHooks, driver);
    d.strokeAndFillPath = Choose<PFN_DrvStrokeAndFillPath, INDEX_DrvStrokeAndFillPath>(pluginHooks, driver);
    d.startPage = Choose<PFN_DrvStartPage, INDEX_DrvStartPage>(pluginHooks, driver);
    d.sendPage = Choose<PFN_DrvSendPage, INDEX_DrvSendPage>(pluginHooks, driver);
    d.escape = Choose<PFN_DrvEscape, INDEX_DrvEscape>(pluginHooks, driver);
    d.startDoc = Choose<PFN_DrvStartDoc, INDEX_DrvStartDoc>(pluginHooks, driver);
    d.stretchBlt = Choose<PFN_DrvStretchBlt, INDEX_DrvStretchBlt>(pluginHooks, driver);
    d.copyBits = Choose<PFN_DrvCopyBits, INDEX_DrvCopyBits>(pluginHooks, driver);
    d.stretchBltRop = Choose<PFN_DrvStretchBltROP, INDEX_DrvStretchBltROP>(pluginHooks, driver);
    d.queryDeviceSupport = Choose<PFN_DrvQueryDeviceSupport, INDEX_DrvQueryDeviceSupport>(pluginHooks, driver);
    return d;
}

}  // namespace host
