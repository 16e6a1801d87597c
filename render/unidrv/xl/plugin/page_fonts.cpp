/*
 * Removes the downloaded fonts from the printer and starts the font bookkeeping afresh.
 */
#include "plugin/page_fonts.h"

#include "plugin/font_name.h"
#include "plugin/font_slot_table.h"
#include "plugin/pclxl_codes.h"
#include "plugin/pclxl_spool_writers.h"
#include "plugin/xl_pdev.h"

void PurgeDownloadedFonts(PDEVOBJ pdevobj, XlPdev& pdev)
{
    if (pdev.fontTable != nullptr) {
        FontSlot* slots = FontSlots(pdev.fontTable);
        for (WORD i = 0; i < pdev.fontTable->usedSlots; ++i) {
            // Such a slot gets no RemoveFont.
            if (slots[i].lastUsedPage == 0) {
                continue;
            }
            char name[kFontNameCapacity];
            const std::size_t length = FormatFontName(slots[i].fontId, name);
            XlSpoolAttrUByteArray(pdevobj, pdev.adapter, xlattr::FontName, name, length);
            XlSpoolOperator(pdevobj, pdev.adapter, xlop::RemoveFont);
        }
    }
    // Only now may the table go, since the loop above takes the font ids from it. The ids restart
    // together with the empty table.
    FreeFontTable(pdev);
    pdev.fontTable = CreateFontSlotTable();
    pdev.currentFontId = kNoCurrentFont;
    pdev.nextFontId = kFirstFontIdBase;
}
