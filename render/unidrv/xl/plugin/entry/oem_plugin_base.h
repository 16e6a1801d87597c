// The first layer of the plug-in object: IUnknown with the object's reference count, and the
// default answer of every IPrintOemUni2 slot. GetInfo, DevMode and PublishDriverInterface are
// left to the later layers.
#pragma once

#include "win/printoem.h"

// The middle and final layers derive from this class and replace single slots, so a default here
// counts only until one of them overrides it. All layers share the one reference count kept here.
class OemPluginBase : public IPrintOemUni2 {
public:
    // A copy would duplicate the reference count, and in the middle layer also the helper pointer
    // without a reference behind it, so copying is ruled out.
    OemPluginBase(const OemPluginBase&) = delete;
    OemPluginBase& operator=(const OemPluginBase&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    // Returns the new count. At 0 the object is already destroyed, and the caller must not use the
    // pointer again.
    ULONG STDMETHODCALLTYPE Release() override;

    // IPrintOemUni2
    HRESULT STDMETHODCALLTYPE EnableDriver(DWORD driverVersion, DWORD cbSize, PDRVENABLEDATA pded) override;
    // The middle layer overrides this to give back the driver helper.
    HRESULT STDMETHODCALLTYPE DisableDriver() override;
    // The base device set-up, run by the middle layer's worker.
    HRESULT STDMETHODCALLTYPE EnablePDEV(PDEVOBJ pdevobj, PWSTR pPrinterName, ULONG cPatterns,
                                         HSURF* phsurfPatterns, ULONG cjGdiInfo, GDIINFO* pGdiInfo,
                                         ULONG cjDevInfo, DEVINFO* pDevInfo, DRVENABLEDATA* pded,
                                         PDEVOEM* pDevOem) override;
    // The final layer overrides both this and ResetPDEV.
    HRESULT STDMETHODCALLTYPE DisablePDEV(PDEVOBJ pdevobj) override;
    HRESULT STDMETHODCALLTYPE ResetPDEV(PDEVOBJ pdevobjOld, PDEVOBJ pdevobjNew) override;
    // The most derived answer wins: S_FALSE here, "CommandCallback" in the middle layer, a list of
    // five names in the final one. A newly supported optional method needs its name in that last
    // list, or the driver is told it is missing.
    HRESULT STDMETHODCALLTYPE GetImplementedMethod(PSTR pMethodName) override;
    HRESULT STDMETHODCALLTYPE DriverDMS(PVOID pDevObj, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded) override;
    // The middle layer's override reports success with a result of 0; the final layer overrides it
    // again.
    HRESULT STDMETHODCALLTYPE CommandCallback(PDEVOBJ pdevobj, DWORD dwCallbackID, DWORD dwCount,
                                              PDWORD pdwParams, INT* piResult) override;
    HRESULT STDMETHODCALLTYPE ImageProcessing(PDEVOBJ pdevobj, PBYTE pSrcBitmap,
                                              PBITMAPINFOHEADER pBitmapInfoHeader, PBYTE pColorTable,
                                              DWORD dwCallbackID, PIPPARAMS pIPParams,
                                              PBYTE* ppbResult) override;
    // No later layer overrides this, Compression, HalftonePattern, MemoryUsage or TTYGetInfo, so
    // the object answers E_NOTIMPL for them.
    HRESULT STDMETHODCALLTYPE FilterGraphics(PDEVOBJ pdevobj, PBYTE pBuf, DWORD dwLen) override;
    HRESULT STDMETHODCALLTYPE Compression(PDEVOBJ pdevobj, PBYTE pInBuf, PBYTE pOutBuf, DWORD dwInLen,
                                          DWORD dwOutLen, INT* piResult) override;
    HRESULT STDMETHODCALLTYPE HalftonePattern(PDEVOBJ pdevobj, PBYTE pHTPattern, DWORD dwHTPatternX,
                                              DWORD dwHTPatternY, DWORD dwHTNumPatterns, DWORD dwCallbackID,
                                              PBYTE pResource, DWORD dwResourceSize) override;
    HRESULT STDMETHODCALLTYPE MemoryUsage(PDEVOBJ pdevobj, POEMMEMORYUSAGE pMemoryUsage) override;
    HRESULT STDMETHODCALLTYPE TTYGetInfo(PDEVOBJ pdevobj, DWORD dwInfoIndex, PVOID pOutputBuf, DWORD dwSize,
                                         DWORD* pcbcNeeded) override;
    HRESULT STDMETHODCALLTYPE DownloadFontHeader(PDEVOBJ pdevobj, PUNIFONTOBJ pUFObj, DWORD* pdwResult) override;
    HRESULT STDMETHODCALLTYPE DownloadCharGlyph(PDEVOBJ pdevobj, PUNIFONTOBJ pUFObj, HGLYPH hGlyph,
                                                PDWORD pdwWidth, DWORD* pdwResult) override;
    HRESULT STDMETHODCALLTYPE TTDownloadMethod(PDEVOBJ pdevobj, PUNIFONTOBJ pUFObj, DWORD* pdwResult) override;
    HRESULT STDMETHODCALLTYPE OutputCharStr(PDEVOBJ pdevobj, PUNIFONTOBJ pUFObj, DWORD dwType, DWORD dwCount,
                                            PVOID pGlyph) override;
    // The final layer overrides this to write the command bytes to the spool stream.
    HRESULT STDMETHODCALLTYPE SendFontCmd(PDEVOBJ pdevobj, PUNIFONTOBJ pUFObj, PFINVOCATION pFInv) override;
    HRESULT STDMETHODCALLTYPE TextOutAsBitmap(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco,
                                              RECTL* prclExtra, RECTL* prclOpaque, BRUSHOBJ* pboFore,
                                              BRUSHOBJ* pboOpaque, POINTL* pptlOrg, MIX mix) override;
    // The final layer's override passes the buffer to the spooler, unless output is suppressed.
    HRESULT STDMETHODCALLTYPE WritePrinter(PDEVOBJ pdevobj, PVOID pBuf, DWORD cbBuffer, PDWORD pcbWritten) override;

protected:
    // Protected, so that only a derived layer can be constructed.
    OemPluginBase() = default;
    // The object frees itself through Release; each layer cleans up its own part.
    virtual ~OemPluginBase() = default;

private:
    // Starts at 1 for the creator. CreateInstance queries, which makes it 2, and then releases,
    // which leaves 1 for the caller; after a failed query the release gives 0 and the object is
    // destroyed.
    LONG refCount_ = 1;
};
