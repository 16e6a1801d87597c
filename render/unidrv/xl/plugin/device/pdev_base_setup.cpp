// The first layer's device set-up, run through the middle layer's worker: Unidrv's own functions
// for the hooked entry points, the adapter, the PJL buffer and the edge-to-edge geometry.
#include <new>

#include "plugin/device/driver_helper_adapter.h"
#include "plugin/entry/oem_hook_table.h"
#include "plugin/entry/oem_plugin_base.h"
#include "plugin/pjl/pjl_buffer.h"
#include "plugin/device/xl_pdev.h"
#include "settings/devmode/private_devmode.h"
#include "win/gdiinfo.h"

namespace {

void SaveDriverHooks(XlPdev& pdev, const DRVENABLEDATA* unidrv)
{
    if (unidrv == nullptr || unidrv->pdrvfn == nullptr) {
        return;
    }
    for (const DRVFN& hook : OemHookTable) {
        for (ULONG i = 0; i < unidrv->c; ++i) {
            if (unidrv->pdrvfn[i].iFunc == hook.iFunc) {
                if (hook.iFunc < kDdiFunctionIndexCount) {
                    pdev.driverHooks[hook.iFunc] = unidrv->pdrvfn[i].pfn;
                }
                break;
            }
        }
    }
}

// Edge-to-edge printing moves the physical offset into the printable area.
void ApplyPrintableArea(XlPdev& pdev, PDEVOBJ pdevobj, GDIINFO* gdiInfo)
{
    if (pdevobj != nullptr && gdiInfo != nullptr && pdevobj->pOEMDM != nullptr) {
        const auto* pdm = static_cast<const PrivateDevmode*>(pdevobj->pOEMDM);
        if (pdm->JobUsePrinterMargins != 0) {
            pdev.edgeOffsetX = static_cast<DWORD>(gdiInfo->ptlPhysOffset.x);
            pdev.edgeOffsetY = static_cast<DWORD>(gdiInfo->ptlPhysOffset.y);
            gdiInfo->ulHorzRes += 2 * static_cast<ULONG>(gdiInfo->ptlPhysOffset.x);
            gdiInfo->ulVertRes += 2 * static_cast<ULONG>(gdiInfo->ptlPhysOffset.y);
            gdiInfo->ptlPhysOffset = POINTL{0, 0};
        }
    }
    if (gdiInfo != nullptr) {
        pdev.physOffsetX = static_cast<DWORD>(gdiInfo->ptlPhysOffset.x);
        pdev.physOffsetY = static_cast<DWORD>(gdiInfo->ptlPhysOffset.y);
        pdev.horzRes = gdiInfo->ulHorzRes;
        pdev.vertRes = gdiInfo->ulVertRes;
    }
}

}  // namespace

HRESULT STDMETHODCALLTYPE OemPluginBase::EnablePDEV(PDEVOBJ pdevobj, PWSTR, ULONG, HSURF*, ULONG, GDIINFO* pGdiInfo,
                                                    ULONG, DEVINFO*, DRVENABLEDATA* pded, PDEVOEM* pDevOem)
{
    if (pDevOem == nullptr || *pDevOem == nullptr) {
        return E_FAIL;
    }
    XlPdev& pdev = *static_cast<XlPdev*>(*pDevOem);
    pdev.adapter = nullptr;
    pdev.pageRecords = nullptr;
    pdev.pjlBuffer = nullptr;
    pdev.snapshot = nullptr;
    pdev.escapeString = nullptr;
    pdev.escapeStringSize = 0;

    SaveDriverHooks(pdev, pded);

    // What is made here stays in the record; a failing caller frees the record with all of it.
    pdev.adapter = new (std::nothrow) DriverHelperAdapter();
    pdev.pjlBuffer = new (std::nothrow) PjlBuffer;
    if (pdev.adapter == nullptr || pdev.pjlBuffer == nullptr) {
        return E_FAIL;
    }
    pdev.discardOutput = 0;
    pdev.keepSizeOff = 0;
    pdev.escapeValue4 = 0;
    pdev.escapeValue5 = 0;

    ApplyPrintableArea(pdev, pdevobj, pGdiInfo);
    return S_OK;
}
