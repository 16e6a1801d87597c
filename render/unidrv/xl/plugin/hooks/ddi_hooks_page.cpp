// DrvStartPage and DrvSendPage: the frame of every page around Unidrv's own page start and page
// end (whose commands begin and end the PCL XL page): the page origin, fonts removed at the first
// page, the page buffer and the overlays.
#include "plugin/hooks/ddi_hooks.h"
#include "plugin/device/driver_helper_adapter.h"
#include "plugin/device/hook_device.h"
#include "plugin/predicates/option_queries.h"
#include "plugin/hooks/page_fonts.h"
#include "plugin/hooks/page_overlay.h"
#include "plugin/escapes/page_record.h"
#include "plugin/stream/pclxl_codes.h"
#include "plugin/stream/pclxl_spool_writers.h"
#include "settings/devmode/private_devmode.h"

namespace {

bool OverlayWanted(const HookDevice& device, bool onTop)
{
    return device.pdm->OverlayOn != 0 && !IsForeignModel(*device.pdev) && (device.pdm->OverlayPlace != 0) == onTop;
}

}  // namespace

BOOL DrvStartPage(SURFOBJ* pso)
{
    try {
        HookDevice device;
        if (!ResolveHookDevice(pso, device) || device.pdm == nullptr || device.pdev->adapter == nullptr) {
            return FALSE;
        }
        XlPdev& pdev = *device.pdev;
        pdev.isMono = IsColorModeMono(device.pdevobj, pdev.adapter) ? 1 : 0;
        pdev.resolutionDpi = GetResolutionDpi(device.pdevobj, pdev.adapter);
        if (pdev.pageNumber == 1) {
            PurgeDownloadedFonts(device.pdevobj, pdev);
        }
        const BOOL started = CallUnidrv<PFN_DrvStartPage>(pdev, INDEX_DrvStartPage, FALSE, pso);
        // Without Unidrv's page start there is no page to set up.
        if (!started) {
            return started;
        }
        XlSpoolAttrSInt16Xy(device.pdevobj, pdev.adapter, xlattr::PageOrigin, static_cast<SHORT>(pdev.physOffsetX),
                            static_cast<SHORT>(pdev.physOffsetY));
        XlSpoolOperator(device.pdevobj, pdev.adapter, xlop::SetPageOrigin);
        if (OverlayWanted(device, false)) {
            DrawPageOverlay(device.pdevobj, pdev, *device.pdm, false);
        }
        return started;
    } catch (...) {
        return FALSE;
    }
}

BOOL DrvSendPage(SURFOBJ* pso)
{
    try {
        HookDevice device;
        if (!ResolveHookDevice(pso, device) || device.pdm == nullptr || device.pdev->adapter == nullptr) {
            return FALSE;
        }
        XlPdev& pdev = *device.pdev;
        if (pdev.xlBufferLength != 0 && pdev.xlBuffer != nullptr) {
            DWORD written = 0;
            pdev.adapter->DrvWriteSpoolBuf(device.pdevobj, pdev.xlBuffer, pdev.xlBufferLength, &written);
        }
        pdev.xlBufferLength = 0;
        if (OverlayWanted(device, true)) {
            DrawPageOverlay(device.pdevobj, pdev, *device.pdm, true);
        }
        ++pdev.pageNumber;
        FreePageRecordList(&pdev);
        return CallUnidrv<PFN_DrvSendPage>(pdev, INDEX_DrvSendPage, FALSE, pso);
    } catch (...) {
        return FALSE;
    }
}
