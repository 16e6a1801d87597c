// DrvStrokePath, DrvFillPath and DrvStrokeAndFillPath: the minimum pen width, then the plug-in's own
// drawing when it is on, else Unidrv.
#include "plugin/hooks/ddi_hooks.h"
#include "plugin/device/hook_device.h"
#include "plugin/drawing/own_drawing.h"
#include "plugin/drawing/pen_width.h"

namespace {

// The caller's line attributes, or `adjusted` when the minimum pen width changes them.
LINEATTRS* WithMinimumPenWidth(const XlPdev& pdev, XFORMOBJ* pxo, LINEATTRS* given, LINEATTRS& adjusted)
{
    // The result may point at the caller's `adjusted`, so that object must live until the drawing
    // call has returned. Null attributes come back as null, and the given ones are not modified
    // here.
    return given != nullptr && AdjustMinimumPenWidth(pdev, pxo, *given, adjusted) ? &adjusted : given;
}

}  // namespace

// The pen width is settled before the choice of drawing path, so XlStrokePath and Unidrv receive
// the same line attributes. A surface that does not resolve to a hook device fails the call before
// anything is drawn.
BOOL DrvStrokePath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, BRUSHOBJ* pbo, POINTL* pptlBrushOrg,
                   LINEATTRS* plineattrs, MIX mix)
{
    try {
        HookDevice device;
        if (!ResolveHookDevice(pso, device)) {
            return FALSE;
        }
        // Declared at this level, not in a narrower block, because `attributes` may point to it
        // during either drawing call.
        LINEATTRS adjusted{};
        LINEATTRS* attributes = WithMinimumPenWidth(*device.pdev, pxo, plineattrs, adjusted);
        if (device.pdev->ownDrawing != 0) {
            return XlStrokePath(pso, ppo, pco, pxo, pbo, pptlBrushOrg, attributes, mix);
        }
        return CallUnidrv<PFN_DrvStrokePath>(*device.pdev, INDEX_DrvStrokePath, FALSE, pso, ppo, pco, pxo, pbo,
                                             pptlBrushOrg, attributes, mix);
    } catch (...) {
        return FALSE;
    }
}

// A fill has no line attributes, so there is no minimum pen width step; ownDrawing alone decides
// who draws.
BOOL DrvFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL* pptlBrushOrg, MIX mix,
                 FLONG flOptions)
{
    try {
        HookDevice device;
        if (!ResolveHookDevice(pso, device)) {
            return FALSE;
        }
        if (device.pdev->ownDrawing != 0) {
            return XlFillPath(pso, ppo, pco, pbo, pptlBrushOrg, mix, flOptions);
        }
        return CallUnidrv<PFN_DrvFillPath>(*device.pdev, INDEX_DrvFillPath, FALSE, pso, ppo, pco, pbo, pptlBrushOrg,
                                           mix, flOptions);
    } catch (...) {
        // Exceptions stop here, since the caller on the other side of the DDI cannot handle C++
        // ones; it sees an ordinary failed call.
        return FALSE;
    }
}

BOOL DrvStrokeAndFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, BRUSHOBJ* pboStroke,
                          LINEATTRS* plineattrs, BRUSHOBJ* pboFill, POINTL* pptlBrushOrg, MIX mixFill,
                          FLONG flOptions)
{
    try {
        HookDevice device;
        if (!ResolveHookDevice(pso, device)) {
            return FALSE;
        }
        LINEATTRS adjusted{};
        // The minimum width affects only the stroke half: both brushes, the fill mix and the
        // options go on to Unidrv as given.
        LINEATTRS* attributes = WithMinimumPenWidth(*device.pdev, pxo, plineattrs, adjusted);
        return CallUnidrv<PFN_DrvStrokeAndFillPath>(*device.pdev, INDEX_DrvStrokeAndFillPath, FALSE, pso, ppo, pco,
                                                    pxo, pboStroke, attributes, pboFill, pptlBrushOrg, mixFill,
                                                    flOptions);
    } catch (...) {
        return FALSE;
    }
}
