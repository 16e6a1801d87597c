/*
 * Recognises fonts of the East Asian character sets and turns strings of glyph indices back into
 * character codes. IsDbcsFont reads the engine's metrics, while MapGlyphIndicesToCodes opens the
 * font file, finds its Windows character map and looks each glyph up in reverse, overwriting the
 * string in place.
 */
#include "plugin/fonts/dbcs_text.h"

#include "plugin/fonts/truetype_cmap.h"
#include "plugin/fonts/truetype_collection.h"
#include "plugin/fonts/truetype_directory.h"
#include "plugin/fonts/truetype_tag_list.h"

namespace {

constexpr std::size_t kCharSetScanLimit = 16;

bool IsDbcsCharSet(BYTE charSet)
{
    return charSet == SHIFTJIS_CHARSET || charSet == HANGUL_CHARSET || charSet == GB2312_CHARSET ||
           charSet == CHINESEBIG5_CHARSET;
}

}  // namespace

bool IsDbcsFont(FONTOBJ* pfo)
{
    const IFIMETRICS* ifi = pfo != nullptr ? FONTOBJ_pifi(pfo) : nullptr;
    if (ifi == nullptr) {
        return false;
    }
    if (IsDbcsCharSet(ifi->jWinCharSet)) {
        return true;
    }
    // The offset is relative to the metrics block: 0 or less means no list, and one at or past
    // cjThis would lead outside the block.
    if (ifi->dpCharSets <= 0 || static_cast<ULONG>(ifi->dpCharSets) >= ifi->cjThis) {
        return false;
    }
    const BYTE* sets = reinterpret_cast<const BYTE*>(ifi) + ifi->dpCharSets;
    // Bytes left in the block, so a list without its terminator ends at 16 entries or at the
    // block's end.
    const std::size_t room = ifi->cjThis - static_cast<ULONG>(ifi->dpCharSets);
    for (std::size_t i = 0; i < kCharSetScanLimit && i < room; ++i) {
        if (sets[i] == DEFAULT_CHARSET) {
            return false;
        }
        if (IsDbcsCharSet(sets[i])) {
            return true;
        }
    }
    return false;
}

ULONG MapGlyphIndicesToCodes(FONTOBJ* pfo, STROBJ* pstro)
{
    if (pfo == nullptr || FONTOBJ_pifi(pfo) == nullptr) {
        return kNoFontMetrics;
    }
    if (pstro == nullptr) {
        return 0;
    }
    // Answered before the font file is opened, so an empty string succeeds even for a font that is
    // not TrueType.
    if (pstro->cGlyphs == 0) {
        return 1;
    }
    if (pstro->pwszOrg == nullptr) {
        return 0;
    }
    TrueTypeFontFile font;
    TrueTypeDirectory directory;
    if (!GetTrueTypeFontFile(pfo, font) || !directory.Open(font.bytes, font.size, font.fontOffset)) {
        return 0;
    }
    DWORD length = 0;
    const BYTE* cmap = directory.Table(TrueTypeTag("cmap"), length);
    TrueTypeCmapSubtable subtable;
    if (!FindWindowsCmapSubtable(cmap, length, subtable)) {
        return 0;
    }
    for (ULONG i = 0; i < pstro->cGlyphs; ++i) {
        WORD code = 0;
        // The glyph index is cut to 16 bits for the lookup.
        if (!FindCodeForGlyph(cmap, length, subtable, static_cast<WORD>(pstro->pwszOrg[i]), code)) {
            return 0;
        }
        pstro->pwszOrg[i] = static_cast<WCHAR>(code);
    }
    return 1;
}
