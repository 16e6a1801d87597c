// The universal driver's DDI functions as this host offers them: each records the call with its
// key arguments; page and document boundaries run the printer's command script. Drawing is not
// rasterised: the record is what the tests and the summary read.
#include <cstdio>
#include <string>

#include "unidrv_device.h"

namespace host {

namespace {

std::string Rect(const RECTL* r)
{
    if (r == nullptr) {
        return "none";
    }
    return "(" + std::to_string(r->left) + ", " + std::to_string(r->top) + ", " + std::to_string(r->right) + ", " +
           std::to_string(r->bottom) + ")";
}

// Describes the whole source surface, for example "24bpp 100x50", whatever part of it the call
// draws.
std::string Source(const SURFOBJ* s)
{
    if (s == nullptr) {
        return "no source";
    }
    // Indexed by the BMF_ constants, so the order matters: BMF_32BPP is 6 and gives "32bpp".
    // Values from 11 on are caught below and shown as "?".
    static const char* const formats[] = {"?", "1bpp", "4bpp", "8bpp", "16bpp", "24bpp", "32bpp", "4rle", "8rle",
                                          "jpeg", "png"};
    const char* format = s->iBitmapFormat < 11 ? formats[s->iBitmapFormat] : "?";
    return std::string(format) + " " + std::to_string(s->sizlBitmap.cx) + "x" + std::to_string(s->sizlBitmap.cy);
}

// Pads to at least four digits, so 0xF0 reads "0x00F0". The longest result, "0xFFFFFFFF", needs 11
// characters with its NUL and fits the buffer.
std::string Hex(ULONG value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
}

// The common end of the drawing functions: finds the device behind the surface and adds one record
// to its log. A surface without a registered device gives FALSE and leaves no record. The callers
// build `details` before this check, which is why their helpers must accept null pointers.
BOOL Drawn(SURFOBJ* pso, const char* function, const std::string& details)
{
    UnidrvDevice* device = UnidrvDevice::FromSurface(pso);
    if (device == nullptr) {
        return FALSE;
    }
    device->Record(function, details);
    return TRUE;
}

// A source copy of a 100 by 50 bitmap is recorded as "24bpp 100x50 to (0, 0, 100, 50) rop 0xCCCC".
// Operations that need no source may pass null, which reads "no source".
BOOL UnidrvBitBlt(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL* prclTrg, POINTL*, POINTL*,
                  BRUSHOBJ*, POINTL*, ROP4 rop4)
{
    return Drawn(psoTrg, "DrvBitBlt", Source(psoSrc) + " to " + Rect(prclTrg) + " rop " + Hex(rop4));
}

BOOL UnidrvTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ* pboFore, BRUSHOBJ*,
                   POINTL*, MIX)
{
    const std::string glyphs = pstro != nullptr ? std::to_string(pstro->cGlyphs) : "no";
    // iSolidColor is 0xFFFFFFFF for a brush that is not a solid colour, and is recorded as that
    // number.
    const std::string color = pboFore != nullptr ? Hex(pboFore->iSolidColor) : "none";
    return Drawn(pso, "DrvTextOut", glyphs + " glyphs, colour " + color);
}

BOOL UnidrvStrokePath(SURFOBJ* pso, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, POINTL*, LINEATTRS* plineattrs, MIX)
{
    std::string width = "none";
    if (plineattrs != nullptr) {
        // elWidth is a union, and LA_GEOMETRIC tells which member is valid: the float for
        // geometric lines, the integer for cosmetic ones. Reading the other would give a
        // meaningless number. A float prints with six decimals, so 2.5 becomes "2.500000".
        width = (plineattrs->fl & LA_GEOMETRIC) != 0 ? std::to_string(plineattrs->elWidth.e)
                                                     : std::to_string(plineattrs->elWidth.l);
    }
    return Drawn(pso, "DrvStrokePath", "width " + width);
}

BOOL UnidrvFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ*, BRUSHOBJ*, POINTL*, MIX, FLONG flOptions)
{
    const std::string curves = ppo != nullptr ? std::to_string(ppo->cCurves) : "no";
    // Any mode other than exactly FP_WINDINGMODE is recorded as "alternate".
    return Drawn(pso, "DrvFillPath",
                 curves + " curves, " + (flOptions == FP_WINDINGMODE ? "winding" : "alternate"));
}

