// The members of a print-quality preset as the snapshot lists them: the "*Settings" attribute of
// a "JobPQPresets" option, read whole whatever its length.
#pragma once

#include <vector>

#include "capability/locks/preset_settings.h"
#include "win/types.h"

class GdlSnapshotBase;

inline constexpr const char* kPresetFeature = "JobPQPresets";
inline constexpr const char* kCustomPreset = "PQCUSTOM";
inline constexpr LONG kPresetFeatureId = 118;

struct PresetMembers {
    // False when the option has a member list that could not be read: its members are unknown,
    // so the lock rules treat the preset as locked instead of as having none.
    bool readable = true;
    std::vector<PresetSettingPair> pairs;
};

// The member list of the preset option (none when the option or its list is absent).
PresetMembers ReadPresetMembers(GdlSnapshotBase& snapshot, const char* presetOption);
