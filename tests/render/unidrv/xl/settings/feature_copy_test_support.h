// Small fixtures for the feature-copy tests: DEVMODE images (public part with the private record
// behind it), and an in-memory core helper that answers GetOption from per-DEVMODE option maps,
// applies SetOptions pairs, records every call and can be told to fail or to resolve conflicts.
#pragma once

#include <cstddef>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "settings/features/feature_copy_context.h"
#include "settings/features/feature_table.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_defaults.h"
#include "win/devmode.h"
#include "win/printcore.h"

namespace feature_copy_test {

// A whole DEVMODE as the spooler keeps it: 220 public bytes, then the private record.
struct DevmodeImage {
    DEVMODEW dm;
    PrivateDevmode pdm;

    DevmodeImage()
    {
        std::memset(&dm, 0, sizeof dm);
        std::memset(&pdm, 0, sizeof pdm);
        dm.dmSize = 220;
        dm.dmDriverExtra = 9608;
        WritePrivateDevmodeDefaults(nullptr, pdm);
    }

    unsigned char* PublicBytes() { return reinterpret_cast<unsigned char*>(&dm); }
    unsigned char* RecordBytes() { return reinterpret_cast<unsigned char*>(&pdm); }
    std::vector<unsigned char> PublicCopy() { return {PublicBytes(), PublicBytes() + 220}; }
    std::vector<unsigned char> RecordCopy() { return {RecordBytes(), RecordBytes() + 9608}; }
};

static_assert(offsetof(DevmodeImage, pdm) == 220);

// Little-endian field of `width` bytes at `offset` of `bytes`.
inline void PutLe(unsigned char* bytes, std::size_t offset, std::size_t width, unsigned long long value)
{
    for (std::size_t i = 0; i < width; ++i) {
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

inline unsigned long long GetLe(const unsigned char* bytes, std::size_t offset, std::size_t width)
{
    unsigned long long value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<unsigned long long>(bytes[offset + i]) << (8 * i);
    }
    return value;
}

class FakeCoreHelper final : public IPrintCoreHelper {
public:
    struct Call {
        char kind;  // 'G' GetOption, 'S' SetOptions
        const DEVMODEW* devmode;
        DWORD size;
        std::string feature;
        std::string option;  // SetOptions: the pair's option
        BOOL resolveConflicts;
        DWORD pairCount;
    };

    using Options = std::map<std::string, std::string>;
    // With resolveConflicts, after a pair is applied: may change the DEVMODE's other options.
    using ConflictRule = std::function<void(Options& options, const std::string& feature, const std::string& option)>;

    std::map<const DEVMODEW*, Options> options;
    std::vector<Call> calls;
    std::map<std::string, HRESULT> getOptionAnswers;  // a feature answered with this HRESULT
    HRESULT setOptionsAnswer = S_OK;                  // failing: nothing is applied
    ConflictRule conflictRule;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        if (object != nullptr) {
            *object = nullptr;
        }
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetOption(const DEVMODEW* devmode, DWORD devmodeSize, PCSTR feature,
                                        PCSTR* option) override
    {
        calls.push_back({'G', devmode, devmodeSize, feature, "", FALSE, 0});
        *option = nullptr;
        auto answer = getOptionAnswers.find(feature);
        auto& selected = options[devmode];
        auto it = selected.find(feature);
        if (it != selected.end()) {
            *option = Keep(it->second);
        }
        if (answer != getOptionAnswers.end()) {
            if (FAILED(answer->second)) {
                *option = nullptr;
            }
            return answer->second;
        }
        return it != selected.end() ? S_OK : E_FAIL;
    }

    HRESULT STDMETHODCALLTYPE SetOptions(DEVMODEW* devmode, DWORD devmodeSize, BOOL resolveConflicts,
                                         const PRINT_FEATURE_OPTION* pairs, DWORD pairCount, DWORD* pairsWritten,
                                         DWORD* result) override
    {
        std::vector<std::pair<std::string, std::string>> taken;
        for (DWORD i = 0; i < pairCount; ++i) {
            taken.emplace_back(pairs[i].pszFeature, pairs[i].pszOption);
            calls.push_back({'S', devmode, devmodeSize, pairs[i].pszFeature, pairs[i].pszOption, resolveConflicts,
                             pairCount});
        }
        InvalidateTexts();
        if (FAILED(setOptionsAnswer)) {
            return setOptionsAnswer;
        }
        for (const auto& [feature, option] : taken) {
            options[devmode][feature] = option;
            if (resolveConflicts && conflictRule) {
                conflictRule(options[devmode], feature, option);
            }
        }
        if (pairsWritten != nullptr) {
            *pairsWritten = pairCount;
        }
        if (result != nullptr) {
            *result = 0;
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE EnumOptions(const DEVMODEW*, DWORD, PCSTR, PCSTR** options_, DWORD* count) override
    {
        *options_ = nullptr;
        *count = 0;
        return E_NOTIMPL;
    }

    // The features asked for, in order, by calls of `kind`.
    std::vector<std::string> Features(char kind) const
    {
        std::vector<std::string> out;
        for (const Call& call : calls) {
            if (call.kind == kind) {
                out.push_back(call.feature);
            }
        }
        return out;
    }

private:
    // Texts handed out stay valid until the next call that changes options; then they are
    // overwritten, so that a caller still reading one shows.
    const char* Keep(const std::string& text)
    {
        kept_.push_back(text);
        return kept_.back().c_str();
    }
    void InvalidateTexts()
    {
        for (std::string& text : kept_) {
            text.assign(text.size(), '#');
        }
    }
    std::deque<std::string> kept_;
};

// The table row's handler on `context`.
inline BOOL RunRow(FeatureId id, const FeatureCopyContext& context) { return FeatureTable[id].copyHandler(&context); }

// Source and destination DEVMODEs with a context over them.
struct CopyFixture {
    DevmodeImage source;
    DevmodeImage dest;
    FakeCoreHelper helper;

    FeatureCopyContext Context(WORD mode = 0, bool withHelper = true)
    {
        return {&source.dm, &source.pdm, &dest.dm, &dest.pdm, withHelper ? &helper : nullptr, mode};
    }

    // The same context kept in the fixture, for calls that take its address.
    const FeatureCopyContext* At(WORD mode = 0, bool withHelper = true)
    {
        kept = Context(mode, withHelper);
        return &kept;
    }

private:
    FeatureCopyContext kept{};
};

}  // namespace feature_copy_test
