// Making glyphs present in the device's PCL XL fonts, and choosing the font of a run of glyphs.
#include "plugin/fonts/bitmap_font_writer.h"
#include "plugin/fonts/dbcs_text.h"
#include "plugin/fonts/font_download.h"
#include "plugin/fonts/font_slots.h"
#include "plugin/fonts/truetype_char_writer.h"
#include "plugin/fonts/truetype_cmap.h"
#include "plugin/device/xl_pdev.h"

namespace {

constexpr ULONG kGlyphsPerFont = 224;
// The 224 codes from 32 end at 255, so each code fits a byte.
constexpr ULONG kFirstCode = 32;

XlPdev* DeviceRecord(PDEVOBJ pdevobj)
{
    return pdevobj != nullptr ? static_cast<XlPdev*>(pdevobj->pdevOEM) : nullptr;
}

// Used on the download paths only; mapping and selecting call FindFontSlot directly, so they
// cannot add a slot for a font that was never sent. The result can still be kNoFontSlot when
// creation fails, and callers must test for it.
WORD FindOrCreateFontSlot(XlPdev& pdev, FONTOBJ* pfo, FontDownloadKind kind, bool dbcs)
{
    const WORD found = FindFontSlot(pdev, pfo, kind, dbcs);
    return found != kNoFontSlot ? found : CreateFontSlot(pdev, pfo, kind, dbcs);
}

// The glyph handle GDI gave is a character code when it equals the character (or, for symbol
// fonts, always); it is then mapped through the font's character map, when the font has a data
// copy. False when the mapping fails.
bool ResolveGlyphValue(XlPdev& pdev, WORD slotIndex, FONTOBJ* pfo, HGLYPH glyph, WCHAR character, bool symbolFont,
                       STROBJ* pstro, bool mapZeroCharacter, ULONG& value)
{
    value = glyph;
    // A handle of 0x41 with the character 0x41 is taken for a code and mapped; a handle of 0x24
    // with the same character is a glyph number already and stays as it is.
    if (!((glyph == character && character != 0) || symbolFont)) {
        return true;
    }
    const void* copy = EnsureChainFontData(pdev, slotIndex, pfo);
    // Both cases succeed with the handle unchanged, since value was set to it at the start.
    if (copy == nullptr || (character == 0 && !mapZeroCharacter)) {
        return true;
    }
    // With no character known, the handle itself is looked up as the character code.
    return MapCharToGlyphIndex(copy, character != 0 ? character : glyph, pstro, &value);
}

// Sends glyph g into the ring's slot of its block of 224, unless its code is there already.
bool DownloadIntoBlock(PDEVOBJ pdevobj, XlPdev& pdev, WORD first, FONTOBJ* pfo, FontDownloadKind kind, ULONG g,
                       WCHAR character, STROBJ* pstro)
{
    const ULONG block = g / kGlyphsPerFont + 1;
    // Tested before the cast to WORD, which would otherwise wrap block 65537 round to block 1.
    if (block > 0xFFFE) {
        return false;
    }
    const WORD slotIndex = FindBlockFontSlot(pdev, first, static_cast<WORD>(block));
    const FontSlot* slot = FontSlotAt(pdev, slotIndex);
    if (slot == nullptr) {
        return false;
    }
    if (IsCodeSent(*slot, static_cast<BYTE>(g % kGlyphsPerFont + kFirstCode))) {
        return true;
    }
    return kind == FontDownloadKind::TrueType ? XlDownloadTrueTypeChar(pdevobj, pdev, slotIndex, pfo, g, character, pstro)
                                              : XlDownloadBitmapChar(pdevobj, pdev, slotIndex, pfo, g);
}

// Bitmaps follow the same path by blocks of 224 as other fonts. TrueType stays in the font's first
// slot, where the 16-bit glyph number is itself the code and dbcsSent records what has gone out.
bool XlDownloadGlyphDbcs(PDEVOBJ pdevobj, XlPdev& pdev, FONTOBJ* pfo, FontDownloadKind kind, HGLYPH glyph,
                         WCHAR character, ULONG* glyphValue, bool symbolFont, STROBJ* pstro)
{
    if (FONTOBJ_pifi(pfo) == nullptr) {
        return false;
    }
    const WORD first = FindOrCreateFontSlot(pdev, pfo, kind, true);
    if (first == kNoFontSlot) {
        return false;
    }
    ULONG g = 0;
    // TrueType: a zero character leaves the handle as it is; bitmaps map the handle then.
    if (!ResolveGlyphValue(pdev, first, pfo, glyph, character, symbolFont, pstro,
                           kind == FontDownloadKind::Bitmap, g)) {
        return false;
    }
    // Stored before anything is sent, so the caller may find a value here even when the answer is
    // false.
    if (glyphValue != nullptr) {
        *glyphValue = g;
    }
    if (kind == FontDownloadKind::Bitmap) {
        return DownloadIntoBlock(pdevobj, pdev, first, pfo, kind, g, character, pstro);
    }
    // The code sent for the glyph has 16 bits, so larger numbers cannot be addressed.
    if (g > 0xFFFF) {
        return false;
    }
    FontSlot* slot = FontSlotAt(pdev, first);
    // The one slot takes the block number of the latest glyph, even when that glyph was sent
    // before: glyph 1000 sets 1000 / 224 + 1 = 5. A search by subFont thus finds this slot for the
    // latest block only.
    slot->subFont = static_cast<WORD>(g / kGlyphsPerFont + 1);
    if (IsWordSent(slot->dbcsSent, static_cast<WORD>(g))) {
        return true;
    }
    return XlDownloadTrueTypeChar(pdevobj, pdev, first, pfo, g, character, pstro);
}

}  // namespace

