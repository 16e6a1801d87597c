/*
 * Hands raw bytes to the adapter's spool call and finds that adapter in the device's record, so a
 * caller can look it up once and reuse it for many writes.
 */
#include "plugin/stream/xl_spool_bytes.h"

#include "plugin/device/driver_helper_adapter.h"
#include "plugin/device/xl_pdev.h"

HRESULT XlSpoolBytes(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const void* bytes, DWORD count)
{
    if (adapter == nullptr) {
        return E_FAIL;
    }
    DWORD written = 0;
    return adapter->DrvWriteSpoolBuf(pdevobj, const_cast<void*>(bytes), count, &written);
}

DriverHelperAdapter* SpoolAdapterOf(PDEVOBJ pdevobj)
{
    if (pdevobj == nullptr || pdevobj->pdevOEM == nullptr) {
        return nullptr;
    }
    return static_cast<XlPdev*>(pdevobj->pdevOEM)->adapter;
}
