// A core driver helper for the plug-in's tests: counts references, answers the selected-option
// query from a small table with the core driver's buffer protocol, and keeps the spool bytes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "driver_setting_answer.h"
#include "win/printoem.h"

namespace plugintest {

// The helper stands in for the core driver and records what a caller does to it. Settings are
// answered from a map the test fills, spool bytes pile up in one vector, and the reference count
// and last pointers stay readable afterwards.
class FakeDriverHelper : public IPrintOemDriverUni {
public:
    // The count starts at one for the test's own reference, so a balanced caller leaves it at 1.
    LONG refs = 1;
    int queryCount = 0;
    std::map<std::string, std::string> settings;
    std::vector<BYTE> spooled;
    PDEVOBJ lastDevice = nullptr;
    PDWORD lastOptionsReturned = nullptr;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        // Refused queries are counted too, since this comes before the interface is checked.
        ++queryCount;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPrintOemDriverUni)) {
            *object = static_cast<IPrintOemDriverUni*>(this);
            // COM hands out a counted reference on success, which the caller must release.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
    // Reaching zero deletes nothing, so the object may live on the stack and its count can be read
    // after the last release.
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }

    HRESULT STDMETHODCALLTYPE DrvGetDriverSetting(PVOID, PCSTR feature, PVOID output, DWORD size, PDWORD needed,
                                                  PDWORD optionsReturned) override
    {
        // Keeps the caller's pointer itself, so a test can tell whether its own argument was
        // passed through.
        lastOptionsReturned = optionsReturned;
        return xltest::AnswerDriverSetting(settings, feature, output, size, needed, optionsReturned);
    }
    HRESULT STDMETHODCALLTYPE DrvWriteSpoolBuf(PDEVOBJ device, PVOID buffer, DWORD size, DWORD* result) override
    {
        lastDevice = device;
        const BYTE* bytes = static_cast<const BYTE*>(buffer);
        // Successive writes are joined, so the boundaries between calls are not kept.
        spooled.insert(spooled.end(), bytes, bytes + size);
        // The written count is optional for the caller; a null pointer is skipped.
        if (result != nullptr) {
            *result = size;
        }
        return S_OK;
    }
    // The remaining slots answer values of their own, so that a test sees which slot was reached.
    HRESULT STDMETHODCALLTYPE DrvXMoveTo(PDEVOBJ, INT, DWORD, INT*) override { return 0x101; }
    HRESULT STDMETHODCALLTYPE DrvYMoveTo(PDEVOBJ, INT, DWORD, INT*) override { return 0x102; }
    HRESULT STDMETHODCALLTYPE DrvGetStandardVariable(PDEVOBJ, DWORD, PVOID, DWORD, PDWORD) override { return 0x103; }
    HRESULT STDMETHODCALLTYPE DrvGetGPDData(PDEVOBJ, DWORD, PVOID, PVOID, DWORD, PDWORD) override { return 0x104; }
    HRESULT STDMETHODCALLTYPE DrvUniTextOut(SURFOBJ*, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*, BRUSHOBJ*,
                                            POINTL*, MIX) override
    {
        return 0x105;
    }
    HRESULT STDMETHODCALLTYPE DrvWriteAbortBuf(PDEVOBJ, PVOID, DWORD, DWORD) override { return 0x106; }

    virtual ~FakeDriverHelper() = default;
};

// An object that offers no driver helper.
class NoHelperUnknown : public IUnknown {
public:
    // Every interface is refused, IUnknown included, and the output pointer is cleared as COM
    // requires.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are fixed values, so they say nothing about whether calls were balanced.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    virtual ~NoHelperUnknown() = default;
};

}  // namespace plugintest
