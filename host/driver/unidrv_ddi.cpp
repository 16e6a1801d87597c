// The universal driver's DDI functions as this host offers them: each counts the call; page and
// document boundaries run the printer's command script. Drawing is not rasterised: the counts are
// what the tests and the summary read.

#include "driver/unidrv_device.h"

namespace host {

namespace {

// Finds the device through the surface and counts the call under the given name. A null or
// unregistered surface gives FALSE and counts nothing. The name must be spelled as in the drawing
// list of UnidrvCallLog::Add, or the call adds to the total without counting as drawing.
BOOL Drawn(SURFOBJ* pso, const char* function)
{
    UnidrvDevice* device = UnidrvDevice::FromSurface(pso);
    if (device == nullptr) {
        return FALSE;
    }
    device->Record(function);
    return TRUE;
}

BOOL UnidrvBitBlt(SURFOBJ* psoTrg, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*, POINTL*, BRUSHOBJ*,
                  POINTL*, ROP4)
{
    return Drawn(psoTrg, "DrvBitBlt");
}

BOOL UnidrvTextOut(SURFOBJ* pso, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*, BRUSHOBJ*, POINTL*, MIX)
{
    return Drawn(pso, "DrvTextOut");
}

BOOL UnidrvStrokePath(SURFOBJ* pso, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, POINTL*, LINEATTRS*, MIX)
{
    return Drawn(pso, "DrvStrokePath");
}

BOOL UnidrvFillPath(SURFOBJ* pso, PATHOBJ*, CLIPOBJ*, BRUSHOBJ*, POINTL*, MIX, FLONG)
{
    return Drawn(pso, "DrvFillPath");
}

BOOL UnidrvStrokeAndFillPath(SURFOBJ* pso, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, LINEATTRS*, BRUSHOBJ*, POINTL*,
                             MIX, FLONG)
{
    return Drawn(pso, "DrvStrokeAndFillPath");
}

// Runs the startPage steps once the page has been counted. The count goes up before the script
// runs so that a callback asking for PageNumber gets the page being started: 1 on the first page,
// since the count begins at 0.
BOOL UnidrvStartPage(SURFOBJ* pso)
{
    UnidrvDevice* device = UnidrvDevice::FromSurface(pso);
    if (device == nullptr) {
        return FALSE;
    }
    device->PageStarted();
    device->Record("DrvStartPage");
    return device->RunScript(device->script().startPage) ? TRUE : FALSE;
}

// Leaves the page count alone, so PageNumber in an endPage step is still the number that the
// startPage steps of the same page saw.
BOOL UnidrvSendPage(SURFOBJ* pso)
{
    UnidrvDevice* device = UnidrvDevice::FromSurface(pso);
    if (device == nullptr) {
        return FALSE;
    }
    device->Record("DrvSendPage");
    return device->RunScript(device->script().endPage) ? TRUE : FALSE;
}

// This driver knows no escapes of its own.
ULONG UnidrvEscape(SURFOBJ* pso, ULONG, ULONG, PVOID, ULONG, PVOID)
{
    UnidrvDevice* device = UnidrvDevice::FromSurface(pso);
    if (device == nullptr) {
        return 0;
    }
    // The call is counted for a known surface, but the answer is 0 with or without one, which
    // tells the caller that the escape is not supported.
    device->Record("DrvEscape");
    return 0;
}

BOOL UnidrvStartDoc(SURFOBJ* pso, PWSTR, DWORD)
{
    UnidrvDevice* device = UnidrvDevice::FromSurface(pso);
    if (device == nullptr) {
        return FALSE;
    }
    // Recorded ahead of the script, so the call is counted even when a step fails. Until a page
    // has started on the device, PageNumber in these steps is 0.
    device->Record("DrvStartDoc");
    return device->RunScript(device->script().startDoc) ? TRUE : FALSE;
}

BOOL UnidrvStretchBlt(SURFOBJ* psoDest, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*, RECTL*,
                      RECTL*, POINTL*, ULONG)
{
    return Drawn(psoDest, "DrvStretchBlt");
}

BOOL UnidrvCopyBits(SURFOBJ* psoDest, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*)
{
    return Drawn(psoDest, "DrvCopyBits");
}

BOOL UnidrvStretchBltROP(SURFOBJ* psoDest, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*, RECTL*,
                         RECTL*, POINTL*, ULONG, BRUSHOBJ*, DWORD)
{
    return Drawn(psoDest, "DrvStretchBltROP");
}

// The device takes no JPEG or PNG images as they are.
BOOL UnidrvQueryDeviceSupport(SURFOBJ* pso, XLATEOBJ*, XFORMOBJ*, ULONG, ULONG, PVOID, ULONG, PVOID)
{
    // The result is dropped on purpose: the lookup matters for the count alone, and the answer is
    // FALSE for a known surface too.
    Drawn(pso, "DrvQueryDeviceSupport");
    return FALSE;
}

}  // namespace

// The table is built at the first call and lives until the program ends, so callers may keep the
// reference. ToPfn drops the function's type, so the compiler cannot notice an index paired with
// the wrong function.
const std::vector<DRVFN>& UnidrvDdiFunctions()
{
    static const std::vector<DRVFN> functions = {
        {INDEX_DrvBitBlt, ToPfn(&UnidrvBitBlt)},
        {INDEX_DrvTextOut, ToPfn(&UnidrvTextOut)},
        {INDEX_DrvStrokePath, ToPfn(&UnidrvStrokePath)},
        {INDEX_DrvFillPath, ToPfn(&UnidrvFillPath)},
        {INDEX_DrvStrokeAndFillPath, ToPfn(&UnidrvStrokeAndFillPath)},
        {INDEX_DrvStartPage, ToPfn(&UnidrvStartPage)},
        {INDEX_DrvSendPage, ToPfn(&UnidrvSendPage)},
        {INDEX_DrvEscape, ToPfn(&UnidrvEscape)},
        {INDEX_DrvStartDoc, ToPfn(&UnidrvStartDoc)},
        {INDEX_DrvStretchBlt, ToPfn(&UnidrvStretchBlt)},
        {INDEX_DrvCopyBits, ToPfn(&UnidrvCopyBits)},
        {INDEX_DrvStretchBltROP, ToPfn(&UnidrvStretchBltROP)},
        {INDEX_DrvQueryDeviceSupport, ToPfn(&UnidrvQueryDeviceSupport)},
    };
    return functions;
}

// Kept out of the table and of the unnamed namespace, because the host calls it by name.
BOOL UnidrvEndDoc(SURFOBJ* pso, FLONG)
{
    UnidrvDevice* device = UnidrvDevice::FromSurface(pso);
    if (device == nullptr) {
        return FALSE;
    }
    device->Record("DrvEndDoc");
    return device->RunScript(device->script().endDoc) ? TRUE : FALSE;
}

}  // namespace host
