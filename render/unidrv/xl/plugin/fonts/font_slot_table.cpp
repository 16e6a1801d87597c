/*
 * Makes and frees the single block that holds a device's font slots. Creation zeroes it whole, so
 * the slots start with no page, no sent bits and no font data. Freeing releases the font data
 * first, because the pointers to it lie in the block itself.
 */
#include "plugin/fonts/font_slot_table.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "plugin/device/xl_pdev.h"

FontSlotTable* CreateFontSlotTable(WORD slotCount)
{
    const std::size_t bytes = sizeof(FontSlotTable) + std::size_t{slotCount} * sizeof(FontSlot);
    BYTE* memory = new (std::nothrow) BYTE[bytes];
    if (memory == nullptr) {
        return nullptr;
    }
    std::memset(memory, 0, bytes);
    auto* table = new (memory) FontSlotTable{};
    table->freeSlots = slotCount;
    table->usedSlots = 0;
    return table;
}

void FreeFontTable(XlPdev& pdev)
{
    FontSlotTable* table = pdev.fontTable;
    if (table == nullptr) {
        return;
    }
    FontSlot* slots = FontSlots(table);
    for (WORD i = 0; i < table->usedSlots; ++i) {
        void* data = slots[i].fontData;
        if (data == nullptr) {
            continue;
        }
        // Slots of one chain share the block: clear every later reference before freeing it.
        for (WORD j = i; j < table->usedSlots; ++j) {
            if (slots[j].fontData == data) {
                slots[j].fontData = nullptr;
            }
        }
        std::free(data);
    }
    // The block was allocated as BYTEs, so the header is destroyed by hand and the memory returned
    // through delete[] on BYTE.
    table->~FontSlotTable();
    delete[] reinterpret_cast<BYTE*>(table);
    pdev.fontTable = nullptr;
}
