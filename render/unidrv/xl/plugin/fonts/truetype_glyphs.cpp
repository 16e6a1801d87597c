/*
 * Reads single-glyph facts straight from the big-endian tables of a font's data copy. Every lookup
 * fetches its tables through IndexedTable and checks their lengths before reading, so a missing or
 * short table ends in 0 or false. A caller takes a glyph's range from GetGlyphDataLocation, tests
 * its bytes with IsCompositeGlyph and only then walks them with CompositeGlyphComponents, which
 * does not repeat that test.
 */
#include "plugin/fonts/truetype_glyphs.h"

#include "plugin/fonts/truetype_bytes.h"
#include "plugin/fonts/truetype_cmap.h"

namespace {

constexpr std::size_t kIndexToLocFormatAt = 50;
constexpr std::size_t kNumberOfHMetricsAt = 34;
constexpr std::size_t kGlyphHeaderSize = 10;

constexpr WORD kArg1And2AreWords = 0x0001;
constexpr WORD kWeHaveAScale = 0x0008;
constexpr WORD kMoreComponents = 0x0020;
constexpr WORD kWeHaveAnXAndYScale = 0x0040;
constexpr WORD kWeHaveATwoByTwo = 0x0080;

}  // namespace

DWORD GetGlyphDataLocation(const void* copy, ULONG glyph, DWORD* offset, ULONG code, STROBJ* pstro)
{
    if (offset != nullptr) {
        *offset = 0;
    }
    if (glyph == code && glyph != 0) {
        ULONG mapped = 0;
        if (!MapCharToGlyphIndex(copy, code, pstro, &mapped)) {
            return 0;
        }
        glyph = mapped;
    }
    // The glyf table is not required here: head gives the format of loca, and loca alone gives the
    // range.
    const TrueTypeTableSpan head = IndexedTable(copy, TrueTypeIndexSlot::Head);
    const TrueTypeTableSpan loca = IndexedTable(copy, TrueTypeIndexSlot::Loca);
    if (head.bytes == nullptr || head.length < kIndexToLocFormatAt + 2 || loca.bytes == nullptr) {
        return 0;
    }
    const bool longOffsets = ReadBe16(head.bytes + kIndexToLocFormatAt) != 0;
    const std::size_t entrySize = longOffsets ? 4 : 2;
    // A glyph's range lies between its own loca entry and the next one, so both must fit. Glyph 5
    // with 2-byte entries reads bytes 10 to 13 and needs a loca of at least 14 bytes.
    const std::size_t at = std::size_t{glyph} * entrySize;
    if (!RangeFits(at, 2 * entrySize, loca.length)) {
        return 0;
    }
    std::size_t start = 0;
    std::size_t end = 0;
    if (longOffsets) {
        start = ReadBe32(loca.bytes + at);
        end = ReadBe32(loca.bytes + at + 4);
    } else {
        // Short entries hold half the offset: 100 and 130 stand for bytes 200 to 260, a length of
        // 60.
        start = 2 * std::size_t{ReadBe16(loca.bytes + at)};
        end = 2 * std::size_t{ReadBe16(loca.bytes + at + 2)};
    }
    if (end <= start) {
        return 0;
    }
    const TrueTypeTableSpan glyf = IndexedTable(copy, TrueTypeIndexSlot::Glyf);
    // A copy without glyf skips this check, so the range then rests on loca alone.
    if (glyf.bytes != nullptr && !RangeFits(start, end - start, glyf.length)) {
        return 0;
    }
    if (end - start > 0xFFFFFFFFu) {
        return 0;
    }
    // Written only on success; after each failure above the caller finds the 0 set at the start.
    if (offset != nullptr) {
        *offset = static_cast<DWORD>(start);
    }
    return static_cast<DWORD>(end - start);
}

bool IsCompositeGlyph(const BYTE* data, std::size_t length)
{
    return data != nullptr && length >= 2 && data[0] == 0xFF && data[1] == 0xFF;
}

bool CompositeGlyphComponents::Next(WORD& glyph)
{
    // Only the flags and the glyph number must fit, as nothing else is read. Arguments or a scale
    // that run past the end show up on the next call, when at_ no longer fits.
    if (done_ || data_ == nullptr || length_ < kGlyphHeaderSize || !RangeFits(at_, 4, length_)) {
        done_ = true;
        return false;
    }
    const WORD flags = ReadBe16(data_ + at_);
    glyph = ReadBe16(data_ + at_ + 2);
    at_ += 4;
    // The flags decide the record's size: 0x0021 (word arguments, more components) moves on by 4 +
    // 4 = 8 bytes, 0x0029 adds a scale and moves on by 10.
    at_ += (flags & kArg1And2AreWords) != 0 ? 4 : 2;
    if ((flags & kWeHaveAScale) != 0) {
        at_ += 2;
    }
    if ((flags & kWeHaveAnXAndYScale) != 0) {
        at_ += 4;
    }
    if ((flags & kWeHaveATwoByTwo) != 0) {
        at_ += 8;
    }
    if ((flags & kMoreComponents) == 0) {
        done_ = true;
    }
    return true;
}

bool ReadGlyphHorizontalMetrics(const void* copy, WORD glyph, SHORT& leftSideBearing, WORD& advanceWidth)
{
    const TrueTypeTableSpan hhea = IndexedTable(copy, TrueTypeIndexSlot::Hhea);
    const TrueTypeTableSpan hmtx = IndexedTable(copy, TrueTypeIndexSlot::Hmtx);
    if (hhea.bytes == nullptr || hhea.length < kNumberOfHMetricsAt + 2 || hmtx.bytes == nullptr) {
        return false;
    }
    const std::size_t longMetrics = ReadBe16(hhea.bytes + kNumberOfHMetricsAt);
    // Zero is refused because the last long metric is read at longMetrics - 1 below.
    if (longMetrics == 0 || !RangeFits(0, 4 * longMetrics, hmtx.length)) {
        return false;
    }
    if (glyph < longMetrics) {
        advanceWidth = ReadBe16(hmtx.bytes + 4 * std::size_t{glyph});
        leftSideBearing = static_cast<SHORT>(ReadBe16(hmtx.bytes + 4 * std::size_t{glyph} + 2));
        return true;
    }
    advanceWidth = ReadBe16(hmtx.bytes + 4 * (longMetrics - 1));
    // Past the 4-byte long metrics come bare 2-byte bearings. With 3 long metrics, glyph 5 takes
    // its advance from byte 8 and its bearing from byte 12 + 2 * 2 = 16.
    const std::size_t bearingAt = 4 * longMetrics + 2 * (std::size_t{glyph} - longMetrics);
    leftSideBearing = RangeFits(bearingAt, 2, hmtx.length) ? static_cast<SHORT>(ReadBe16(hmtx.bytes + bearingAt)) : 0;
    return true;
}
