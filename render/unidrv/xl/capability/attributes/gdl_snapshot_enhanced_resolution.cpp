// Keeps the option of feature JobEnhancedPageResolution in step with the selected Resolution
// option through each enhanced option's "*BaseResolution". Only the tree layer does this work;
// the document layer leaves the caller's enhanced option as it is and says so with E_FAIL.
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/document_layer/snapshot_wide_text.h"

namespace {

constexpr const char* kEnhancedFeature = "JobEnhancedPageResolution";
constexpr char16_t kEnhancedFeatureName[] = u"JobEnhancedPageResolution";
constexpr DWORD kOptionKeywordBytes = 260;

// The caller's keyword, read no further than its buffer even when it lacks a terminator.
std::string BufferKeyword(const char* buffer, DWORD bufferSize)
{
    return std::string(buffer, strnlen(buffer, bufferSize));
}

std::u16string BaseResolutionOf(const GdlTree& tree, const std::u16string& option)
{
    return tree.FindOptionAttribute(kEnhancedFeatureName, option, u"*BaseResolution").GetValueText();
}

bool IsBasedOn(const std::u16string& base, const std::u16string& resolution)
{
    return !base.empty() && base == resolution;
}

void SetEnhanced(std::string_view keyword, char* enhanced, DWORD enhancedSize, BOOLEAN* changed)
{
    CopyTextTruncated(keyword, enhanced, enhancedSize);
    if (changed != nullptr) {
        *changed = 1;
    }
}

// The first option in document order whose base is the resolution, as UTF-8; none when no option
// is, or its keyword cannot be converted.
std::optional<std::string> FindOptionBasedOn(const GdlTree& tree, const std::u16string& resolution)
{
    for (const auto& option : tree.GetFeatureOptions(kEnhancedFeatureName).Nodes()) {
        if (IsBasedOn(option->attributes.Find(u"*BaseResolution").GetValueText(), resolution)) {
            return TreeTextToUtf8(option->name);
        }
    }
    return std::nullopt;
}

}  // namespace

HRESULT GdlSnapshotBase::SyncEnhancedResolution(const char* resolution, char* enhanced, DWORD enhancedSize,
                                                BOOLEAN* changed)
{
    (void)resolution;
    (void)enhanced;
    (void)enhancedSize;
    if (changed != nullptr) {
        *changed = 0;
    }
    return E_FAIL;
}

HRESULT GdlSnapshot::SyncEnhancedResolution(const char* resolution, char* enhanced, DWORD enhancedSize,
                                            BOOLEAN* changed)
{
    if (resolution == nullptr || enhanced == nullptr) {
        return E_FAIL;
    }
    if (tree == nullptr) {
        if (changed != nullptr) {
            *changed = 0;
        }
        return E_FAIL;
    }
    if (changed != nullptr) {
        *changed = 0;
    }
    const std::u16string wantedBase = TreeKeyword(resolution);
    const std::string current = BufferKeyword(enhanced, enhancedSize);
    const std::u16string currentBase = BaseResolutionOf(*tree, TreeKeyword(current.c_str()));

    // The resolution is itself an enhanced option: it becomes the enhanced option unless the
    // current one is already based on it.
    if (OptionExists(kEnhancedFeature, resolution, 0) == S_OK) {
        if (!IsBasedOn(currentBase, wantedBase)) {
            SetEnhanced(resolution, enhanced, enhancedSize, changed);
        }
        return S_OK;
    }
    if (IsBasedOn(currentBase, wantedBase)) {
        return S_OK;
    }
    char defaultOption[kOptionKeywordBytes] = {};
    if (GetDefaultOption(kEnhancedFeature, defaultOption, sizeof(defaultOption)) == S_OK &&
        BaseResolutionOf(*tree, TreeKeyword(defaultOption)) == wantedBase) {
        SetEnhanced(defaultOption, enhanced, enhancedSize, changed);
        return S_OK;
    }
    if (const std::optional<std::string> based = FindOptionBasedOn(*tree, wantedBase)) {
        SetEnhanced(*based, enhanced, enhancedSize, changed);
        return S_OK;
    }
    // Nothing is based on the resolution: the feature's default (or nothing) takes the place.
    if (IsWritableBufferSize(enhancedSize)) {
        GetDefaultOption(kEnhancedFeature, enhanced, enhancedSize);
    }
    if (changed != nullptr) {
        *changed = 1;
    }
    return E_FAIL;
}