bool XlDownloadGlyph(PDEVOBJ pdevobj, FONTOBJ* pfo, HGLYPH glyph, WCHAR character, ULONG* glyphValue,
                     bool symbolFont, STROBJ* pstro)
{
    // Checked before the arguments of the call below are worked out, since those already use the
    // device and the font.
    if (DeviceRecord(pdevobj) == nullptr || pfo == nullptr) {
        return false;
    }
    return XlDownloadGlyph(pdevobj, pfo, DeviceFontDownloadKind(pdevobj, pfo), IsDbcsFont(pfo), glyph, character,
                           glyphValue, symbolFont, pstro);
}

bool XlDownloadGlyph(PDEVOBJ pdevobj, FONTOBJ* pfo, FontDownloadKind kind, bool dbcs, HGLYPH glyph,
                     WCHAR character, ULONG* glyphValue, bool symbolFont, STROBJ* pstro)
{
    XlPdev* pdev = DeviceRecord(pdevobj);
    if (pdev == nullptr || pfo == nullptr) {
        return false;
    }
    if (dbcs) {
        return XlDownloadGlyphDbcs(pdevobj, *pdev, pfo, kind, glyph, character, glyphValue, symbolFont, pstro);
    }
    const WORD first = FindOrCreateFontSlot(*pdev, pfo, kind, false);
    if (first == kNoFontSlot) {
        return false;
    }
    // Bitmap fonts outside the DBCS sets keep GDI's handle, because XlDownloadBitmapChar passes
    // that number back to GDI to get the picture; only TrueType needs the glyph number of the font
    // file.
    ULONG g = glyph;
    if (kind == FontDownloadKind::TrueType &&
        !ResolveGlyphValue(*pdev, first, pfo, glyph, character, symbolFont, pstro, true, g)) {
        return false;
    }
    if (glyphValue != nullptr) {
        *glyphValue = g;
    }
    return DownloadIntoBlock(pdevobj, *pdev, first, pfo, kind, g, character, pstro);
}

ULONG XlMapGlyphsToCharCodes(PDEVOBJ pdevobj, BYTE* codes, const ULONG* glyphValues, ULONG count, FONTOBJ* pfo)
{
    if (DeviceRecord(pdevobj) == nullptr || pfo == nullptr || codes == nullptr || glyphValues == nullptr ||
        count == 0) {
        return 0;
    }
    return XlMapGlyphsToCharCodes(pdevobj, codes, glyphValues, count, pfo, DeviceFontDownloadKind(pdevobj, pfo),
                                  IsDbcsFont(pfo));
}

// The first value fixes the block and the run ends at the first value outside it. Values 10, 200
// and 230 lie in blocks 1, 1 and 2, so the codes are 42 and 232 and the answer is 2; the caller
// asks again from 230. The codes are written before the slot is looked for, so the buffer may be
// changed even when the answer is 0.
ULONG XlMapGlyphsToCharCodes(PDEVOBJ pdevobj, BYTE* codes, const ULONG* glyphValues, ULONG count, FONTOBJ* pfo,
                             FontDownloadKind kind, bool dbcs)
{
    XlPdev* pdev = DeviceRecord(pdevobj);
    if (pdev == nullptr || pfo == nullptr || codes == nullptr || glyphValues == nullptr || count == 0) {
        return 0;
    }
    const WORD first = FindFontSlot(*pdev, pfo, kind, dbcs);
    if (first == kNoFontSlot) {
        return 0;
    }
    const ULONG block = glyphValues[0] / kGlyphsPerFont + 1;
    ULONG run = 0;
    while (run < count && glyphValues[run] / kGlyphsPerFont + 1 == block) {
        codes[run] = static_cast<BYTE>(glyphValues[run] % kGlyphsPerFont + kFirstCode);
        ++run;
    }
    // The block's slot exists after its glyphs were downloaded; looking for it must not make one.
    const FontSlotTable* table = pdev->fontTable;
    WORD current = first;
    // The chain is a ring, left when it comes back to its first slot; the step count ends the walk
    // even if the links never lead back there.
    for (WORD steps = 0; steps < table->usedSlots; ++steps) {
        const FontSlot* slot = FontSlotAt(*pdev, current);
        if (slot == nullptr) {
            return 0;
        }
        if (slot->subFont == block) {
            // The current font changes only when the block's slot is found, so an answer of 0
            // leaves it as it was.
            pdev->currentFontId = slot->fontId;
            return run;
        }
        current = slot->chainNext;
        if (current == first) {
            break;
        }
    }
    return 0;
}

bool SelectCurrentFont(PDEVOBJ pdevobj, FONTOBJ* pfo)
{
    if (DeviceRecord(pdevobj) == nullptr || pfo == nullptr) {
        return false;
    }
    return SelectCurrentFont(pdevobj, pfo, DeviceFontDownloadKind(pdevobj, pfo), IsDbcsFont(pfo));
}

bool SelectCurrentFont(PDEVOBJ pdevobj, FONTOBJ* pfo, FontDownloadKind kind, bool dbcs)
{
    XlPdev* pdev = DeviceRecord(pdevobj);
    if (pdev == nullptr || pfo == nullptr) {
        return false;
    }
    // kNoFontSlot goes straight into FontSlotAt, so this relies on that index giving null. Unlike
    // the mapping above, no block is searched for: the slot that FindFontSlot answers becomes
    // current.
    const FontSlot* slot = FontSlotAt(*pdev, FindFontSlot(*pdev, pfo, kind, dbcs));
    if (slot == nullptr) {
        return false;
    }
    pdev->currentFontId = slot->fontId;
    return true;
}
