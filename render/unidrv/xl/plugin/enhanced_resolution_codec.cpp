/*
 * Translates between a numeric field and its option keyword through one table whose index is the
 * value, and turns to the model's default when the snapshot has the feature but not the option.
 * Both directions share that availability check, and a null snapshot switches it off.
 */
#include "plugin/enhanced_resolution_codec.h"

#include <cstring>

#include "capability/gdl_snapshot.h"
#include "settings/private_devmode.h"

namespace {

constexpr const char* kFeature = "JobEnhancedPageResolution";
// Index = field value.
constexpr const char* kKeywords[] = {"Qnd300dpi", "Qnd600dpi", "Qnd1200dpi", "Qnd1200IQ", "Qnd2400IQ", "Qnd4800CQ"};
constexpr std::size_t kKeywordCount = sizeof kKeywords / sizeof kKeywords[0];

void CopyBounded(char* to, const char* from)
{
    // strncpy adds no terminator when the source fills all 259 bytes, so the last byte is set
    // separately.
    std::strncpy(to, from, kOptionKeywordBufferSize - 1);
    to[kOptionKeywordBufferSize - 1] = '\0';
}

// The model has the feature but not this option of it.
bool ModelLacksOption(GdlSnapshot* snapshot, const char* keyword)
{
    return snapshot != nullptr && snapshot->FeatureExists(kFeature) == S_OK &&
           snapshot->OptionExists(kFeature, keyword, 0) != S_OK;
}

}  // namespace

void GetJobEnhancedPageResolutionKeyword(char* buffer, const PrivateDevmode* pdm, GdlSnapshot* snapshot)
{
    if (pdm == nullptr || buffer == nullptr) {
        return;
    }
    char local[kOptionKeywordBufferSize] = {};
    const DWORD value = pdm->JobEnhancedPageResolution;
    // Value 2 gives "Qnd1200dpi"; value 6 is past the last index, 5, and takes entry 0.
    CopyBounded(local, value < kKeywordCount ? kKeywords[value] : kKeywords[0]);
    if (ModelLacksOption(snapshot, local)) {
        snapshot->GetDefaultOption(kFeature, local, sizeof local);
        local[sizeof local - 1] = '\0';
    }
    CopyBounded(buffer, local);
}

void SetJobEnhancedPageResolutionFromKeyword(const char* keyword, PrivateDevmode* pdm, GdlSnapshot* snapshot)
{
    if (pdm == nullptr || keyword == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < kKeywordCount; ++i) {
        if (std::strcmp(keyword, kKeywords[i]) == 0) {
            pdm->JobEnhancedPageResolution = static_cast<DWORD>(i);
            break;
        }
    }
    if (ModelLacksOption(snapshot, keyword)) {
        char fallback[kOptionKeywordBufferSize] = {};
        snapshot->GetDefaultOption(kFeature, fallback, sizeof fallback);
        fallback[sizeof fallback - 1] = '\0';
        // The null snapshot ends the recursion after one level. A default that is not in the table
        // leaves the field as the loop above left it.
        SetJobEnhancedPageResolutionFromKeyword(fallback, pdm, nullptr);
    }
}
