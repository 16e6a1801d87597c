/*
 * A COM object that offers two helper interfaces and forwards each call to the helper behind it.
 * Calls of the universal driver's interface need unidrvHelper_, those of the PostScript interface
 * need coreHelperPS_, and the spool write takes whichever is set. Without its helper a call
 * returns E_NOTIMPL and leaves the output arguments as they were; otherwise the helper's HRESULT
 * is passed back unchanged. The helpers are not counted here, so they must stay alive as long as
 * calls go through the adapter.
 */
#include "plugin/device/driver_helper_adapter.h"

#include "win/sync.h"

// On success the caller owns one more reference and must release it; on E_NOINTERFACE the output
// is null and the count is unchanged.
HRESULT STDMETHODCALLTYPE DriverHelperAdapter::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    // Each cast gives the address of a different base, with its own method table. Storing plain
    // `this` would hand out a pointer with the wrong layout for at least one of them.
    if (IsEqualIID(riid, IID_IPrintOemDriverUni)) {
        *object = static_cast<IPrintOemDriverUni*>(this);
    } else if (IsEqualIID(riid, IID_IPrintCorePS2)) {
        *object = static_cast<IPrintCorePS2*>(this);
    } else {
        // IID_IUnknown too: the adapter is reached only through the two helper layouts.
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

// The count starts at 1 for the creator, so the first call returns 2. The interlocked step lets
// threads share the object.
ULONG STDMETHODCALLTYPE DriverHelperAdapter::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&refCount_));
}

// The last release deletes the object. The destructor is private, so the adapter must live on the
// heap and cannot be deleted from outside.
ULONG STDMETHODCALLTYPE DriverHelperAdapter::Release()
{
    // The result is kept in a local because refCount_ may not be read once the object is deleted,
    // and another thread could change it before then.
    const LONG count = InterlockedDecrement(&refCount_);
    if (count == 0) {
        // Cleared but not released, since the adapter holds no reference to either helper.
        unidrvHelper_ = nullptr;
        coreHelperPS_ = nullptr;
        delete this;
    }
    return static_cast<ULONG>(count);
}

// One override serves both base interfaces. When both helpers are set the universal driver's is
// used, and a failure from it is returned without trying the other.
HRESULT STDMETHODCALLTYPE DriverHelperAdapter::DrvWriteSpoolBuf(PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize,
                                                                 DWORD* pdwResult)
{
    if (unidrvHelper_ != nullptr) {
        return unidrvHelper_->DrvWriteSpoolBuf(pdevobj, pBuffer, cbSize, pdwResult);
    }
    if (coreHelperPS_ != nullptr) {
        return coreHelperPS_->DrvWriteSpoolBuf(pdevobj, pBuffer, cbSize, pdwResult);
    }
    // *pdwResult is not written here, so a caller must check the HRESULT before it uses the count.
    return E_NOTIMPL;
}

// The plain forward. GetDriverSetting is the richer query: it turns a short buffer into
// E_OUTOFMEMORY and can also ask the PostScript helper.
HRESULT STDMETHODCALLTYPE DriverHelperAdapter::DrvGetDriverSetting(PVOID pdriverobj, PCSTR Feature, PVOID pOutput,
                                                                    DWORD cbSize, PDWORD pcbNeeded,
                                                                    PDWORD pdwOptionsReturned)
{
    return unidrvHelper_ != nullptr
               ? unidrvHelper_->DrvGetDriverSetting(pdriverobj, Feature, pOutput, cbSize, pcbNeeded, pdwOptionsReturned)
               : E_NOTIMPL;
}

