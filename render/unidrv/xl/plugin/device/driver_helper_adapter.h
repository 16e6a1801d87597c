// The per-device object in front of the core driver's helper: every byte of job output goes
// through its DrvWriteSpoolBuf, and every question about a GPD feature's selected option through
// GetDriverSetting. The second interface has the PostScript core helper's layout; its helper is
// never set by the plug-in, so it answers E_NOTIMPL apart from the spool write.
#pragma once

#include "win/printoem.h"

class DriverHelperAdapter final : public IPrintOemDriverUni, public IPrintCorePS2 {
public:
    // Reference count 1, no helper.
    DriverHelperAdapter() = default;
    DriverHelperAdapter(const DriverHelperAdapter&) = delete;
    DriverHelperAdapter& operator=(const DriverHelperAdapter&) = delete;

    // The helpers are borrowed: the adapter neither adds nor releases a reference.
    void SetUnidrvHelper(IPrintOemDriverUni* helper) { unidrvHelper_ = helper; }
    void SetCoreHelperPS(IPrintCorePS2* helper) { coreHelperPS_ = helper; }
    IPrintOemDriverUni* unidrvHelper() const { return unidrvHelper_; }
    IPrintCorePS2* coreHelperPS() const { return coreHelperPS_; }

    // The selected option keyword of a GPD feature, into `buffer` (size bytes, terminated).
    // E_OUTOFMEMORY: the buffer is missing or too small and *needed holds the size with the
    // terminator; E_NOTIMPL: no helper; any other failure: the feature has no readable selection.
    HRESULT GetDriverSetting(PDEVOBJ pdevobj, PCSTR feature, PVOID buffer, DWORD size, PDWORD needed);

    // IUnknown, shared by both interfaces.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // Both interfaces: to the universal driver's helper, else to the PostScript one.
    HRESULT STDMETHODCALLTYPE DrvWriteSpoolBuf(PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize,
                                               DWORD* pdwResult) override;

    // IPrintOemDriverUni: forwarded to the universal driver's helper.
    HRESULT STDMETHODCALLTYPE DrvGetDriverSetting(PVOID pdriverobj, PCSTR Feature, PVOID pOutput, DWORD cbSize,
                                                  PDWORD pcbNeeded, PDWORD pdwOptionsReturned) override;
    HRESULT STDMETHODCALLTYPE DrvXMoveTo(PDEVOBJ pdevobj, INT x, DWORD dwFlags, INT* piResult) override;
    HRESULT STDMETHODCALLTYPE DrvYMoveTo(PDEVOBJ pdevobj, INT y, DWORD dwFlags, INT* piResult) override;
    HRESULT STDMETHODCALLTYPE DrvGetStandardVariable(PDEVOBJ pdevobj, DWORD dwIndex, PVOID pBuffer, DWORD cbSize,
                                                     PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE DrvGetGPDData(PDEVOBJ pdevobj, DWORD dwType, PVOID pInputData, PVOID pBuffer,
                                            DWORD cbSize, PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE DrvUniTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco,
                                            RECTL* prclExtra, RECTL* prclOpaque, BRUSHOBJ* pboFore,
                                            BRUSHOBJ* pboOpaque, POINTL* pptlBrushOrg, MIX mix) override;
    HRESULT STDMETHODCALLTYPE DrvWriteAbortBuf(PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize, DWORD dwWait) override;

    // IPrintCorePS2: forwarded to the PostScript helper.
    HRESULT STDMETHODCALLTYPE GetOptions(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeaturesRequested, DWORD cbIn,
                                         PSTR pmszFeatureOptionBuf, DWORD cbSize, DWORD* pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE GetGlobalAttribute(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszAttribute,
                                                 PDWORD pdwDataType, PBYTE pbData, DWORD cbSize,
                                                 PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE GetFeatureAttribute(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                                  PCSTR pszAttribute, PDWORD pdwDataType, PBYTE pbData,
                                                  DWORD cbSize, PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE GetOptionAttribute(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                                 PCSTR pszOptionKeyword, PCSTR pszAttribute, PDWORD pdwDataType,
                                                 PBYTE pbData, DWORD cbSize, PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE EnumFeatures(PDEVOBJ pdevobj, DWORD dwFlags, PSTR pmszFeatureList, DWORD cbSize,
                                           PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE EnumOptions(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                          PSTR pmszOptionList, DWORD cbSize, PDWORD pcbNeeded) override;

private:
    ~DriverHelperAdapter() = default;

    LONG refCount_ = 1;
    IPrintOemDriverUni* unidrvHelper_ = nullptr;
    IPrintCorePS2* coreHelperPS_ = nullptr;
};
