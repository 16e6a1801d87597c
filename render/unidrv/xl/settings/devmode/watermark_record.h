// One watermark of the private DEVMODE part. The same 804 bytes are the stored value of the
// watermark registry and printer-data values, so the layout is fixed.
#pragma once

#include <cstddef>
#include <type_traits>

#include "win/types.h"

struct WatermarkRecord {
    WCHAR name[65];
    WCHAR text[257];
    WORD angle;  // degrees, 0..359
    BYTE pad646[2];
    DWORD color;  // RGB, at most 0xFFFFFF
    WCHAR faceName[64];
    DWORD size;        // 1..999
    BYTE value784;     // 0..3
    BYTE flags785;     // bits 0x07 only
    BYTE shade;        // percent, 0..100
    BYTE value787;     // 0..4; the defaults leave it as it is
    BYTE value788;     // 0..2; the defaults leave it as it is
    BYTE flag789;      // 0/1
    BYTE pad790[2];
    DWORD value792;
    DWORD value796;
    BYTE value800;
    BYTE value801;  // 0..2
    BYTE pad802[2];
};

static_assert(std::is_standard_layout_v<WatermarkRecord> && std::is_trivially_copyable_v<WatermarkRecord>);
static_assert(offsetof(WatermarkRecord, name) == 0);
static_assert(offsetof(WatermarkRecord, text) == 130);
static_assert(offsetof(WatermarkRecord, angle) == 644);
static_assert(offsetof(WatermarkRecord, pad646) == 646);
static_assert(offsetof(WatermarkRecord, color) == 648);
static_assert(offsetof(WatermarkRecord, faceName) == 652);
static_assert(offsetof(WatermarkRecord, size) == 780);
static_assert(offsetof(WatermarkRecord, value784) == 784);
static_assert(offsetof(WatermarkRecord, flags785) == 785);
static_assert(offsetof(WatermarkRecord, shade) == 786);
static_assert(offsetof(WatermarkRecord, value787) == 787);
static_assert(offsetof(WatermarkRecord, value788) == 788);
static_assert(offsetof(WatermarkRecord, flag789) == 789);
static_assert(offsetof(WatermarkRecord, pad790) == 790);
static_assert(offsetof(WatermarkRecord, value792) == 792);
static_assert(offsetof(WatermarkRecord, value796) == 796);
static_assert(offsetof(WatermarkRecord, value800) == 800);
static_assert(offsetof(WatermarkRecord, value801) == 801);
static_assert(offsetof(WatermarkRecord, pad802) == 802);
static_assert(sizeof(WatermarkRecord) == 804);
static_assert(alignof(WatermarkRecord) == 4);

// Writes the record defaults (bytes 787 and 788 and the pad bytes are left alone). Null: nothing.
void SetDefaultWatermark(WatermarkRecord* record);

// Brings every field into its range; FALSE only for a null record.
BOOL ValidateWatermark(WatermarkRecord* record);
