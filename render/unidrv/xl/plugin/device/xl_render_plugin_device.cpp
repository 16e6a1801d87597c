// The per-device methods of the plug-in object: the private DEVMODE part, and the device record's
// creation, hand-over and release.
#include <new>

#include "plugin/predicates/feature_predicates.h"
#include "plugin/fonts/font_slot_table.h"
#include "plugin/device/pdev_records.h"
#include "plugin/stream/xl_output_buffer.h"
#include "plugin/device/xl_pdev.h"
#include "plugin/entry/xl_render_plugin.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_convert.h"
#include "settings/devmode/private_devmode_defaults.h"
#include "settings/devmode/private_devmode_validation.h"
#include "win/devmode.h"
#include "win/errors.h"
#include "win/gdiinfo.h"

namespace {

// DMTT_DOWNLOAD asks for TrueType fonts to be sent as soft fonts, whatever option the DEVMODE held
// before.
void ForceTrueTypeDownload(DEVMODEW* devmode)
{
    if (devmode != nullptr) {
        devmode->dmTTOption = DMTT_DOWNLOAD;
    }
}

// The record's own parts that the first layer does not make; false when one cannot be allocated.
bool CreateFontsAndBuffer(XlPdev& pdev)
{
    pdev.currentFontId = kNoCurrentFont;
    pdev.nextFontId = kFirstFontIdBase;
    pdev.fontTable = CreateFontSlotTable(kFontSlotStep);
    // The output buffer is only tried once the table exists. On false, whatever was made stays in
    // the record for the caller to free with FreeXlPdev.
    return pdev.fontTable != nullptr && XlBufferCreate(pdev);
}

}  // namespace

// Answers the size, the defaults, or a conversion of the private DEVMODE part. Exceptions are
// turned into E_FAIL here so that none crosses the COM interface.
HRESULT STDMETHODCALLTYPE XlRenderPlugin::DevMode(DWORD dwMode, POEMDMPARAM param)
{
    // A range check is enough because the four modes are consecutive, with OEMDM_SIZE the lowest
    // and OEMDM_MERGE the highest.
    if (param == nullptr || dwMode < OEMDM_SIZE || dwMode > OEMDM_MERGE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return E_FAIL;
    }
    try {
        switch (dwMode) {
        case OEMDM_SIZE:
            param->cbBufSize = kPrivateDevmodeSize;
            return S_OK;
        case OEMDM_DEFAULT:
            return SetDefaultPrivateDevmode(param->pPublicDMIn, param->pOEMDMOut, param->cbBufSize) ? S_OK : E_FAIL;
        // Convert and merge both go on below the switch; merge differs only by the extra
        // validation.
        default:
            break;
        }
        // Both private parts are buffers of the size that OEMDM_SIZE answered.
        if (!ConvertPrivateDevmode(param->pPublicDMOut, param->pOEMDMIn, param->cbBufSize, param->pOEMDMOut,
                                   param->cbBufSize)) {
            return E_FAIL;
        }
        // Validation works on the converted output, so it has to follow the conversion.
        if (dwMode == OEMDM_MERGE &&
            !ValidatePrivateDevmode(static_cast<PrivateDevmode*>(param->pOEMDMOut), param->pPublicDMOut)) {
            return E_FAIL;
        }
        ForceTrueTypeDownload(param->pPublicDMOut);
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT STDMETHODCALLTYPE XlRenderPlugin::EnablePDEV(PDEVOBJ pdevobj, PWSTR pPrinterName, ULONG cPatterns,
                                                     HSURF* phsurfPatterns, ULONG cjGdiInfo, GDIINFO* pGdiInfo,
                                                     ULONG cjDevInfo, DEVINFO* pDevInfo, DRVENABLEDATA* pded,
                                                     PDEVOEM* pDevOem)
{
    if (pDevOem == nullptr) {
        return E_FAIL;
    }
    *pDevOem = nullptr;
    // The braces zero-fill the record, so every pointer starts null and FreeXlPdev can run at any
    // later point. It must exist before the base call, which refuses a null *pDevOem.
    XlPdev* pdev = new (std::nothrow) XlPdev{};
    if (pdev == nullptr) {
        return E_FAIL;
    }
    *pDevOem = pdev;
    try {
        const HRESULT hr = OemUniPluginBase::EnablePDEV(pdevobj, pPrinterName, cPatterns, phsurfPatterns, cjGdiInfo,
                                                        pGdiInfo, cjDevInfo, pDevInfo, pded, pDevOem);
        if (pDevInfo != nullptr) {
            pDevInfo->flGraphicsCaps |= GCAPS_GEOMETRICWIDE;
            // Asked only after the base call, because that call creates the adapter.
            if (IsJpegPassThroughEnabled(pdevobj, pdev->adapter)) {
                pDevInfo->flGraphicsCaps2 |= GCAPS2_JPEGSRC;
            }
        }
        // A failed base call skips the fonts and buffer. Either failure frees the whole record,
        // including the parts that the lower layers made.
        if (FAILED(hr) || !CreateFontsAndBuffer(*pdev)) {
            FreeXlPdev(pdev);
            *pDevOem = nullptr;
            return E_FAIL;
        }
        // Worked out once per device and kept in the record; ResetPDEV later replaces it with the
        // old device's value.
        pdev->mirroring = (pdevobj != nullptr && pdev->adapter != nullptr && IsMirrorEnabled(pdevobj, pdev->adapter))
                              ? 1
                              : 0;
        return S_OK;
    } catch (...) {
        FreeXlPdev(pdev);
        *pDevOem = nullptr;
        return E_FAIL;
    }
}

HRESULT STDMETHODCALLTYPE XlRenderPlugin::DisablePDEV(PDEVOBJ pdevobj)
{
    if (pdevobj == nullptr || pdevobj->pdevOEM == nullptr) {
        return E_FAIL;
    }
    FreeXlPdev(static_cast<XlPdev*>(pdevobj->pdevOEM));
    // With the pointer cleared, a second call for the same device object answers E_FAIL and does
    // not free the record again.
    pdevobj->pdevOEM = nullptr;
    return S_OK;
}

// Moves the stream state first (font numbering, font table, pending output, mirroring), then
// leaves the job state to the middle layer's worker. The old record stays allocated until its own
// DisablePDEV.
HRESULT STDMETHODCALLTYPE XlRenderPlugin::ResetPDEV(PDEVOBJ pdevobjOld, PDEVOBJ pdevobjNew)
{
    if (pdevobjOld == nullptr || pdevobjNew == nullptr || pdevobjOld->pdevOEM == nullptr ||
        pdevobjNew->pdevOEM == nullptr) {
        return E_FAIL;
    }
    try {
        XlPdev& from = *static_cast<XlPdev*>(pdevobjOld->pdevOEM);
        XlPdev& to = *static_cast<XlPdev*>(pdevobjNew->pdevOEM);
        // The counter goes with the font table, so fonts downloaded after the reset continue the
        // numbering and do not reuse numbers already given out.
        to.nextFontId = from.nextFontId;
        MoveFontTable(from, to);
        MoveOutputBuffer(from, to);
        to.mirroring = from.mirroring;
        // The worker answers failure only for the null cases already refused above, so its result
        // is not needed.
        ResetPdevWorker(pdevobjOld, pdevobjNew);
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}
