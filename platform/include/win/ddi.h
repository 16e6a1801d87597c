// The GDI driver interface as the plug-in meets it: the function table a driver hands the engine
// (DRVFN, DRVENABLEDATA), the function indices of the entry points the plug-in hooks, and the
// signatures of those entry points. The engine's objects are only named here; their layouts live
// with the code that reads them.
#pragma once

#include "win/types.h"

// Engine objects handed to the entry points.
struct SURFOBJ;
struct BRUSHOBJ;
struct CLIPOBJ;
struct PATHOBJ;
struct XFORMOBJ;
struct XLATEOBJ;
struct LINEATTRS;
struct STROBJ;
struct FONTOBJ;
struct GDIINFO;
struct DEVINFO;
struct COLORADJUSTMENT;
struct POINTFIX;

struct HSURF__;
using HSURF = HSURF__*;

using MIX = ULONG;
using ROP4 = ULONG;
using FLONG = ULONG;

// A driver entry point in the function table, whatever its real signature.
using PFN = LONG_PTR (*)();

// Conversions between an entry point's own type and PFN; a function pointer keeps its value
// through them. They pass through void (*)(), the one type the compiler lets match any function.
template <typename Function>
inline PFN ToPfn(Function function)
{
    return reinterpret_cast<PFN>(reinterpret_cast<void (*)()>(function));
}
template <typename Function>
inline Function FromPfn(PFN pfn)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(pfn));
}

struct DRVFN {
    ULONG iFunc;
    PFN pfn;
};
using PDRVFN = DRVFN*;

struct DRVENABLEDATA {
    ULONG iDriverVersion;
    ULONG c;
    DRVFN* pdrvfn;
};
using PDRVENABLEDATA = DRVENABLEDATA*;

// Function indices of the entry points a render plug-in may hook.
#define INDEX_DrvStrokePath 14L
#define INDEX_DrvFillPath 15L
#define INDEX_DrvStrokeAndFillPath 16L
#define INDEX_DrvBitBlt 18L
#define INDEX_DrvCopyBits 19L
#define INDEX_DrvStretchBlt 20L
#define INDEX_DrvTextOut 23L
#define INDEX_DrvEscape 24L
#define INDEX_DrvSendPage 32L
#define INDEX_DrvStartPage 33L
#define INDEX_DrvStartDoc 35L
#define INDEX_DrvStretchBltROP 69L
#define INDEX_DrvQueryDeviceSupport 76L
// Number of function indices (0 to 102): the size of a table indexed by them.
#define INDEX_LAST 103L

// Signatures of the hookable entry points.
using PFN_DrvBitBlt = BOOL (*)(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                               RECTL* prclTrg, POINTL* pptlSrc, POINTL* pptlMask, BRUSHOBJ* pbo,
                               POINTL* pptlBrush, ROP4 rop4);
using PFN_DrvTextOut = BOOL (*)(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco, RECTL* prclExtra,
                                RECTL* prclOpaque, BRUSHOBJ* pboFore, BRUSHOBJ* pboOpaque, POINTL* pptlOrg,
                                MIX mix);
using PFN_DrvStrokePath = BOOL (*)(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, BRUSHOBJ* pbo,
                                   POINTL* pptlBrushOrg, LINEATTRS* plineattrs, MIX mix);
using PFN_DrvFillPath = BOOL (*)(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL* pptlBrushOrg,
                                 MIX mix, FLONG flOptions);
using PFN_DrvStrokeAndFillPath = BOOL (*)(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo,
                                          BRUSHOBJ* pboStroke, LINEATTRS* plineattrs, BRUSHOBJ* pboFill,
                                          POINTL* pptlBrushOrg, MIX mixFill, FLONG flOptions);
using PFN_DrvStartPage = BOOL (*)(SURFOBJ* pso);
using PFN_DrvSendPage = BOOL (*)(SURFOBJ* pso);
using PFN_DrvEscape = ULONG (*)(SURFOBJ* pso, ULONG iEsc, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut);
using PFN_DrvStartDoc = BOOL (*)(SURFOBJ* pso, PWSTR pwszDocName, DWORD dwJobId);
using PFN_DrvStretchBlt = BOOL (*)(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco,
                                   XLATEOBJ* pxlo, COLORADJUSTMENT* pca, POINTL* pptlHTOrg, RECTL* prclDest,
                                   RECTL* prclSrc, POINTL* pptlMask, ULONG iMode);
using PFN_DrvCopyBits = BOOL (*)(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco, XLATEOBJ* pxlo,
                                 RECTL* prclDest, POINTL* pptlSrc);
using PFN_DrvStretchBltROP = BOOL (*)(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco,
                                      XLATEOBJ* pxlo, COLORADJUSTMENT* pca, POINTL* pptlHTOrg, RECTL* prclDest,
                                      RECTL* prclSrc, POINTL* pptlMask, ULONG iMode, BRUSHOBJ* pbo, DWORD rop4);
using PFN_DrvQueryDeviceSupport = BOOL (*)(SURFOBJ* pso, XLATEOBJ* pxlo, XFORMOBJ* pxo, ULONG iType, ULONG cjIn,
                                           PVOID pvIn, ULONG cjOut, PVOID pvOut);
