/*
 * Translates between character codes and glyph numbers through a font's cmap table.
 * FindWindowsCmapSubtable picks a subtable, and MapCodeThroughCmap or FindCodeForGlyph then reads
 * it in one direction or the other; MapCharToGlyphIndex runs the forward path on a font's data
 * copy. Offsets taken from the font are tested against the table's length before they are
 * followed, so damaged data yields false instead of a read outside the table.
 */
#include "plugin/fonts/truetype_cmap.h"

#include "plugin/fonts/truetype_bytes.h"
#include "plugin/fonts/truetype_font_data.h"

namespace {

constexpr WORD kPlatformWindows = 3;
constexpr std::size_t kCmapHeaderSize = 4;
constexpr std::size_t kEncodingRecordSize = 8;
constexpr std::size_t kFormat0GlyphsAt = 6;
constexpr std::size_t kFormat4ArraysAt = 14;

// The four parallel arrays of a format 4 subtable, checked to lie inside the cmap table.
class Format4Segments {
public:
    bool Open(const BYTE* cmap, std::size_t length, DWORD offset)
    {
        if (!RangeFits(offset, kFormat4ArraysAt, length) || ReadBe16(cmap + offset) != 4) {
            return false;
        }
        count_ = ReadBe16(cmap + offset + 6) / 2;
        // The four arrays take 8 bytes per segment, and 2 bytes of padding follow the end codes.
        // Three segments at offset 0 put the ends at 14, starts at 22, deltas at 28 and range
        // offsets at 34, ending at 40 = 14 + 2 + 24. At least one segment is required, so Start(0)
        // can be read after a successful Open.
        if (count_ == 0 || !RangeFits(offset, kFormat4ArraysAt + 2 + std::size_t{8} * count_, length)) {
            return false;
        }
        cmap_ = cmap;
        length_ = length;
        ends_ = offset + kFormat4ArraysAt;
        starts_ = ends_ + 2 * std::size_t{count_} + 2;
        deltas_ = starts_ + 2 * std::size_t{count_};
        rangeOffsets_ = deltas_ + 2 * std::size_t{count_};
        return true;
    }

    WORD count() const { return count_; }
    WORD End(WORD i) const { return ReadBe16(cmap_ + ends_ + 2 * std::size_t{i}); }
    WORD Start(WORD i) const { return ReadBe16(cmap_ + starts_ + 2 * std::size_t{i}); }

    // The glyph of a code inside segment i; false when the glyph array entry leaves the table.
    bool GlyphInSegment(WORD i, WORD code, WORD& glyph) const
    {
        const WORD delta = ReadBe16(cmap_ + deltas_ + 2 * std::size_t{i});
        const std::size_t rangeOffsetAt = rangeOffsets_ + 2 * std::size_t{i};
        const WORD rangeOffset = ReadBe16(cmap_ + rangeOffsetAt);
        if (rangeOffset == 0) {
            // The sum is taken modulo 65536, which lets a delta act as a negative number: code
            // 0x41 with delta 0xFFC4 gives glyph 5.
            glyph = static_cast<WORD>(code + delta);
            return true;
        }
        // A range offset counts from its own position in the table. With the field at 36, a value
        // of 4 and a code two past the segment's start, the entry lies at 36 + 4 + 4 = 44.
        const std::size_t entryAt = rangeOffsetAt + rangeOffset + 2 * std::size_t{static_cast<WORD>(code - Start(i))};
        if (!RangeFits(entryAt, 2, length_)) {
            return false;
        }
        const WORD entry = ReadBe16(cmap_ + entryAt);
        // Entry 0 means the missing glyph and must stay 0, so the delta is added to other entries
        // only.
        glyph = entry == 0 ? 0 : static_cast<WORD>(entry + delta);
        return true;
    }

private:
    const BYTE* cmap_ = nullptr;
    std::size_t length_ = 0;
    WORD count_ = 0;
    std::size_t ends_ = 0;
    std::size_t starts_ = 0;
    std::size_t deltas_ = 0;
    std::size_t rangeOffsets_ = 0;
};

}  // namespace

