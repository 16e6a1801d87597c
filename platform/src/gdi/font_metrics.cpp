/*
 * Packs a FreeType face's names, style and measurements into one zeroed heap block that starts
 * with an IFIMETRICS. A first pass works out the byte offset of each name and of the character-set
 * list, a second copies them in, and the fields then record those offsets. Measurements come from
 * the face's general values and are partly replaced from its OS/2 table when it has one. They stay
 * in font design units, so the size set on the face does not matter.
 */
#include "font_metrics.h"

#include <cstring>
#include <string>
#include <vector>

#include FT_TRUETYPE_TABLES_H

#include "core/wide_utf8.h"

namespace standin::gdi {

namespace {

std::u16string FaceText(const char* text) { return text == nullptr ? std::u16string() : detail::Utf8ToUtf16(text); }

FWORD Word(long value) { return static_cast<FWORD>(value); }

}  // namespace

MetricsBlock BuildMetricsBlock(FT_Face face, FLONG simulations)
{
    const std::u16string family = FaceText(face->family_name);
    const std::u16string style = FaceText(face->style_name);
    // A Regular or unnamed style adds nothing to the family: "Foo" with "Bold" gives "Foo Bold",
    // while "Foo" with "Regular" stays "Foo".
    const std::u16string faceName = style.empty() || style == u"Regular" ? family : family + u" " + style;
    const bool symbol = face->charmap != nullptr && face->charmap->encoding == FT_ENCODING_MS_SYMBOL;

    // Names, each terminated, then the character sets ended by DEFAULT_CHARSET.
    std::vector<std::u16string> names = {family, style, faceName, faceName};
    std::size_t size = sizeof(IFIMETRICS);
    std::vector<std::size_t> offsets;
    for (const std::u16string& name : names) {
        offsets.push_back(size);
        size += (name.size() + 1) * sizeof(char16_t);
    }
    const std::size_t charSetsAt = size;
    size += 2;

    MetricsBlock block;
    // Rounds up to whole units so that the block is aligned for the structure at its start; with
    // 16-byte units, 201 bytes take 13 units, or 208 bytes.
    const std::size_t units = (size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    block.storage = std::make_unique<std::max_align_t[]>(units);
    BYTE* base = reinterpret_cast<BYTE*>(block.storage.get());
    std::memset(base, 0, units * sizeof(std::max_align_t));
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::memcpy(base + offsets[i], names[i].c_str(), (names[i].size() + 1) * sizeof(char16_t));
    }
    const BYTE charSet = symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
    base[charSetsAt] = charSet;
    base[charSetsAt + 1] = DEFAULT_CHARSET;

    auto* ifi = reinterpret_cast<IFIMETRICS*>(base);
    ifi->cjThis = static_cast<ULONG>(size);
    ifi->dpwszFamilyName = static_cast<PTRDIFF>(offsets[0]);
    ifi->dpwszStyleName = static_cast<PTRDIFF>(offsets[1]);
    ifi->dpwszFaceName = static_cast<PTRDIFF>(offsets[2]);
    ifi->dpwszUniqueName = static_cast<PTRDIFF>(offsets[3]);
    ifi->dpCharSets = static_cast<PTRDIFF>(charSetsAt);
    ifi->jWinCharSet = charSet;
    const bool bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0 || (simulations & FO_SIM_BOLD) != 0;
    const bool italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0 || (simulations & FO_SIM_ITALIC) != 0;
    ifi->usWinWeight = bold ? 700 : 400;
    ifi->fsSelection = static_cast<USHORT>((italic ? 0x01 : 0) | (bold ? 0x20 : 0) | (!bold && !italic ? 0x40 : 0));
    ifi->fwdUnitsPerEm = Word(face->units_per_EM);
    ifi->fwdWinAscender = Word(face->ascender);
    // FreeType's descender is negative below the baseline, while this field takes the distance
    // down: -500 becomes 500.
    ifi->fwdWinDescender = Word(-face->descender);
    ifi->fwdMacAscender = Word(face->ascender);
    ifi->fwdMacDescender = Word(face->descender);
    // Height is ascender minus descender plus gap, so 2450 - 1900 + (-500) leaves a gap of 50.
    ifi->fwdMacLineGap = Word(face->height - face->ascender + face->descender);
    ifi->fwdTypoAscender = Word(face->ascender);
    ifi->fwdTypoDescender = Word(face->descender);
    ifi->fwdTypoLineGap = ifi->fwdMacLineGap;
    ifi->fwdMaxCharInc = Word(face->max_advance_width);
    ifi->fwdAveCharWidth = Word(face->max_advance_width / 2);
    ifi->fwdUnderscoreSize = Word(face->underline_thickness);
    ifi->fwdUnderscorePosition = Word(face->underline_position);
    ifi->fwdStrikeoutSize = Word(face->underline_thickness);
    ifi->fwdStrikeoutPosition = Word(face->ascender / 3);
    // A face without an OS/2 table yields null and keeps the values above. The Mac fields are not
    // replaced in either case.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
        ifi->fwdAveCharWidth = Word(os2->xAvgCharWidth);
        ifi->fwdWinAscender = Word(os2->usWinAscent);
        ifi->fwdWinDescender = Word(os2->usWinDescent);
        ifi->fwdTypoAscender = Word(os2->sTypoAscender);
        ifi->fwdTypoDescender = Word(os2->sTypoDescender);
        ifi->fwdTypoLineGap = Word(os2->sTypoLineGap);
        ifi->fwdStrikeoutSize = Word(os2->yStrikeoutSize);
        ifi->fwdStrikeoutPosition = Word(os2->yStrikeoutPosition);
        ifi->fsType = os2->fsType;
    }
    FT_UInt glyph = 0;
    const FT_ULong first = FT_Get_First_Char(face, &glyph);
    // WCHAR holds 16 bits, so a first character beyond them is held at 0xFFFF instead of wrapping
    // to an unrelated one.
    ifi->wcFirstChar = static_cast<WCHAR>(first > 0xFFFF ? 0xFFFF : first);
    ifi->wcLastChar = 0xFFFF;
    ifi->wcDefaultChar = u' ';
    ifi->wcBreakChar = u' ';
    ifi->chFirstChar = 0x20;
    ifi->chLastChar = 0xFF;
    ifi->chDefaultChar = 0x20;
    ifi->chBreakChar = 0x20;
    ifi->ptlBaseline = POINTL{1, 0};
    ifi->ptlAspect = POINTL{1, 1};
    ifi->ptlCaret = POINTL{0, 1};
    ifi->rclFontBox = RECTL{static_cast<LONG>(face->bbox.xMin), static_cast<LONG>(face->bbox.yMax),
                            static_cast<LONG>(face->bbox.xMax), static_cast<LONG>(face->bbox.yMin)};
    // This points into storage, so it stays valid when the block is moved but not after storage is
    // freed.
    block.metrics = ifi;
    return block;
}

}  // namespace standin::gdi
