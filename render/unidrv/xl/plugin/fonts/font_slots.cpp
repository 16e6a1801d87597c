/*
 * Keeps track of which fonts the device has been sent, one slot for each font number. A font
 * starts as a ring of one slot; further blocks of 224 glyphs get slots of their own, linked
 * through chainNext and sharing one copy of the font data. Table, font counter and current font
 * all live in XlPdev. Adding a slot can move the table, so references to slots must be taken again
 * from their index afterwards.
 */
#include "plugin/fonts/font_slots.h"

#include <cstring>

#include "plugin/fonts/truetype_font_data.h"
#include "plugin/device/xl_pdev.h"

namespace {

constexpr DWORD kSimulationBits = FO_SIM_BOLD | FO_SIM_ITALIC;

// nextFontId holds the number given out last and is raised before use, so the test still lets
// 0xFFFE be given out, but nothing above it.
bool FontIdsLeft(const XlPdev& pdev) { return pdev.nextFontId < kLastFontId; }

// The index-th slot along the ring walk is bounded by the used slots, so a damaged ring cannot
// keep a walk going.
WORD RingLimit(const XlPdev& pdev) { return pdev.fontTable != nullptr ? pdev.fontTable->usedSlots : 0; }

}  // namespace

FontSlot* FontSlotAt(XlPdev& pdev, WORD index)
{
    if (pdev.fontTable == nullptr || index >= pdev.fontTable->usedSlots) {
        return nullptr;
    }
    return &FontSlots(pdev.fontTable)[index];
}

WORD FindFontSlot(XlPdev& pdev, FONTOBJ* pfo, FontDownloadKind kind, bool dbcs)
{
    if (pdev.fontTable == nullptr || pfo == nullptr) {
        return kNoFontSlot;
    }
    const FontSlot* slots = FontSlots(pdev.fontTable);
    for (WORD i = 0; i < pdev.fontTable->usedSlots; ++i) {
        const FontSlot& slot = slots[i];
        const bool bitmap = (slot.fontFlags & kFontFlagBitmap) != 0;
        // A bitmap and an outline download of the same font are separate fonts on the device, so a
        // slot of the other kind never matches, even with an equal iUniq.
        if (bitmap != (kind == FontDownloadKind::Bitmap)) {
            continue;
        }
        if (slot.fontUniq == pfo->iUniq) {
            return i;
        }
        if (kind == FontDownloadKind::TrueType && slot.ttUniq == pfo->iTTUniq &&
            (dbcs || (slot.fontFlags & kSimulationBits) == (pfo->flFontType & kSimulationBits))) {
            return i;
        }
    }
    return kNoFontSlot;
}

WORD AllocFontSlot(XlPdev& pdev)
{
    if (pdev.fontTable == nullptr) {
        pdev.fontTable = CreateFontSlotTable(kFontSlotStep);
        if (pdev.fontTable == nullptr) {
            return kNoFontSlot;
        }
    }
    FontSlotTable* table = pdev.fontTable;
    if (table->freeSlots == 0) {
        // Computed in 32 bits so that the sum cannot wrap before the test. A full table of 10
        // slots becomes one of 20, with 10 used and 10 free.
        const DWORD capacity = DWORD{table->usedSlots} + kFontSlotStep;
        if (capacity >= kNoFontSlot) {
            return kNoFontSlot;
        }
        FontSlotTable* grown = CreateFontSlotTable(static_cast<WORD>(capacity));
        if (grown == nullptr) {
            return kNoFontSlot;
        }
        std::memcpy(static_cast<void*>(FontSlots(grown)), FontSlots(table), sizeof(FontSlot) * table->usedSlots);
        grown->usedSlots = table->usedSlots;
        grown->freeSlots = kFontSlotStep;
        // Only the old block goes. The fontData pointers were copied into the new table, which now
        // owns what they point to, so it must not be freed here.
        table->~FontSlotTable();
        delete[] reinterpret_cast<BYTE*>(table);
        pdev.fontTable = table = grown;
    }
    const WORD index = table->usedSlots;
    std::memset(static_cast<void*>(&FontSlots(table)[index]), 0, sizeof(FontSlot));
    ++table->usedSlots;
    --table->freeSlots;
    return index;
}