// The first Windows record with encoding 0 (symbol) or 1 (Unicode) wins, in the order of the
// table. If its offset leaves the table the search fails at once, without trying later records.
bool FindWindowsCmapSubtable(const BYTE* cmap, std::size_t length, TrueTypeCmapSubtable& subtable)
{
    if (cmap == nullptr || length < kCmapHeaderSize) {
        return false;
    }
    const WORD count = ReadBe16(cmap + 2);
    if (!RangeFits(kCmapHeaderSize, kEncodingRecordSize * count, length)) {
        return false;
    }
    for (WORD i = 0; i < count; ++i) {
        const BYTE* record = cmap + kCmapHeaderSize + kEncodingRecordSize * i;
        const WORD encoding = ReadBe16(record + 2);
        if (ReadBe16(record) != kPlatformWindows || (encoding != 1 && encoding != 0)) {
            continue;
        }
        const DWORD offset = ReadBe32(record + 4);
        if (!RangeFits(offset, 2, length)) {
            return false;
        }
        subtable.offset = offset;
        subtable.encoding = encoding;
        return true;
    }
    return false;
}

bool MapCodeThroughCmap(const BYTE* cmap, std::size_t length, const TrueTypeCmapSubtable& subtable, ULONG code,
                        bool symbolAdjust, WORD& glyph)
{
    if (cmap == nullptr || !RangeFits(subtable.offset, 2, length)) {
        return false;
    }
    const WORD format = ReadBe16(cmap + subtable.offset);
    if (format == 0) {
        if (!RangeFits(subtable.offset, kFormat0GlyphsAt + 256, length)) {
            return false;
        }
        // Codes that a format 0 table cannot hold map to glyph 0 and still count as success,
        // whereas a code in a gap between format 4 segments answers false.
        glyph = code < 256 ? cmap[subtable.offset + kFormat0GlyphsAt + code] : 0;
        return true;
    }
    Format4Segments segments;
    if (format != 4 || !segments.Open(cmap, length, subtable.offset) || code > 0xFFFF) {
        return false;
    }
    // Symbol fonts keep their characters from 0xF000 up, so a plain code is moved there: 0x41 is
    // looked up as 0xF041.
    if (symbolAdjust && subtable.encoding == 0 && segments.Start(0) >= 0xF000 && code < 0x1000) {
        code += 0xF000;
    }
    for (WORD i = 0; i < segments.count(); ++i) {
        // Format 4 sorts segments by end code, so the first one that ends at or after the code is
        // the only one that can hold it.
        if (segments.End(i) < code) {
            continue;
        }
        if (code < segments.Start(i)) {
            return false;
        }
        return segments.GlyphInSegment(i, static_cast<WORD>(code), glyph);
    }
    return false;
}

// Tries the codes of each segment in turn, as the table has no reverse index, and answers the
// first that maps to the glyph. Only format 4 is searched. For symbol fonts the code comes back as
// stored, such as 0xF041.
bool FindCodeForGlyph(const BYTE* cmap, std::size_t length, const TrueTypeCmapSubtable& subtable, WORD glyph,
                      WORD& code)
{
    Format4Segments segments;
    if (cmap == nullptr || !segments.Open(cmap, length, subtable.offset)) {
        return false;
    }
    for (WORD i = 0; i < segments.count(); ++i) {
        const WORD end = segments.End(i);
        // The segment that closes a format 4 table ends at 0xFFFF and is passed over.
        if (end == 0xFFFF) {
            continue;
        }
        for (DWORD c = segments.Start(i); c <= end; ++c) {
            WORD mapped = 0;
            if (segments.GlyphInSegment(i, static_cast<WORD>(c), mapped) && mapped == glyph) {
                code = static_cast<WORD>(c);
                return true;
            }
        }
    }
    return false;
}

bool MapCharToGlyphIndex(const void* copy, ULONG code, STROBJ* pstro, ULONG* glyph)
{
    if (glyph == nullptr) {
        return false;
    }
    // The string already holds glyph numbers, so the code is the answer and the cmap is not
    // needed.
    if (pstro != nullptr && (pstro->flAccel & SO_GLYPHINDEX_TEXT) != 0) {
        *glyph = code;
        return true;
    }
    const TrueTypeTableSpan cmap = IndexedTable(copy, TrueTypeIndexSlot::Cmap);
    TrueTypeCmapSubtable subtable;
    WORD mapped = 0;
    // On failure *glyph keeps its old value. A code that maps to glyph 0 is a success, so callers
    // that care about missing characters must test for 0.
    if (cmap.bytes == nullptr || !FindWindowsCmapSubtable(cmap.bytes, cmap.length, subtable) ||
        !MapCodeThroughCmap(cmap.bytes, cmap.length, subtable, code, true, mapped)) {
        return false;
    }
    *glyph = mapped;
    return true;
}
