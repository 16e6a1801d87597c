// The table of PCL XL fonts downloaded on one device (XlPdev::fontTable): a small header and the
// slots after it.
#pragma once

#include <cstddef>

#include "win/types.h"

struct XlPdev;

// One PCL XL font sent on the device.
struct FontSlot {
    DWORD bytesSent;
    WORD lastUsedPage;       // 0: not sent since the table was made
    WORD fontId;             // the font is named "QND-WM" and this number in decimal
    WORD dbcsSent[4096];     // 65,536 bits: DBCS characters already sent
    BYTE flags;              // bit 0: the font header has been sent
    void* fontData;          // owned, allocated with std::malloc; shared by every slot of one chain
    WORD codeSent[16];       // 256 bits: character codes already sent
    WORD chainNext;          // slot index of the next slot of the font's ring
    WORD subFont;            // block of 224 glyphs, counted from 1; 0 = not yet assigned
    DWORD fontUniq;
    ULONGLONG ttUniq;
    DWORD fontFlags;
    WORD componentsSent[4096];
    BYTE isDbcs;
};

// The header; freeSlots + usedSlots slots follow it in the same allocation, a block of BYTEs made
// with new[] (operator new[] aligns it for any fundamental type).
struct alignas(alignof(FontSlot)) FontSlotTable {
    WORD freeSlots;
    WORD usedSlots;
};

// Room that a new table has, and by which a full one grows.
inline constexpr WORD kFontSlotStep = 10;

inline FontSlot* FontSlots(FontSlotTable* table) { return reinterpret_cast<FontSlot*>(table + 1); }

// A zeroed table with slotCount free slots and none used; null when it cannot be allocated.
FontSlotTable* CreateFontSlotTable(WORD slotCount = kFontSlotStep);

// Frees the font data of the used slots (each block once, however many slots share it) and the
// device's table, and clears the link. A record without a table is left alone.
void FreeFontTable(XlPdev& pdev);
