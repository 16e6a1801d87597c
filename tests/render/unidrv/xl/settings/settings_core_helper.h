// An in-memory core helper for the settings-document tests: selected options per feature, answers
// forced per feature, option lists, and a record of every selection. Option texts are handed out
// as fresh copies that only the context's FreeOptionText gives back, so a text that is never
// freed shows up in outstandingTexts (and as a leak).
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "capability/snapshot/core_helper_context.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "win/printcore.h"

// A declaration is enough here, since the context only stores and returns a pointer to the list.
struct PrinterFormList;

namespace settingstest {

// GetOption reads the selected map and SetOptions writes it, so code under test sees its own
// earlier selections. The two maps of forced answers change only the returned code, not the
// outputs.
class TestCoreHelper final : public IPrintCoreHelper {
public:
    std::map<std::string, std::string> selected;
    // Features whose GetOption answers this code instead (with the selected text, if any).
    std::map<std::string, HRESULT> getOptionAnswer;
    std::map<std::string, std::vector<std::string>> optionLists;
    // Features whose EnumOptions answers this code instead.
    std::map<std::string, HRESULT> enumOptionsAnswer;
    // Pairs accepted by SetOptions in call order, repeats included, whereas selected keeps only
    // the last option of a feature.
    std::vector<std::pair<std::string, std::string>> selections;
    // Features passed to GetOption in call order, including those it fails for; the other methods
    // add nothing here.
    std::vector<std::string> asked;
    // Ordered by address and not by text, so two copies of the same option text count as two.
    std::set<const char*> outstandingTexts;
    // As the driver does: SetOptions takes only options that optionLists names for the feature.
    bool refuseUnlistedOptions = false;

    // Copies still outstanding are released here, so a test that wants to notice them has to look
    // at outstandingTexts before the helper is destroyed.
    ~TestCoreHelper()
    {
        for (const char* text : outstandingTexts) {
            delete[] text;
        }
    }

    void Free(PCSTR text)
    {
        // The text is deleted only if it was still outstanding; a pointer from elsewhere, or one
        // given back a second time, is ignored.
        if (text != nullptr && outstandingTexts.erase(text) != 0) {
            delete[] text;
        }
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = IsEqualIID(riid, IID_IUnknown) ? this : nullptr;
        return *object != nullptr ? S_OK : E_NOINTERFACE;
    }
    // Fixed counts: the object belongs to the test that declares it, and Release does not destroy
    // it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetOption(const DEVMODEW*, DWORD, PCSTR feature, PCSTR* option) override
    {
        *option = nullptr;
        asked.push_back(feature != nullptr ? feature : "");
        const auto text = selected.find(feature);
        if (text != selected.end()) {
            char* copy = new char[text->second.size() + 1];
            std::memcpy(copy, text->second.c_str(), text->second.size() + 1);
            outstandingTexts.insert(copy);
            *option = copy;
        }
        // The forced code is applied after the text was handed out. With "On" selected and E_FAIL
        // forced, the caller gets the failure and also a copy that it has to free.
        const auto forced = getOptionAnswer.find(feature);
        if (forced != getOptionAnswer.end()) {
            return forced->second;
        }
        return text != selected.end() ? S_OK : E_FAIL;
    }

