// The members of the current print-quality preset: their lock state and their disabling, in both
// layers, and the FeatureId of a member keyword.
#include <cstring>
#include <optional>
#include <string>

#include "capability/locks/owner_option.h"
#include "capability/locks/preset_locks.h"
#include "capability/locks/preset_members.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/text/utf8_strings.h"
#include "settings/devmode/feature_lock_state.h"

namespace {

struct PresetFeatureEntry {
    const char* keyword;
    LONG featureId;
};

// The settings a preset may name, with their FeatureIds.
constexpr PresetFeatureEntry kPresetFeatureTable[] = {
    {"Resolution", 44},
    {"JobEnhanceFineLines", 40},
    {"GPDTonerDarkness", 41},
    {"ColorTonerDarknessValue", 42},
    {"MonoTonerDarknessValue", 43},
    {"JobColorSaver", 37},
    {"JobColorCorrection", 27},
    {"JobCcRgbImages", 28},
    {"JobCcRgbText", 29},
    {"JobCcRgbGraphics", 30},
    {"JobRGBCorrection", 23},
    {"JobRGBBrightness", 24},
    {"JobRGBContrast", 25},
    {"JobRGBSaturation", 26},
    {"JobRichBlack", 141},
};

constexpr DWORD kDefaultOptionBufferSize = 500;
constexpr LONG kUnreadableMembersLock = static_cast<LONG>(LockState::Global);

// The preset option whose members count: the current one, or for the custom preset (whose
// members are whatever the user chose) the default preset when asked.
std::optional<std::string> CurrentPresetOption(GdlSnapshotBase& snapshot, bool customTakesDefault)
{
    std::optional<std::string> preset = GetOwnerOption(snapshot.ownerContext, kPresetFeature);
    if (!preset || !customTakesDefault || *preset != kCustomPreset) {
        return preset;
    }
    char buffer[kDefaultOptionBufferSize] = {};
    // Cleared first: a layer may answer S_OK without writing.
    if (snapshot.GetDefaultOption(kPresetFeature, buffer, sizeof(buffer)) != S_OK) {
        return std::nullopt;
    }
    buffer[sizeof(buffer) - 1] = '\0';
    if (buffer[0] == '\0') {
        return std::nullopt;
    }
    return std::string(buffer);
}

}  // namespace

LONG CurrentPresetLockState(GdlSnapshotBase& snapshot)
{
    const std::optional<std::string> preset = CurrentPresetOption(snapshot, true);
    if (!preset) {
        return 0;
    }
    const PresetMembers members = ReadPresetMembers(snapshot, preset->c_str());
    if (!members.readable) {
        return kUnreadableMembersLock;
    }
    for (const PresetSettingPair& member : members.pairs) {
        const LONG id = snapshot.GetPresetFeatureId(member.feature.c_str());
        if (id == -1) {
            continue;
        }
        const LockState state = GetFeatureLockState(snapshot.lockSource, static_cast<FeatureId>(id));
        if (state != LockState::Unlocked) {
            return static_cast<LONG>(state);
        }
    }
    return 0;
}

void DisableCurrentPresetMembers(GdlSnapshotBase& snapshot, DisableTarget target)
{
    const std::optional<std::string> preset = CurrentPresetOption(snapshot, false);
    if (!preset) {
        return;
    }
    const PresetMembers members = ReadPresetMembers(snapshot, preset->c_str());
    for (const PresetSettingPair& member : members.pairs) {
        const std::u16string feature = Utf8ToWideString(member.feature.c_str());
        if (!feature.empty()) {
            SetDisableInUiByNameOn(snapshot, target, feature.c_str(), TRUE);
        }
    }
}

LONG GdlSnapshotBase::GetPresetLockState()
{
    return CurrentPresetLockState(*this);
}

void GdlSnapshotBase::DisablePresetFeaturesInUi()
{
    DisableCurrentPresetMembers(*this, DisableTarget::Snapshot);
}

LONG GdlSnapshotBase::GetPresetFeatureId(const char* keyword)
{
    if (keyword == nullptr) {
        return -1;
    }
    for (const PresetFeatureEntry& entry : kPresetFeatureTable) {
        if (std::strcmp(entry.keyword, keyword) == 0) {
            return entry.featureId;
        }
    }
    return -1;
}

// The tree layer reads and writes through its own operations, so the rules are the same.
LONG GdlSnapshot::GetPresetLockState()
{
    return CurrentPresetLockState(*this);
}

void GdlSnapshot::DisablePresetFeaturesInUi()
{
    DisableCurrentPresetMembers(*this, DisableTarget::Snapshot);
}
