// The universal driver's helper as the host offers it to the plug-in: the selected option of each
// GPD feature from a table, and the spool stream, through the plug-in's WritePrinter when it has
// one and otherwise straight to the spooler.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "win/printoem.h"

namespace host {

class UnidrvHelper final : public IPrintOemDriverUni {
public:
    // Reference count 1; the object frees itself at the last Release.
    UnidrvHelper() = default;
    UnidrvHelper(const UnidrvHelper&) = delete;
    UnidrvHelper& operator=(const UnidrvHelper&) = delete;

    // GPD feature keyword -> selected option keyword; keywords compare exactly.
    void SetSetting(const std::string& feature, const std::string& option) { settings_[feature] = option; }
    void ClearSettings() { settings_.clear(); }
    const std::map<std::string, std::string>& Settings() const { return settings_; }
    void SetSettings(std::map<std::string, std::string> settings) { settings_ = std::move(settings); }
    // The selected option of a feature; empty when none is selected.
    std::string Setting(const std::string& feature) const
    {
        const auto found = settings_.find(feature);
        return found == settings_.end() ? std::string() : found->second;
    }

    // When set, spool bytes go to this plug-in's WritePrinter (borrowed: the loader owns the plug-in).
    void SetPluginWriter(IPrintOemUni2* plugin) { pluginWriter_ = plugin; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // The selected option keyword, terminated, in pOutput. A missing or short buffer: E_FAIL, last
    // error ERROR_INSUFFICIENT_BUFFER and the needed size (terminator included) in *pcbNeeded. An
    // unknown feature: E_FAIL with ERROR_NOT_FOUND. A missing keyword or size pointer: E_INVALIDARG
    // with ERROR_INVALID_PARAMETER.
    HRESULT STDMETHODCALLTYPE DrvGetDriverSetting(PVOID pdriverobj, PCSTR Feature, PVOID pOutput, DWORD cbSize,
                                                  PDWORD pcbNeeded, PDWORD pdwOptionsReturned) override;
    // S_OK with the bytes taken in *pdwResult; E_FAIL when the write failed.
    HRESULT STDMETHODCALLTYPE DrvWriteSpoolBuf(PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize,
                                               DWORD* pdwResult) override;
    // Cursor movement, standard variables, GPD data and text output are not offered by this host.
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

private:
    ~UnidrvHelper() = default;

    LONG refCount_ = 1;
    std::map<std::string, std::string> settings_;
    IPrintOemUni2* pluginWriter_ = nullptr;
};

}  // namespace host
