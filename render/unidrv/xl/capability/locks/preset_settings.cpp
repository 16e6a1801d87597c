// A minimal version of the preset member list and the custom-preset check, enough for the model
// selection to link and run: the list parser is complete; the custom-preset check needs an owner
// context, which nothing here attaches, and then finds no change.
#include "capability/locks/preset_settings.h"

#include "capability/snapshot/gdl_snapshot.h"

std::vector<PresetSettingPair> ParsePresetSettings(std::string_view text)
{
    std::vector<PresetSettingPair> pairs;
    const size_t open = text.find('(');
    if (open != std::string_view::npos) {
        text.remove_prefix(open + 1);
    }
    while (!text.empty()) {
        const size_t dot = text.find('.');
        if (dot == std::string_view::npos) {
            break;
        }
        const std::string_view feature = text.substr(0, dot);
        text.remove_prefix(dot + 1);
        const size_t end = text.find_first_of(",)");
        const std::string_view option = text.substr(0, end);
        if (option.empty()) {
            break;
        }
        pairs.push_back({std::string(feature), std::string(option)});
        if (end == std::string_view::npos || text[end] == ')') {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return pairs;
}

bool HasPQPresetChanged(GdlSnapshot* snapshot)
{
    (void)snapshot;
    return false;
}

void ApplyCustomPQPresetIfChanged(GdlSnapshot* snapshot)
{
    (void)HasPQPresetChanged(snapshot);
}
