// The middle layer's device workers: the device set-up with the EMF spooling decision, and the
// hand-over of the job state at ResetPDEV.
#include <algorithm>

#include "plugin/device/driver_helper_adapter.h"
#include "plugin/device/emf_spooling_decision.h"
#include "plugin/entry/oem_uni_plugin_base.h"
#include "plugin/escapes/page_record.h"
#include "plugin/device/xl_pdev.h"
#include "settings/devmode/private_devmode.h"
#include "win/gdiinfo.h"

namespace {

// Copies a fixed-size string between records of the same array size. An empty source leaves the
// target's own text in place.
template <std::size_t N>
void CopyIfSet(WCHAR (&to)[N], const WCHAR (&from)[N])
{
    if (from[0] == 0) {
        return;
    }
    // The search stops at N - 1, so a source without a terminator is cut to fit: of a 17-character
    // array at most 16 are copied and the NUL lands at index 16 at the latest.
    const WCHAR* end = std::find(from, from + N - 1, WCHAR{0});
    std::copy(from, end, to);
    to[end - from] = 0;
}

// A set GCAPS_DONTJOURNAL bit keeps GDI from spooling the job as EMF. The bit is written both
// ways, so a value already in flGraphicsCaps does not survive.
void SetDontJournal(DEVINFO* devInfo, bool set)
{
    if (devInfo == nullptr) {
        return;
    }
    if (set) {
        devInfo->flGraphicsCaps |= GCAPS_DONTJOURNAL;
    } else {
        devInfo->flGraphicsCaps &= ~static_cast<FLONG>(GCAPS_DONTJOURNAL);
    }
}

}  // namespace

HRESULT STDMETHODCALLTYPE OemUniPluginBase::EnablePDEV(PDEVOBJ pdevobj, PWSTR pPrinterName, ULONG cPatterns,
                                                       HSURF* phsurfPatterns, ULONG cjGdiInfo, GDIINFO* pGdiInfo,
                                                       ULONG cjDevInfo, DEVINFO* pDevInfo, DRVENABLEDATA* pded,
                                                       PDEVOEM* pDevOem)
{
    return EnablePdevWorker(pdevobj, pPrinterName, cPatterns, phsurfPatterns, cjGdiInfo, pGdiInfo, cjDevInfo, pDevInfo,
                            pded, pDevOem);
}

// Runs the first layer's set-up, hands the Unidrv helper to the adapter made there, then turns the
// EMF decision into a capability bit. The caller must already have put its record in *pDevOem.
HRESULT OemUniPluginBase::EnablePdevWorker(PDEVOBJ pdevobj, PWSTR pPrinterName, ULONG cPatterns,
                                           HSURF* phsurfPatterns, ULONG cjGdiInfo, GDIINFO* pGdiInfo,
                                           ULONG cjDevInfo, DEVINFO* pDevInfo, DRVENABLEDATA* pded,
                                           PDEVOEM* pDevOem)
{
    if (pDevOem == nullptr || *pDevOem == nullptr) {
        return E_FAIL;
    }
    const HRESULT hr = OemPluginBase::EnablePDEV(pdevobj, pPrinterName, cPatterns, phsurfPatterns, cjGdiInfo,
                                                 pGdiInfo, cjDevInfo, pDevInfo, pded, pDevOem);
    XlPdev& pdev = *static_cast<XlPdev*>(*pDevOem);
    // The pointer is tested and not hr, because the first layer also fails when only the PJL
    // buffer could not be allocated, and the adapter exists then. The helper has to be in place
    // before the EMF decision below uses the adapter.
    if (pdev.adapter != nullptr) {
        pdev.adapter->SetUnidrvHelper(driverHelper_);
    }
    if (FAILED(hr) || pdevobj == nullptr) {
        return hr;
    }
    // The decision needs both DEVMODE parts; without them journaling stays allowed and the first
    // layer's result stands.
    if (pdevobj->pPublicDM == nullptr || pdevobj->pOEMDM == nullptr) {
        SetDontJournal(pDevInfo, false);
        return hr;
    }
    const bool emfAllowed = IsEmfSpoolingAllowed(pdevobj, pdev.adapter,
                                                 *static_cast<const PrivateDevmode*>(pdevobj->pOEMDM),
                                                 *pdevobj->pPublicDM);
    SetDontJournal(pDevInfo, !emfAllowed);
    return hr;
}

// Carries the job's state from the old record to the new one: plain values are overwritten,
// strings only when the old one has text, and owned pointers are moved with the source nulled.
HRESULT OemUniPluginBase::ResetPdevWorker(PDEVOBJ pdevobjOld, PDEVOBJ pdevobjNew)
{
    if (pdevobjOld == nullptr || pdevobjNew == nullptr || pdevobjOld->pdevOEM == nullptr ||
        pdevobjNew->pdevOEM == nullptr) {
        return E_FAIL;
    }
    XlPdev& from = *static_cast<XlPdev*>(pdevobjOld->pdevOEM);
    XlPdev& to = *static_cast<XlPdev*>(pdevobjNew->pdevOEM);

    to.pageNumber = from.pageNumber;
    to.jobId = from.jobId;
    to.startTime = from.startTime;
    to.pendingDuplexFlags = from.pendingDuplexFlags;
    to.escapeValue0 = from.escapeValue0;
    to.escapeValue2 = from.escapeValue2;
    to.escapeValue3 = from.escapeValue3;
    to.discardOutput = from.discardOutput;
    to.overlayPageNumberSet = from.overlayPageNumberSet;
    to.keepSizeOff = from.keepSizeOff;
    to.escapeValue4 = from.escapeValue4;
    to.escapeValue5 = from.escapeValue5;

    CopyIfSet(to.documentName, from.documentName);
    CopyIfSet(to.accountId, from.accountId);
    CopyIfSet(to.departmentNumber, from.departmentNumber);
    CopyIfSet(to.userName, from.userName);
    CopyIfSet(to.accountNumber, from.accountNumber);
    CopyIfSet(to.colorProfileName, from.colorProfileName);
    // Only a set flag is carried over; a zero in the old record does not clear one that the new
    // record already has.
    if (from.useLoggedInUser != 0) {
        to.useLoggedInUser = from.useLoggedInUser;
    }

    if (from.pageRecords != nullptr) {
        // The new record's own list is released before its pointer is replaced. When the old
        // device has no records, the new list stays as it is.
        FreePageRecordList(&to);
        to.pageRecords = from.pageRecords;
        from.pageRecords = nullptr;
    }
    // The new device keeps its own snapshot and string; the old ones are freed with the old device.
    if (to.snapshot == nullptr) {
        to.snapshot = from.snapshot;
        from.snapshot = nullptr;
    }
    if (to.escapeString == nullptr) {
        // String and size move as a pair, since the size gives the length of the array.
        to.escapeString = from.escapeString;
        to.escapeStringSize = from.escapeStringSize;
        from.escapeString = nullptr;
        from.escapeStringSize = 0;
    }
    return S_OK;
}
