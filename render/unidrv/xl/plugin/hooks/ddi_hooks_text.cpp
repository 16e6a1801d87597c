// DrvTextOut: the plug-in's own text when own drawing is on; otherwise Unidrv, after the rule that
// prints all text in black when the job asks for it.
#include "plugin/hooks/ddi_hooks.h"
#include "plugin/device/hook_device.h"
#include "plugin/drawing/own_drawing.h"
#include "settings/devmode/private_devmode.h"

BOOL DrvTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco, RECTL* prclExtra, RECTL* prclOpaque,
                BRUSHOBJ* pboFore, BRUSHOBJ* pboOpaque, POINTL* pptlOrg, MIX mix)
{
    try {
        HookDevice device;
        if (!ResolveHookDevice(pso, device)) {
            return FALSE;
        }
        if (device.pdev->ownDrawing != 0) {
            return XlTextOut(pso, pstro, pfo, pco, prclExtra, prclOpaque, pboFore, pboOpaque, pptlOrg, mix);
        }
        if (device.pdev->adapter != nullptr && device.pdm != nullptr && device.pdm->JobPrtTxtAsBlk != 0 &&
            pboFore != nullptr) {
            pboFore->iSolidColor = 0;
        }
        return CallUnidrv<PFN_DrvTextOut>(*device.pdev, INDEX_DrvTextOut, FALSE, pso, pstro, pfo, pco, prclExtra,
                                          prclOpaque, pboFore, pboOpaque, pptlOrg, mix);
    } catch (...) {
        return FALSE;
    }
}