// Without a helper *piResult keeps its old value, so it tells nothing unless the call succeeded.
// The same holds for DrvYMoveTo.
HRESULT STDMETHODCALLTYPE DriverHelperAdapter::DrvXMoveTo(PDEVOBJ pdevobj, INT x, DWORD dwFlags, INT* piResult)
{
    return unidrvHelper_ != nullptr ? unidrvHelper_->DrvXMoveTo(pdevobj, x, dwFlags, piResult) : E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE DriverHelperAdapter::DrvYMoveTo(PDEVOBJ pdevobj, INT y, DWORD dwFlags, INT* piResult)
{
    return unidrvHelper_ != nullptr ? unidrvHelper_->DrvYMoveTo(pdevobj, y, dwFlags, piResult) : E_NOTIMPL;
}

// A call made to learn the size must test the HRESULT first, because *pcbNeeded is not set when
// there is no helper.
HRESULT STDMETHODCALLTYPE DriverHelperAdapter::DrvGetStandardVariable(PDEVOBJ pdevobj, DWORD dwIndex, PVOID pBuffer,
                                                                       DWORD cbSize, PDWORD pcbNeeded)
{
    return unidrvHelper_ != nullptr ? unidrvHelper_->DrvGetStandardVariable(pdevobj, dwIndex, pBuffer, cbSize, pcbNeeded)
                                    : E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE DriverHelperAdapter::DrvGetGPDData(PDEVOBJ pdevobj, DWORD dwType, PVOID pInputData,
                                                              PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded)
{
    return unidrvHelper_ != nullptr
               ? unidrvHelper_->DrvGetGPDData(pdevobj, dwType, pInputData, pBuffer, cbSize, pcbNeeded)
               : E_NOTIMPL;
}

// Returns an HRESULT, unlike the BOOL of the DrvTextOut hook. E_NOTIMPL is not zero, so it would
// read as TRUE if it were passed on as a BOOL.
HRESULT STDMETHODCALLTYPE DriverHelperAdapter::DrvUniTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco,
                                                              RECTL* prclExtra, RECTL* prclOpaque, BRUSHOBJ* pboFore,
                                                              BRUSHOBJ* pboOpaque, POINTL* pptlBrushOrg, MIX mix)
{
    return unidrvHelper_ != nullptr ? unidrvHelper_->DrvUniTextOut(pso, pstro, pfo, pco, prclExtra, prclOpaque, pboFore,
                                                                   pboOpaque, pptlBrushOrg, mix)
                                    : E_NOTIMPL;
}

// Has no second choice: with only the PostScript helper set this returns E_NOTIMPL, while
// DrvWriteSpoolBuf still works.
HRESULT STDMETHODCALLTYPE DriverHelperAdapter::DrvWriteAbortBuf(PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize,
                                                                 DWORD dwWait)
{
    return unidrvHelper_ != nullptr ? unidrvHelper_->DrvWriteAbortBuf(pdevobj, pBuffer, cbSize, dwWait) : E_NOTIMPL;
}

// Gives the helper's raw answer of feature and option keywords. GetDriverSetting asks the helper
// directly, not through this method, and cuts the answer down to the option.
HRESULT STDMETHODCALLTYPE DriverHelperAdapter::GetOptions(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeaturesRequested,
                                                           DWORD cbIn, PSTR pmszFeatureOptionBuf, DWORD cbSize,
                                                           DWORD* pcbNeeded)
{
    return coreHelperPS_ != nullptr ? coreHelperPS_->GetOptions(pdevobj, dwFlags, pszFeaturesRequested, cbIn,
                                                                pmszFeatureOptionBuf, cbSize, pcbNeeded)
                                    : E_NOTIMPL;
}

// From here on only coreHelperPS_ matters; a universal driver's helper makes no difference to the
// result.
HRESULT STDMETHODCALLTYPE DriverHelperAdapter::GetGlobalAttribute(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszAttribute,
                                                                   PDWORD pdwDataType, PBYTE pbData, DWORD cbSize,
                                                                   PDWORD pcbNeeded)
{
    return coreHelperPS_ != nullptr
               ? coreHelperPS_->GetGlobalAttribute(pdevobj, dwFlags, pszAttribute, pdwDataType, pbData, cbSize, pcbNeeded)
               : E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE DriverHelperAdapter::GetFeatureAttribute(PDEVOBJ pdevobj, DWORD dwFlags,
                                                                    PCSTR pszFeatureKeyword, PCSTR pszAttribute,
                                                                    PDWORD pdwDataType, PBYTE pbData, DWORD cbSize,
                                                                    PDWORD pcbNeeded)
{
    return coreHelperPS_ != nullptr ? coreHelperPS_->GetFeatureAttribute(pdevobj, dwFlags, pszFeatureKeyword, pszAttribute,
                                                                         pdwDataType, pbData, cbSize, pcbNeeded)
                                    : E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE DriverHelperAdapter::GetOptionAttribute(PDEVOBJ pdevobj, DWORD dwFlags,
                                                                   PCSTR pszFeatureKeyword, PCSTR pszOptionKeyword,
                                                                   PCSTR pszAttribute, PDWORD pdwDataType,
                                                                   PBYTE pbData, DWORD cbSize, PDWORD pcbNeeded)
{
    return coreHelperPS_ != nullptr
               ? coreHelperPS_->GetOptionAttribute(pdevobj, dwFlags, pszFeatureKeyword, pszOptionKeyword, pszAttribute,
                                                   pdwDataType, pbData, cbSize, pcbNeeded)
               : E_NOTIMPL;
}

// The list is a run of zero-terminated keywords, so a string length taken on the buffer covers
// just the first.
HRESULT STDMETHODCALLTYPE DriverHelperAdapter::EnumFeatures(PDEVOBJ pdevobj, DWORD dwFlags, PSTR pmszFeatureList,
                                                             DWORD cbSize, PDWORD pcbNeeded)
{
    return coreHelperPS_ != nullptr ? coreHelperPS_->EnumFeatures(pdevobj, dwFlags, pmszFeatureList, cbSize, pcbNeeded)
                                    : E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE DriverHelperAdapter::EnumOptions(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                                            PSTR pmszOptionList, DWORD cbSize, PDWORD pcbNeeded)
{
    return coreHelperPS_ != nullptr
               ? coreHelperPS_->EnumOptions(pdevobj, dwFlags, pszFeatureKeyword, pmszOptionList, cbSize, pcbNeeded)
               : E_NOTIMPL;
}
