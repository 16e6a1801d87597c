/*
 * Allocates and frees the device's font slot table, a single heap block with the slots counted in
 * its size. FreeFontTable releases the font data that slots share, then the block, and clears the
 * device's pointer, so a second call does nothing.
 */
#include "plugin/font_slot_table.h"

#include <cstdlib>
#include <new>

#include "plugin/xl_pdev.h"

FontSlotTable* CreateFontSlotTable(WORD slotCount)
{
    // Zeroed memory leaves the slots' fontData null, which FreeFontTable skips. The block comes
    // from calloc, so it must go back through free.
    void* memory = std::calloc(1, sizeof(FontSlotTable) + std::size_t{slotCount} * sizeof(FontSlot));
    if (memory == nullptr) {
        return nullptr;
    }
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
    std::free(table);
    pdev.fontTable = nullptr;
}
