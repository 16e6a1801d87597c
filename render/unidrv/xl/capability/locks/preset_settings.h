// A print-quality preset's member list (the text of an option's "*Settings" attribute) and the
// check that the settings chosen since still match the selected preset. The lock rules of the
// snapshot and the settings document's quality elements read the list through the one parser here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GdlSnapshot;

struct PresetSettingPair {
    std::string feature;  // GPD feature keyword, UTF-8
    std::string option;   // GPD option keyword, UTF-8
};

// The feature.option pairs of a member list: an optional prefix (the preset's name), "(", pairs
// separated by ",", ")". Text up to the first "(" is skipped when there is one; a feature word
// without an option word ends the list.
std::vector<PresetSettingPair> ParsePresetSettings(std::string_view text);

// Whether a member of the selected "JobPQPresets" option now holds another option than the preset
// names (through the snapshot's owner context); false without a snapshot, owner or selection.
bool HasPQPresetChanged(GdlSnapshot* snapshot);

// Selects the custom preset "PQCUSTOM" when a member changed, unless the members are unlocked and
// the preset feature itself is locked.
void ApplyCustomPQPresetIfChanged(GdlSnapshot* snapshot);

// The selected "JobPQPresets" option and the options its members hold, feature by feature (none
// where a feature gives no option), through the snapshot's owner context.
using PresetSelection = std::vector<std::pair<std::string, std::optional<std::string>>>;
PresetSelection ReadPresetSelection(GdlSnapshot* snapshot);
// Whether a feature of `before` holds another option now.
bool HasPresetSelectionMoved(GdlSnapshot* snapshot, const PresetSelection& before);
