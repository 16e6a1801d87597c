// The members of the current print-quality preset: their lock state and their disabling, in both
// layers, and the FeatureId of a member keyword.
#include <cstring>
#include <optional>
#include <string>

#include "capability/locks/owner_option.h"
#include "capability/locks/preset_locks.h"
#include "capability/locks/preset_members.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "capability/document_layer/snapshot_document_query.h"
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

// Default preset keywords of up to 499 bytes are read; one byte more in the buffer tells a
// longer keyword, which the layers cut to fit without saying so, from one that fits.
constexpr DWORD kLongestDefaultOption = 499;
constexpr LONG kUnreadableMembersLock = static_cast<LONG>(LockState::Global);

// The preset option whose members count: the current one, or for the custom preset (whose
// members are whatever the user chose) the default preset when asked.
struct PresetOption {
    bool readable = true;  // false: there is a preset whose keyword could not be read whole
    std::optional<std::string> keyword;
};

PresetOption CurrentPresetOption(GdlSnapshotBase& snapshot, bool customTakesDefault)
{
    PresetOption preset;
    preset.keyword = GetOwnerOption(snapshot.ownerContext, kPresetFeature);
    if (!preset.keyword || !customTakesDefault || *preset.keyword != kCustomPreset) {
        return preset;
    }
    preset.keyword.reset();
    char buffer[kLongestDefaultOption + 2] = {};
    // Cleared first: a layer may answer S_OK without writing.
    if (snapshot.GetDefaultOption(kPresetFeature, buffer, sizeof(buffer)) != S_OK) {
        return preset;
    }
    buffer[sizeof(buffer) - 1] = '\0';
    const size_t length = std::strlen(buffer);
    if (length > kLongestDefaultOption) {
        preset.readable = false;
    } else if (length != 0) {
        preset.keyword = std::string(buffer, length);
    }
    return preset;
}

}  // namespace

LONG CurrentPresetLockState(GdlSnapshotBase& snapshot)
{
    const PresetOption preset = CurrentPresetOption(snapshot, true);
    if (!preset.readable) {
        return kUnreadableMembersLock;
    }
    if (!preset.keyword) {
        return 0;
    }
    const PresetMembers members = ReadPresetMembers(snapshot, preset.keyword->c_str());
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
    const PresetOption preset = CurrentPresetOption(snapshot, false);
    if (!preset.keyword) {
        return;
    }
    const PresetMembers members = ReadPresetMembers(snapshot, preset.keyword->c_str());
    for (const PresetSettingPair& member : members.pairs) {
        // Each layer hands the list over in its own 8-bit text; the keyword is taken back the
        // same way as every document query takes it.
        const std::optional<std::u16string> feature = WidenDocumentText(member.feature.c_str());
        if (feature && !feature->empty()) {
            SetDisableInUiByNameOn(snapshot, target, feature->c_str(), TRUE);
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
