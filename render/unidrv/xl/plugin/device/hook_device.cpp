/*
 * Leads a hook from GDI's surface to the device records, and tells other vendors' models by a
 * snapshot feature.
 */
#include "plugin/device/hook_device.h"

#include "capability/snapshot/gdl_snapshot.h"

bool ResolveHookDevice(SURFOBJ* surface, HookDevice& device)
{
    // Cleared first, so a false return leaves no pointers from an earlier call.
    device = HookDevice{};
    if (surface == nullptr || surface->dhpdev == nullptr) {
        return false;
    }
    auto* pdevobj = reinterpret_cast<PDEVOBJ>(surface->dhpdev);
    if (pdevobj->pdevOEM == nullptr) {
        return false;
    }
    device.pdevobj = pdevobj;
    device.pdev = static_cast<XlPdev*>(pdevobj->pdevOEM);
    device.pdm = static_cast<PrivateDevmode*>(pdevobj->pOEMDM);
    device.dm = pdevobj->pPublicDM;
    return true;
}

bool IsForeignModel(const XlPdev& pdev)
{
    return pdev.snapshot != nullptr && pdev.snapshot->FeatureExists("IsThirdPartyModel") == S_OK;
}
