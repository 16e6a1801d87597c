// The lock rules of the current print-quality preset, shared by both layers' operations.
#pragma once

#include "capability/locks/disable_in_ui.h"
#include "win/types.h"

class GdlSnapshotBase;

// The first non-zero lock state among the members of the owner's current preset (for "PQCUSTOM",
// of the default preset); 0 when none or without an owner. A member list, or a default preset
// keyword, that cannot be read whole counts as locked globally.
LONG CurrentPresetLockState(GdlSnapshotBase& snapshot);

// Disables every member of the owner's current preset.
void DisableCurrentPresetMembers(GdlSnapshotBase& snapshot, DisableTarget target);
