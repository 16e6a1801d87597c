// The middle layer of the plug-in object: the IPrintOemUni2 plumbing (the interface itself, the
// driver helper, the driver information and the per-device workers).
#pragma once

#include "plugin/entry/oem_plugin_base.h"

// The signature that GetInfo answers for OEMGI_GETSIGNATURE: the bytes "JQZV" read as a DWORD,
// the same value that heads the private DEVMODE part.
inline constexpr DWORD kPluginSignature = 0x4A515A56;
// The plug-in version answered for OEMGI_GETVERSION.
inline constexpr DWORD kPluginVersion = 8;

class OemUniPluginBase : public OemPluginBase {
public:
    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;

    // IPrintOemUni2
    HRESULT STDMETHODCALLTYPE GetInfo(DWORD dwMode, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE PublishDriverInterface(IUnknown* pIUnknown) override;
    HRESULT STDMETHODCALLTYPE EnableDriver(DWORD driverVersion, DWORD cbSize, PDRVENABLEDATA pded) override;
    HRESULT STDMETHODCALLTYPE DisableDriver() override;
    HRESULT STDMETHODCALLTYPE EnablePDEV(PDEVOBJ pdevobj, PWSTR pPrinterName, ULONG cPatterns,
                                         HSURF* phsurfPatterns, ULONG cjGdiInfo, GDIINFO* pGdiInfo,
                                         ULONG cjDevInfo, DEVINFO* pDevInfo, DRVENABLEDATA* pded,
                                         PDEVOEM* pDevOem) override;
    HRESULT STDMETHODCALLTYPE GetImplementedMethod(PSTR pMethodName) override;
    HRESULT STDMETHODCALLTYPE CommandCallback(PDEVOBJ pdevobj, DWORD dwCallbackID, DWORD dwCount,
                                              PDWORD pdwParams, INT* piResult) override;

    // The object's own operations, after the interface slots.
    virtual HRESULT EnablePdevWorker(PDEVOBJ pdevobj, PWSTR pPrinterName, ULONG cPatterns, HSURF* phsurfPatterns,
                                     ULONG cjGdiInfo, GDIINFO* pGdiInfo, ULONG cjDevInfo, DEVINFO* pDevInfo,
                                     DRVENABLEDATA* pded, PDEVOEM* pDevOem);
    virtual HRESULT ResetPdevWorker(PDEVOBJ pdevobjOld, PDEVOBJ pdevobjNew);

    // The core driver's helper kept by PublishDriverInterface (null before and after DisableDriver).
    IPrintOemDriverUni* DriverHelper() const { return driverHelper_; }

protected:
    OemUniPluginBase() = default;
    ~OemUniPluginBase() override;

    IPrintOemDriverUni* driverHelper_ = nullptr;  // one reference held
};