    HRESULT STDMETHODCALLTYPE SetOptions(DEVMODEW*, DWORD, BOOL, const PRINT_FEATURE_OPTION* pairs, DWORD pairCount,
                                         DWORD* pairsWritten, DWORD* result) override
    {
        DWORD taken = 0;
        for (DWORD i = 0; i < pairCount; ++i) {
            // With refusal switched on, a feature that has no entry in optionLists has all its
            // pairs skipped.
            if (refuseUnlistedOptions && !Lists(pairs[i].pszFeature, pairs[i].pszOption)) {
                continue;
            }
            selections.emplace_back(pairs[i].pszFeature, pairs[i].pszOption);
            selected[pairs[i].pszFeature] = pairs[i].pszOption;
            ++taken;
        }
        if (pairsWritten != nullptr) {
            *pairsWritten = taken;
        }
        if (result != nullptr) {
            *result = 0;
        }
        // Skipped pairs do not turn into an error: three pairs with one unlisted return S_OK and a
        // written count of 2, so only the count shows the refusal.
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE EnumOptions(const DEVMODEW*, DWORD, PCSTR feature, PCSTR** options,
                                          DWORD* optionCount) override
    {
        *options = nullptr;
        *optionCount = 0;
        const auto list = optionLists.find(feature);
        if (list != optionLists.end()) {
            // One buffer serves all calls, so the array returned earlier is no longer valid once
            // another feature's list is fetched. Its strings belong to optionLists and must not be
            // changed while a caller uses them.
            pointers_.clear();
            for (const std::string& option : list->second) {
                pointers_.push_back(option.c_str());
            }
            *options = pointers_.data();
            *optionCount = static_cast<DWORD>(pointers_.size());
        }
        // As in GetOption, a forced code comes along with whatever list was found, so a failure
        // can arrive with filled outputs.
        const auto forced = enumOptionsAnswer.find(feature);
        if (forced != enumOptionsAnswer.end()) {
            return forced->second;
        }
        return list != optionLists.end() ? S_OK : E_FAIL;
    }

private:
    // Exact, case-sensitive match; a feature without a list contains no option.
    bool Lists(const std::string& feature, const std::string& option) const
    {
        const auto list = optionLists.find(feature);
        return list != optionLists.end() &&
               std::find(list->second.begin(), list->second.end(), option) != list->second.end();
    }

    std::vector<PCSTR> pointers_;
};

// A snapshot that has exactly the options a test gives it.
class OptionSnapshot final : public GdlSnapshot {
public:
    std::set<std::pair<std::string, std::string>> options;

    HRESULT OptionExists(const char* feature, const char* option, ULONG_PTR) override
    {
        return feature != nullptr && option != nullptr && options.count({feature, option}) != 0 ? S_OK : E_FAIL;
    }
    // A feature exists when it has an option.
    HRESULT FeatureExists(const char* feature) override
    {
        // The set is ordered by feature and option together, so the scan looks for a pair with
        // this feature. A null feature matches none.
        for (const auto& entry : options) {
            if (feature != nullptr && entry.first == feature) {
                return S_OK;
            }
        }
        return E_FAIL;
    }
};

// Holds plain pointers to a helper and a snapshot owned by the test, which must outlive it.
// Without a helper, freeing texts and copying selections do nothing.
class TestCoreHelperContext final : public CoreHelperContext {
public:
    TestCoreHelper* helper = nullptr;
    GdlSnapshot* snapshot = nullptr;

    bool BypassSnapshotCache() override { return false; }
    GdlTree* GetSharedTree() override { return nullptr; }
    HRESULT BuildSharedTree(std::u16string_view) override { return E_NOTIMPL; }
    IPrintCoreHelper* GetCoreHelper() override { return helper; }
    void FreeOptionText(PCSTR text) override
    {
        if (helper != nullptr) {
            helper->Free(text);
        }
    }
    GdlSnapshot* GetGdlSnapshot() override { return snapshot; }
    const PrinterFormList* GetPrinterFormList() override { return forms; }
    bool IsCustomScalingInUse() override { return customScaling; }
    HRESULT GetPostScriptMemory(DWORD* kilobytes) override
    {
        *kilobytes = postScriptMemory;
        // Zero stands for an unknown amount: it is still written to the output, but the call
        // fails.
        return postScriptMemory != 0 ? S_OK : E_FAIL;
    }
    HRESULT SetPostScriptMemory(DWORD kilobytes) override
    {
        // Zero is refused before the store, so the previous amount stays in place.
        if (kilobytes == 0) {
            return E_INVALIDARG;
        }
        postScriptMemory = kilobytes;
        return S_OK;
    }
    HRESULT BeginSelectionCopy() override
    {
        // Keeps a single copy, so a second begin before the end replaces the first saved state.
        if (helper != nullptr) {
            savedSelections = helper->selected;
        }
        return S_OK;
    }
    void EndSelectionCopy(bool keep) override
    {
        // Restores what the matching begin saved, so the begin has to come first. Only the
        // selected map goes back; the helper's selections record still shows the pairs that were
        // tried.
        if (helper != nullptr && !keep) {
            helper->selected = savedSelections;
        }
    }

    const PrinterFormList* forms = nullptr;
    bool customScaling = false;
    DWORD postScriptMemory = 0;
    std::map<std::string, std::string> savedSelections;
};

}  // namespace settingstest
