/*
 * Keeps the core driver's helper interface for the plug-in object and answers the driver's
 * information queries. PublishDriverInterface stores the helper with one reference, and
 * DisableDriver or the destructor gives it back and clears the pointer, so it is released once.
 * Interface ids unknown to this layer go down to the base layer.
 */
#include "plugin/entry/oem_uni_plugin_base.h"

#include <cstring>

#include "plugin/entry/oem_hook_table.h"

OemUniPluginBase::~OemUniPluginBase()
{
    // The final layer's destructor has already called DisableDriver, so on that path the pointer
    // is null here.
    if (driverHelper_ != nullptr) {
        driverHelper_->Release();
        driverHelper_ = nullptr;
    }
}

HRESULT STDMETHODCALLTYPE OemUniPluginBase::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(riid, IID_IPrintOemUni2)) {
        *object = static_cast<IPrintOemUni2*>(this);
        AddRef();
        return S_OK;
    }
    return OemPluginBase::QueryInterface(riid, object);
}

HRESULT STDMETHODCALLTYPE OemUniPluginBase::GetInfo(DWORD dwMode, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded)
{
    if (pcbNeeded == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return E_FAIL;
    }
    switch (dwMode) {
    case OEMGI_GETSIGNATURE:
    case OEMGI_GETVERSION: {
        *pcbNeeded = sizeof(DWORD);
        // The needed size is already stored, so a caller can pass a null buffer, read 4 and call
        // again with room for it.
        if (pBuffer == nullptr || cbSize < sizeof(DWORD)) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return E_FAIL;
        }
        const DWORD value = dwMode == OEMGI_GETSIGNATURE ? kPluginSignature : kPluginVersion;
        std::memcpy(pBuffer, &value, sizeof value);
        return S_OK;
    }
    case OEMGI_GETPUBLISHERINFO:
        // The size is reported, but the plug-in publishes nothing.
        *pcbNeeded = 8;
        // Unlike the other failures of this method, this one sets no last error.
        return E_FAIL;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return E_FAIL;
    }
}

HRESULT STDMETHODCALLTYPE OemUniPluginBase::PublishDriverInterface(IUnknown* pIUnknown)
{
    // The first helper stays for the object's life; later offers are acknowledged and ignored.
    if (driverHelper_ != nullptr) {
        return S_OK;
    }
    if (pIUnknown == nullptr) {
        return E_FAIL;
    }
    void* helper = nullptr;
    if (FAILED(pIUnknown->QueryInterface(IID_IPrintOemDriverUni, &helper)) || helper == nullptr) {
        return E_FAIL;
    }
    // The successful QueryInterface already added the reference that is kept here, so no AddRef
    // follows.
    driverHelper_ = static_cast<IPrintOemDriverUni*>(helper);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE OemUniPluginBase::EnableDriver(DWORD /*driverVersion*/, DWORD /*cbSize*/,
                                                          PDRVENABLEDATA pded)
{
    if (pded != nullptr) {
        pded->iDriverVersion = PRINTER_OEMINTF_VERSION;
        pded->c = kOemHookCount;
        pded->pdrvfn = const_cast<DRVFN*>(OemHookTable);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE OemUniPluginBase::DisableDriver()
{
    if (driverHelper_ != nullptr) {
        driverHelper_->Release();
        // Once the pointer is null, PublishDriverInterface can accept a helper again.
        driverHelper_ = nullptr;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE OemUniPluginBase::GetImplementedMethod(PSTR pMethodName)
{
    // The comparison is case-sensitive, and a null name counts as not implemented.
    return (pMethodName != nullptr && std::strcmp(pMethodName, "CommandCallback") == 0) ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE OemUniPluginBase::CommandCallback(PDEVOBJ, DWORD, DWORD, PDWORD, INT* piResult)
{
    // The result pointer is optional; without it the call still succeeds.
    if (piResult != nullptr) {
        *piResult = 0;
    }
    return S_OK;
}
