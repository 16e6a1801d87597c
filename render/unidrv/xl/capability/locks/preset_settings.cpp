#include "capability/locks/preset_settings.h"

#include <algorithm>
#include <string>

#include "capability/snapshot/core_helper_context.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "settings/devmode/feature_lock_state.h"
#include "win/printcore.h"

namespace {

constexpr const char* kPresetFeature = "JobPQPresets";
constexpr const char* kCustomPreset = "PQCUSTOM";
constexpr FeatureId kPresetFeatureId = 118;
constexpr DWORD kSettingsBufferBytes = 500;
constexpr std::string_view kSettingsDelimiters = " (.,)";

// The owner's selected option of the feature; false when there is none to read.
bool OwnerOption(CoreHelperContext* owner, const char* feature, std::string& option)
{
    IPrintCoreHelper* helper = owner != nullptr ? owner->GetCoreHelper() : nullptr;
    if (helper == nullptr) {
        return false;
    }
    PCSTR text = nullptr;
    const HRESULT result = helper->GetOption(nullptr, 0, feature, &text);
    const bool found = result == S_OK && text != nullptr;
    if (found) {
        option = text;
    }
    owner->FreeOptionText(text);
    return found;
}

}  // namespace

std::vector<PresetSettingPair> ParsePresetSettings(std::string_view text)
{
    bool skipName = true;
    const size_t open = text.find('(');
    if (open != std::string_view::npos) {
        text.remove_prefix(open + 1);
        skipName = false;
    }
    std::vector<std::string_view> words;
    for (size_t at = 0; at < text.size();) {
        const size_t start = text.find_first_not_of(kSettingsDelimiters, at);
        if (start == std::string_view::npos) {
            break;
        }
        const size_t end = std::min(text.find_first_of(kSettingsDelimiters, start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    std::vector<PresetSettingPair> pairs;
    for (size_t i = skipName && !words.empty() ? 1 : 0; i + 1 < words.size(); i += 2) {
        pairs.push_back({std::string(words[i]), std::string(words[i + 1])});
    }
    return pairs;
}

bool HasPQPresetChanged(GdlSnapshot* snapshot)
{
    std::string preset;
    if (snapshot == nullptr || !OwnerOption(snapshot->ownerContext, kPresetFeature, preset)) {
        return false;
    }
    BYTE buffer[kSettingsBufferBytes] = {};
    BYTE* target = buffer;
    DWORD size = sizeof(buffer);
    DWORD dataType = 0;
    if (snapshot->GetOptionAttribute(kPresetFeature, preset.c_str(), "Settings", &dataType, &target, &size) != S_OK) {
        return false;
    }
    buffer[sizeof(buffer) - 1] = 0;
    for (const PresetSettingPair& member : ParsePresetSettings(reinterpret_cast<const char*>(buffer))) {
        std::string current;
        if (OwnerOption(snapshot->ownerContext, member.feature.c_str(), current) && current != member.option) {
            return true;
        }
    }
    return false;
}

void ApplyCustomPQPresetIfChanged(GdlSnapshot* snapshot)
{
    if (snapshot == nullptr || !HasPQPresetChanged(snapshot)) {
        return;
    }
    const LONG membersLock = snapshot->GetPresetLockState();
    const LockState presetLock = GetFeatureLockState(snapshot->lockSource, kPresetFeatureId);
    if (membersLock == 0 && presetLock != LockState::Unlocked) {
        return;
    }
    IPrintCoreHelper* helper = snapshot->ownerContext->GetCoreHelper();
    const PRINT_FEATURE_OPTION pair = {kPresetFeature, kCustomPreset};
    DWORD written = 0;
    DWORD detail = 0;
    helper->SetOptions(nullptr, 0, TRUE, &pair, 1, &written, &detail);
}
