// A small stand-in for the universal driver's helper for the PCL XL, device and callback tests:
// selected options from a table, spool writes recorded call by call.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "driver_setting_answer.h"
#include "win/printoem.h"

namespace xltest {

// Answers the driver's setting queries from a table and keeps a copy of what is spooled, so that a
// test can drive code written against IPrintOemDriverUni with no spooler behind it. A test fills
// settings before the code under test runs and reads writes afterwards. Each DrvWriteSpoolBuf call
// adds one entry, which lets a test check how the output was split as well as its bytes; Bytes and
// Text join the entries in call order. The cursor, text, GPD data, standard variable and abort
// calls answer E_NOTIMPL.
class RecordingDriverHelper final : public IPrintOemDriverUni {
public:
    std::map<std::string, std::string> settings;
    std::vector<std::vector<BYTE>> writes;

    std::vector<BYTE> Bytes() const
    {
        std::vector<BYTE> all;
        for (const auto& w : writes) {
            all.insert(all.end(), w.begin(), w.end());
        }
        return all;
    }
    std::string Text() const
    {
        const std::vector<BYTE> all = Bytes();
        return std::string(all.begin(), all.end());
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPrintOemDriverUni)) {
            *object = static_cast<IPrintOemDriverUni*>(this);
            return S_OK;
        }
        *object = nullptr;
        // The out pointer is cleared before the refusal, as COM requires, so a caller cannot go on
        // with a stale pointer.
        return E_NOINTERFACE;
    }
    // The counts are constant because references do not control the lifetime: whoever declares the
    // helper owns it and must keep it alive while an adapter points to it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE DrvGetDriverSetting(PVOID, PCSTR feature, PVOID output, DWORD size, PDWORD needed,
                                                  PDWORD optionsReturned) override
    {
        return AnswerDriverSetting(settings, feature, output, size, needed, optionsReturned);
    }
    HRESULT STDMETHODCALLTYPE DrvWriteSpoolBuf(PDEVOBJ, PVOID buffer, DWORD size, DWORD* written) override
    {
        const BYTE* b = static_cast<const BYTE*>(buffer);
        // The bytes are copied, so the caller may reuse its buffer at once. A write of size 0
        // still adds an empty entry and counts as a call.
        writes.emplace_back(b, b + size);
        if (written != nullptr) {
            *written = size;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DrvXMoveTo(PDEVOBJ, INT, DWORD, INT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DrvYMoveTo(PDEVOBJ, INT, DWORD, INT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DrvGetStandardVariable(PDEVOBJ, DWORD, PVOID, DWORD, PDWORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DrvGetGPDData(PDEVOBJ, DWORD, PVOID, PVOID, DWORD, PDWORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DrvUniTextOut(SURFOBJ*, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*,
                                            BRUSHOBJ*, POINTL*, MIX) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DrvWriteAbortBuf(PDEVOBJ, PVOID, DWORD, DWORD) override { return E_NOTIMPL; }
};

}  // namespace xltest
