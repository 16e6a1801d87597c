// A capability model for the device and callback tests: the features, options and other-envelope
// and custom-paper values that a test gives it.
#pragma once

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "capability/snapshot/gdl_snapshot.h"

namespace xltest {

// Answers capability queries from containers and numbers that a test fills directly, in place of a
// parsed model. Each query looks at its own container alone: an option does not make its feature
// exist, and a default need not be among the options. What a test leaves out is reported as a
// failure, S_FALSE or 0.
class TestSnapshot final : public GdlSnapshot {
public:
    std::set<std::string> features;
    std::set<std::pair<std::string, std::string>> options;
    std::map<std::string, std::string> defaultOptions;
    LONG otherEnvMaxWidth = 0;
    LONG otherEnvMaxHeight = 0;
    LONG otherEnvFeedType = 0;
    LONG customPaperUnits = 0;
    // SyncEnhancedResolution: resolution keyword -> enhanced keyword it forces.
    std::map<std::string, std::string> enhancedForResolution;

    HRESULT FeatureExists(const char* feature) override
    {
        return feature != nullptr && features.count(feature) != 0 ? S_OK : E_FAIL;
    }
    HRESULT OptionExists(const char* feature, const char* option, ULONG_PTR) override
    {
        // The last argument is ignored, so an option counts as present whatever value is passed
        // there.
        return feature != nullptr && option != nullptr && options.count({feature, option}) != 0 ? S_OK : E_FAIL;
    }
    HRESULT GetDefaultOption(const char* feature, char* buffer, DWORD bufferSize) override
    {
        auto it = defaultOptions.find(feature);
        // The size must exceed the text length because the terminating null is copied too:
        // "Qnd600dpi" has 9 characters and needs 10 bytes.
        if (it == defaultOptions.end() || bufferSize <= it->second.size()) {
            return E_FAIL;
        }
        std::memcpy(buffer, it->second.c_str(), it->second.size() + 1);
        return S_OK;
    }
    HRESULT SyncEnhancedResolution(const char* resolution, char* enhanced, DWORD enhancedSize,
                                   BOOLEAN* changed) override
    {
        auto it = enhancedForResolution.find(resolution);
        // A keyword without an entry, or a buffer too small for it, gives S_FALSE and leaves both
        // outputs as they were.
        if (it == enhancedForResolution.end() || enhancedSize <= it->second.size()) {
            return S_FALSE;
        }
        std::memcpy(enhanced, it->second.c_str(), it->second.size() + 1);
        *changed = 1;
        return S_OK;
    }
    LONG GetOtherEnvMaxWidth() override { return otherEnvMaxWidth; }
    LONG GetOtherEnvMaxHeight() override { return otherEnvMaxHeight; }
    LONG GetOtherEnvFeedType() override { return otherEnvFeedType; }
    LONG GetCustomPaperUnits() override { return customPaperUnits; }
};

}  // namespace xltest
