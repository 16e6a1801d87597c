// Until the own drawing of paths, rectangles and text is written, each of its calls is drawn by
// Unidrv: the call goes to Unidrv's saved function for the hook that asked.
#include "plugin/hook_device.h"
#include "plugin/own_drawing.h"

BOOL XlFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL* pptlBrushOrg, MIX mix,
                FLONG flOptions)
{
    HookDevice device;
    if (!ResolveHookDevice(pso, device)) {
        return FALSE;
    }
    return CallUnidrv<PFN_DrvFillPath>(*device.pdev, INDEX_DrvFillPath, FALSE, pso, ppo, pco, pbo, pptlBrushOrg, mix,
                                       flOptions);
}

BOOL XlStrokePath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, BRUSHOBJ* pbo, POINTL* pptlBrushOrg,
                  LINEATTRS* plineattrs, MIX mix)
{
    HookDevice device;
    if (!ResolveHookDevice(pso, device)) {
        return FALSE;
    }
    return CallUnidrv<PFN_DrvStrokePath>(*device.pdev, INDEX_DrvStrokePath, FALSE, pso, ppo, pco, pxo, pbo,
                                         pptlBrushOrg, plineattrs, mix);
}

// A source-less fill: Unidrv's blit without source or mask.
BOOL XlFillRect(SURFOBJ* pso, CLIPOBJ* pco, XLATEOBJ* pxlo, BRUSHOBJ* pbo, RECTL* prcl, POINTL* pptlBrushOrg,
                ROP4 rop4)
{
    HookDevice device;
    if (!ResolveHookDevice(pso, device)) {
        return FALSE;
    }
    return CallUnidrv<PFN_DrvBitBlt>(*device.pdev, INDEX_DrvBitBlt, FALSE, pso, static_cast<SURFOBJ*>(nullptr),
                                     static_cast<SURFOBJ*>(nullptr), pco, pxlo, prcl, static_cast<POINTL*>(nullptr),
                                     static_cast<POINTL*>(nullptr), pbo, pptlBrushOrg, rop4);
}

BOOL XlTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco, RECTL* prclExtra, RECTL* prclOpaque,
               BRUSHOBJ* pboFore, BRUSHOBJ* pboOpaque, POINTL* pptlOrg, MIX mix)
{
    HookDevice device;
    if (!ResolveHookDevice(pso, device)) {
        return FALSE;
    }
    return CallUnidrv<PFN_DrvTextOut>(*device.pdev, INDEX_DrvTextOut, FALSE, pso, pstro, pfo, pco, prclExtra,
                                      prclOpaque, pboFore, pboOpaque, pptlOrg, mix);
}
