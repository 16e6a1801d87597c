/*
 * Answers the plug-in's and the device's questions about selected options from a table, and passes
 * spool bytes on. The settings must be filled in before they are asked for. Bytes go to the
 * plug-in's writer if one is set, otherwise to the spooler through the device object's printer
 * handle.
 */
#include "driver/unidrv_helper.h"

#include <cstring>

#include "win/spooler.h"
#include "win/sync.h"

namespace host {

HRESULT STDMETHODCALLTYPE UnidrvHelper::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPrintOemDriverUni)) {
        *object = static_cast<IPrintOemDriverUni*>(this);
        // The caller receives a reference of its own and must release it.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE UnidrvHelper::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refCount_)); }

ULONG STDMETHODCALLTYPE UnidrvHelper::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    const LONG count = InterlockedDecrement(&refCount_);
    if (count == 0) {
        delete this;
    }
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE UnidrvHelper::DrvGetDriverSetting(PVOID, PCSTR Feature, PVOID pOutput, DWORD cbSize,
                                                            PDWORD pcbNeeded, PDWORD pdwOptionsReturned)
{
    if (Feature == nullptr || pcbNeeded == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return E_INVALIDARG;
    }
    const auto found = settings_.find(Feature);
    // The needed size is left untouched here; UnidrvDevice::SelectedOption relies on that to tell
    // an unknown feature from a size query.
    if (found == settings_.end()) {
        SetLastError(ERROR_NOT_FOUND);
        return E_FAIL;
    }
    // Set before the buffer is checked, so a call without a buffer learns the size. "A4" needs 3;
    // a buffer of 2 fails and reports 3.
    const DWORD needed = static_cast<DWORD>(found->second.size() + 1);
    *pcbNeeded = needed;
    if (pOutput == nullptr || cbSize < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return E_FAIL;
    }
    std::memcpy(pOutput, found->second.c_str(), needed);
    if (pdwOptionsReturned != nullptr) {
        *pdwOptionsReturned = 1;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE UnidrvHelper::DrvWriteSpoolBuf(PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize,
                                                         DWORD* pdwResult)
{
    // Cleared first, so that the failure returns below report 0 bytes.
    if (pdwResult != nullptr) {
        *pdwResult = 0;
    }
    // A null buffer is accepted when the size is 0.
    if (pdevobj == nullptr || (pBuffer == nullptr && cbSize != 0)) {
        return E_INVALIDARG;
    }
    DWORD written = 0;
    bool ok = false;
    if (pluginWriter_ != nullptr) {
        // Anything but S_OK is a failure, other success codes included, and there is no falling
        // back to the spooler.
        ok = pluginWriter_->WritePrinter(pdevobj, pBuffer, cbSize, &written) == S_OK;
    } else {
        ok = ::WritePrinter(pdevobj->hPrinter, pBuffer, cbSize, &written) != FALSE;
    }
    if (!ok) {
        return E_FAIL;
    }
    if (pdwResult != nullptr) {
        *pdwResult = written;
    }
    return S_OK;
}

// This and the other unsupported calls return without touching their output parameters.
HRESULT STDMETHODCALLTYPE UnidrvHelper::DrvXMoveTo(PDEVOBJ, INT, DWORD, INT*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE UnidrvHelper::DrvYMoveTo(PDEVOBJ, INT, DWORD, INT*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE UnidrvHelper::DrvGetStandardVariable(PDEVOBJ, DWORD, PVOID, DWORD, PDWORD)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE UnidrvHelper::DrvGetGPDData(PDEVOBJ, DWORD, PVOID, PVOID, DWORD, PDWORD) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE UnidrvHelper::DrvUniTextOut(SURFOBJ*, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*,
                                                      BRUSHOBJ*, POINTL*, MIX)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE UnidrvHelper::DrvWriteAbortBuf(PDEVOBJ, PVOID, DWORD, DWORD) { return E_NOTIMPL; }

}  // namespace host
