// What every DDI hook finds first: Unidrv's device object behind the surface, the plug-in's
// per-device record, the DEVMODE parts, and Unidrv's own function for the hooked entry point.
#pragma once

#include "plugin/device/xl_pdev.h"
#include "win/devmode.h"
#include "win/gdi_surface.h"
#include "win/printoem.h"

struct PrivateDevmode;

struct HookDevice {
    PDEVOBJ pdevobj = nullptr;
    XlPdev* pdev = nullptr;
    PrivateDevmode* pdm = nullptr;  // may be null
    DEVMODEW* dm = nullptr;         // may be null
};

// The surface's dhpdev is Unidrv's device object, whose pdevOEM is the plug-in's record. False
// when the surface, the device object or the record is missing.
bool ResolveHookDevice(SURFOBJ* surface, HookDevice& device);

// Unidrv's saved function for a hooked index, as its own type; null when Unidrv gave none.
template <typename Function>
Function SavedUnidrvFunction(const XlPdev& pdev, ULONG index)
{
    if (index >= kDdiFunctionIndexCount || pdev.driverHooks[index] == nullptr) {
        return nullptr;
    }
    return FromPfn<Function>(pdev.driverHooks[index]);
}

// Calls Unidrv's saved function with the hook's arguments; a function Unidrv did not give answers
// `missing` instead of being called.
template <typename Function, typename Result, typename... Args>
Result CallUnidrv(const XlPdev& pdev, ULONG index, Result missing, Args... args)
{
    const Function function = SavedUnidrvFunction<Function>(pdev, index);
    return function != nullptr ? function(args...) : missing;
}

// A model of another vendor: the device holds a snapshot that has the feature "IsThirdPartyModel".
// Without a snapshot the model counts as the plug-in's own.
bool IsForeignModel(const XlPdev& pdev);
