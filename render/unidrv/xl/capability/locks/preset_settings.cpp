#include "capability/locks/preset_settings.h"

#include <algorithm>
#include <optional>
#include <string>

#include "capability/locks/owner_option.h"
#include "capability/locks/preset_members.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "settings/devmode/feature_lock_state.h"

namespace {

// Any white space separates, as a blank does: a list may be broken over lines or hold tabs.
constexpr std::string_view kSettingsDelimiters = " \t\n\r\v\f(.,)";

}  // namespace

std::vector<PresetSettingPair> ParsePresetSettings(std::string_view text)
{
    // The list normally follows the preset's name; when there is no "(" the first word is taken
    // for that name.
    bool skipName = true;
    const size_t open = text.find('(');
    if (open != std::string_view::npos) {
        text.remove_prefix(open + 1);
        skipName = false;
    }
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size()) {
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
    if (snapshot == nullptr) {
        return false;
    }
    const std::optional<std::string> preset = GetOwnerOption(snapshot->ownerContext, kPresetFeature);
    if (!preset) {
        return false;
    }
    // A list that cannot be read gives nothing to compare, and nothing is switched on a guess.
    const PresetMembers members = ReadPresetMembers(*snapshot, preset->c_str());
    for (const PresetSettingPair& member : members.pairs) {
        const std::optional<std::string> current = GetOwnerOption(snapshot->ownerContext, member.feature.c_str());
        if (current && *current != member.option) {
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
    // A locked preset with free members stays as the administrator chose it.
    if (membersLock == 0 && presetLock != LockState::Unlocked) {
        return;
    }
    SetOwnerOption(snapshot->ownerContext, kPresetFeature, kCustomPreset);
}

PresetSelection ReadPresetSelection(GdlSnapshot* snapshot)
{
    PresetSelection selection;
    if (snapshot == nullptr) {
        return selection;
    }
    const std::optional<std::string> preset = GetOwnerOption(snapshot->ownerContext, kPresetFeature);
    selection.emplace_back(kPresetFeature, preset);
    if (preset) {
        for (const PresetSettingPair& member : ReadPresetMembers(*snapshot, preset->c_str()).pairs) {
            selection.emplace_back(member.feature, GetOwnerOption(snapshot->ownerContext, member.feature.c_str()));
        }
    }
    return selection;
}

bool HasPresetSelectionMoved(GdlSnapshot* snapshot, const PresetSelection& before)
{
    if (snapshot == nullptr) {
        return false;
    }
    return std::any_of(before.begin(), before.end(), [&](const auto& feature) {
        return GetOwnerOption(snapshot->ownerContext, feature.first.c_str()) != feature.second;
    });
}