WORD CreateFontSlot(XlPdev& pdev, FONTOBJ* pfo, FontDownloadKind kind, bool dbcs)
{
    if (pfo == nullptr || !FontIdsLeft(pdev)) {
        return kNoFontSlot;
    }
    const WORD index = AllocFontSlot(pdev);
    if (index == kNoFontSlot) {
        return kNoFontSlot;
    }
    FontSlot& slot = FontSlots(pdev.fontTable)[index];
    pdev.nextFontId = static_cast<WORD>(pdev.nextFontId + 1);
    slot.fontId = pdev.nextFontId;
    // Pointing at itself makes the slot a complete ring of one, the form that the walks in
    // FindBlockFontSlot and EnsureChainFontData rely on to find their end.
    slot.chainNext = index;
    slot.fontUniq = pfo->iUniq;
    slot.ttUniq = pfo->iTTUniq;
    slot.fontFlags = (pfo->flFontType & kSimulationBits) | (kind == FontDownloadKind::Bitmap ? kFontFlagBitmap : 0);
    slot.isDbcs = dbcs ? 1 : 0;
    return index;
}

WORD AddChainedFontSlot(XlPdev& pdev, WORD from)
{
    if (FontSlotAt(pdev, from) == nullptr || !FontIdsLeft(pdev)) {
        return kNoFontSlot;
    }
    const WORD index = AllocFontSlot(pdev);
    if (index == kNoFontSlot) {
        return kNoFontSlot;
    }
    // Taken only after AllocFontSlot, which may have moved the table.
    FontSlot* slots = FontSlots(pdev.fontTable);
    FontSlot& origin = slots[from];
    FontSlot& slot = slots[index];
    // The new slot is a font of its own to the printer, so its header is still to be sent; its
    // sent maps and lastUsedPage stay zero from AllocFontSlot.
    slot.flags = static_cast<BYTE>(origin.flags & ~kFontHeaderSent);
    slot.fontData = origin.fontData;
    slot.fontUniq = origin.fontUniq;
    slot.ttUniq = origin.ttUniq;
    slot.fontFlags = origin.fontFlags;
    slot.isDbcs = origin.isDbcs;
    slot.chainNext = origin.chainNext;
    origin.chainNext = index;
    pdev.nextFontId = static_cast<WORD>(pdev.nextFontId + 1);
    slot.fontId = pdev.nextFontId;
    return index;
}

// Walks the ring from `first` until a slot carries the block or the next link leads back to
// `first`. With slots A (block 1) and B (block 2), asking for block 3 stops at B, adds C and
// leaves the ring as A, B, C, A.
WORD FindBlockFontSlot(XlPdev& pdev, WORD first, WORD block)
{
    if (FontSlotAt(pdev, first) == nullptr) {
        return kNoFontSlot;
    }
    WORD current = first;
    for (WORD steps = 0; steps < RingLimit(pdev); ++steps) {
        FontSlot& slot = FontSlots(pdev.fontTable)[current];
        if (slot.subFont == block) {
            return current;
        }
        const WORD next = slot.chainNext;
        if (next == first) {
            if (slot.subFont == 0) {
                slot.subFont = block;
                return current;
            }
            const WORD added = AddChainedFontSlot(pdev, current);
            if (added != kNoFontSlot) {
                // `slot` may refer to the old table by now, so the new slot is reached through
                // pdev.fontTable again.
                FontSlots(pdev.fontTable)[added].subFont = block;
            }
            return added;
        }
        if (FontSlotAt(pdev, next) == nullptr) {
            return kNoFontSlot;
        }
        current = next;
    }
    return kNoFontSlot;
}

void* EnsureChainFontData(XlPdev& pdev, WORD index, FONTOBJ* pfo)
{
    FontSlot* slot = FontSlotAt(pdev, index);
    if (slot == nullptr) {
        return nullptr;
    }
    void* copy = CopyTrueTypeFontData(*slot, pfo);
    if (copy == nullptr) {
        return nullptr;
    }
    // Starts after the slot itself and ends on returning to it. Members that already hold data
    // keep it; the others share the pointer, which FreeFontTable allows for by clearing duplicates
    // before it frees a block.
    WORD current = slot->chainNext;
    for (WORD steps = 0; steps < RingLimit(pdev) && current != index; ++steps) {
        FontSlot* member = FontSlotAt(pdev, current);
        if (member == nullptr) {
            break;
        }
        if (member->fontData == nullptr) {
            member->fontData = copy;
        }
        current = member->chainNext;
    }
    return copy;
}

bool FontHeaderIsCurrent(XlPdev& pdev, FontSlot& slot)
{
    if (slot.lastUsedPage == 0) {
        slot.flags = static_cast<BYTE>(slot.flags & ~kFontHeaderSent);
    }
    if ((slot.flags & kFontHeaderSent) != 0 && slot.fontId == pdev.currentFontId) {
        slot.lastUsedPage = FontUsePage(pdev);
        return true;
    }
    return false;
}

// Page 65537 is recorded as 1, while page 65536, whose low bits are 0, becomes 0xFFFF so that
// FontHeaderIsCurrent does not take the slot for unused.
WORD FontUsePage(const XlPdev& pdev)
{
    const WORD page = static_cast<WORD>(pdev.pageNumber);
    return page != 0 ? page : 0xFFFF;
}
