// One overlay of the private DEVMODE part. The same 140 bytes are the stored value format of the
// printer-data key "Overlays", so the layout is fixed.
#pragma once

#include <cstddef>
#include <type_traits>

#include "win/types.h"

struct OverlayRecord {
    WCHAR name[65];  // the value name under "Overlays"; empty or "None": no overlay
    BYTE pad130[2];
    DWORD number;  // 1..32767, 0 for none
    BYTE reserved136[4];
};

static_assert(std::is_standard_layout_v<OverlayRecord> && std::is_trivially_copyable_v<OverlayRecord>);
static_assert(offsetof(OverlayRecord, name) == 0);
static_assert(offsetof(OverlayRecord, pad130) == 130);
static_assert(offsetof(OverlayRecord, number) == 132);
static_assert(offsetof(OverlayRecord, reserved136) == 136);
static_assert(sizeof(OverlayRecord) == 140);
static_assert(alignof(OverlayRecord) == 4);

// Empties the name and sets the number to 0; the reserved bytes stay. Null: nothing.
void ClearOverlayRecord(OverlayRecord* record);
