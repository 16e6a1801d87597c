/*
 * Tells the printer to drop the fonts downloaded so far, then starts the font bookkeeping afresh,
 * so that later text cannot refer to a removed font.
 */
#include "plugin/hooks/page_fonts.h"

#include "plugin/fonts/font_name.h"
#include "plugin/fonts/font_slot_table.h"
#include "plugin/stream/pclxl_codes.h"
#include "plugin/stream/pclxl_spool_writers.h"
#include "plugin/device/xl_pdev.h"

void PurgeDownloadedFonts(PDEVOBJ pdevobj, XlPdev& pdev)
{
    if (pdev.fontTable != nullptr) {
        FontSlot* slots = FontSlots(pdev.fontTable);
        for (WORD i = 0; i < pdev.fontTable->usedSlots; ++i) {
            if (slots[i].lastUsedPage == 0) {
                continue;
            }
            char name[kFontNameCapacity];
            const std::size_t length = FormatFontName(slots[i].fontId, name);
            XlSpoolAttrUByteArray(pdevobj, pdev.adapter, xlattr::FontName, name, length);
            XlSpoolOperator(pdevobj, pdev.adapter, xlop::RemoveFont);
        }
    }
    // Freed only after the loop, which reads its slots from this table. The ids reset with it,
    // since they refer to the old slots.
    FreeFontTable(pdev);
    pdev.fontTable = CreateFontSlotTable();
    pdev.currentFontId = kNoCurrentFont;
    pdev.nextFontId = kFirstFontIdBase;
}