BOOL UnidrvStrokeAndFillPath(SURFOBJ* pso, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, LINEATTRS*, BRUSHOBJ*, POINTL*,
                             MIX, FLONG)
{
    return Drawn(pso, "DrvStrokeAndFillPath", "");
}

// Counts the page before anything else, so that both the record and a PageNumber parameter in the
// start-page script see the new page's number. The result is that of the script.
BOOL UnidrvStartPage(SURFOBJ* pso)
{
    UnidrvDevice* device = UnidrvDevice::FromSurface(pso);
    if (device == nullptr) {
        return FALSE;
    }
    device->PageStarted();
    device->Record("DrvStartPage", "page " + std::to_string(device->pagesStarted()));
    return device->RunScript(device->script().startPage) ? TRUE : FALSE;
}

// Leaves the page count alone, so the record and the end-page script carry the same number as the
// start of this page.
BOOL UnidrvSendPage(SURFOBJ* pso)
{
    UnidrvDevice* device = UnidrvDevice::FromSurface(pso);
    if (device == nullptr) {
        return FALSE;
    }
    // Recorded before the script runs, so that the script's own records follow the call that
    // caused them.
    device->Record("DrvSendPage", "page " + std::to_string(device->pagesStarted()));
    return device->RunScript(device->script().endPage) ? TRUE : FALSE;
}

// This driver knows no escapes of its own.
ULONG UnidrvEscape(SURFOBJ* pso, ULONG iEsc, ULONG cjIn, PVOID pvIn, ULONG, PVOID)
{
    UnidrvDevice* device = UnidrvDevice::FromSurface(pso);
    if (device == nullptr) {
        return 0;
    }
    std::string details = Hex(iEsc);
    // For QUERYESCSUPPORT the input holds the number of the escape being asked about. It is read
    // only when the buffer is there and has at least the four bytes of a DWORD.
    if (iEsc == QUERYESCSUPPORT && cjIn >= 4 && pvIn != nullptr) {
        details += " for " + Hex(*static_cast<const DWORD*>(pvIn));
    }
    device->Record("DrvEscape", details);
    // Zero means not supported, which is the answer both to a query and to an escape itself.
    return 0;
}

BOOL UnidrvStartDoc(SURFOBJ* pso, PWSTR, DWORD dwJobId)
{
    UnidrvDevice* device = UnidrvDevice::FromSurface(pso);
    if (device == nullptr) {
        return FALSE;
    }
    device->Record("DrvStartDoc", "job " + std::to_string(dwJobId));
    // A failed step in the script makes the whole call fail, though the call is already in the
    // log.
    return device->RunScript(device->script().startDoc) ? TRUE : FALSE;
}

BOOL UnidrvStretchBlt(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*,
                      RECTL* prclDest, RECTL*, POINTL*, ULONG)
{
    return Drawn(psoDest, "DrvStretchBlt", Source(psoSrc) + " to " + Rect(prclDest));
}

BOOL UnidrvCopyBits(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ*, XLATEOBJ*, RECTL* prclDest, POINTL*)
{
    return Drawn(psoDest, "DrvCopyBits", Source(psoSrc) + " to " + Rect(prclDest));
}

BOOL UnidrvStretchBltROP(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*,
                         RECTL* prclDest, RECTL*, POINTL*, ULONG, BRUSHOBJ*, DWORD rop4)
{
    // Unlike DrvStretchBlt, this call carries a raster operation, so the record adds it after the
    // rectangle.
    return Drawn(psoDest, "DrvStretchBltROP", Source(psoSrc) + " to " + Rect(prclDest) + " rop " + Hex(rop4));
}

// The device takes no JPEG or PNG images as they are.
BOOL UnidrvQueryDeviceSupport(SURFOBJ* pso, XLATEOBJ*, XFORMOBJ*, ULONG iType, ULONG, PVOID, ULONG, PVOID)
{
    // The result is dropped on purpose: the query is logged, but the answer is FALSE whether or
    // not a device was found.
    Drawn(pso, "DrvQueryDeviceSupport", "type " + std::to_string(iType));
    return FALSE;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. DRVFN holds one general function pointer type, so each function's signature must match
// the DDI call of its index; the compiler does not check the pairing. A new drawing function is
// offered only once it has a row here.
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

// Not in the table above and outside the unnamed namespace, so it is reached by its name. It
// records first and then runs the end-of-document script, like the other boundaries.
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
