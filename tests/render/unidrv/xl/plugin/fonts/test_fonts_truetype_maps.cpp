// Characters to glyph numbers through the font copy's Windows character map, where a glyph's
// outline data lies, the components of composite glyphs and a glyph's horizontal metrics.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "fonts_test_device.h"
#include "plugin/fonts/truetype_cmap.h"
#include "plugin/fonts/truetype_font_data.h"
#include "plugin/fonts/truetype_glyphs.h"
#include "truetype_test_fonts.h"

namespace {

using namespace fontstest;

// Font copies are released with free, since unique_ptr has no default way to destroy a void
// pointer.
struct CopyDeleter {
    void operator()(void* copy) const { std::free(copy); }
};
using Copy = std::unique_ptr<void, CopyDeleter>;

// Copies a plain font as a whole file, so the tables keep their order and distances behind the
// index. The result is empty if the directory cannot be read.
Copy CopyOf(const Bytes& file) { return Copy(BuildTrueTypeFontCopy(file.data(), file.size(), 0, false, true)); }

// The answer of MapCharToGlyphIndex, or -1 for "not mapped".
long Mapped(const void* copy, ULONG code, STROBJ* pstro = nullptr)
{
    ULONG glyph = 0;
    // Glyph 0 is a possible answer of a successful lookup, so failure needs a value outside the
    // glyph numbers.
    return MapCharToGlyphIndex(copy, code, pstro, &glyph) ? static_cast<long>(glyph) : -1;
}

TEST(FontsCharacterMap, DejaVuCharactersMapToTheGlyphsFreeTypeFinds)
{
    auto font = OpenFont(kDejaVuSans);
    ASSERT_NE(font, nullptr);
    const Copy copy = CopyOf(ReadFileBytes(kDejaVuSans));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Mapped(copy.get(), u'A'), 36);
    EXPECT_EQ(Mapped(copy.get(), u' '), 3);
    for (char16_t c : std::u16string(u"Aa0 -_z\u00C0\u00C5\u00E9\u203F")) {
        SCOPED_TRACE(static_cast<int>(c));
        // The expected glyph comes from the engine's own reading of the same font, which makes
        // this an independent check of the character map code.
        EXPECT_EQ(Mapped(copy.get(), c), static_cast<long>(font->GlyphFor(c)));
    }
}

TEST(FontsCharacterMap, GlyphIndexStringsAreNotMapped)
{
    const Copy copy = CopyOf(ReadFileBytes(kDejaVuSans));
    STROBJ indices{};
    indices.flAccel = SO_GLYPHINDEX_TEXT;
    EXPECT_EQ(Mapped(copy.get(), 0x41, &indices), 0x41);
    // Codes of a glyph index string are returned as they are before the font is looked at, so even
    // a missing copy does no harm; without the flag the same 0x41 is mapped to 36.
    EXPECT_EQ(Mapped(nullptr, 500, &indices), 500);
    STROBJ characters{};
    EXPECT_EQ(Mapped(copy.get(), 0x41, &characters), 36);
}

struct CmapCase {
    const char* name;
    Bytes cmap;
    ULONG code;
    long glyph;  // -1: not mapped
};
void PrintTo(const CmapCase& c, std::ostream* os) { *os << c.name; }

// Takes the table by value, so the shared tables below stay intact for the other cases.
Bytes WithSubtableField(Bytes cmap, std::size_t at, unsigned value)
{
    SetBe16(cmap, 12 + at, value);  // after the header and one encoding record
    return cmap;
}

// A segment is given as first code, last code, delta and glyph array. In the first, 0x42 - 0x40 =
// 2. In the second, 0x61 finds 7 in the array and gives 7 + 5 = 12, while the 0 found for 0x62
// stays 0 without the delta. Code 0x50 falls between the two and is not mapped.
const Bytes kLetters = CmapTable({{3, 1, Format4Subtable({{0x41, 0x43, -0x40, {}}, {0x61, 0x63, 5, {7, 0, 9}}})}});
// In a symbol map (platform 3, encoding 0) whose codes lie at 0xF000 and above, a low code is
// lifted first: 0x41 becomes 0xF041, and less 0xF000 it is glyph 0x41.
const Bytes kSymbolHigh = CmapTable({{3, 0, Format4Subtable({{0xF020, 0xF0FF, -0xF000, {}}})}});
const Bytes kSymbolLow = CmapTable({{3, 0, Format4Subtable({{0x20, 0x7F, 1, {}}})}});
// The same segment under encoding 1 is no symbol map, so 0x41 is not lifted and finds nothing.
const Bytes kUnicodeHigh = CmapTable({{3, 1, Format4Subtable({{0xF020, 0xF0FF, -0xF000, {}}})}});

// A glyph of 0 and -1 differ: format 0 answers 0 for code 300, beyond its 256 entries, while
// format 4 reports a gap as not mapped. In the damaged format 4 tables, byte 6 is twice the
// segment count, and with three segments 14 + 6 + 2 + 6 + 6 + 2 = 36 is the range offset of the
// second segment.
const CmapCase kCmapCases[] = {
    {"DeltaSegment", kLetters, 0x42, 2},
    {"GlyphArrayPlusDelta", kLetters, 0x61, 12},
    {"GlyphArrayZeroEntryIsGlyphZero", kLetters, 0x62, 0},
    {"GlyphArrayLastEntry", kLetters, 0x63, 14},
    {"BelowTheSegmentStart", kLetters, 0x50, -1},
    {"FinalSegmentGivesGlyphZero", kLetters, 0xFFFF, 0},
    {"CodeBeyondSixteenBits", kLetters, 0x10041, -1},
    {"SymbolHighSegmentTakesLowCodesUp", kSymbolHigh, 0x41, 0x41},
    {"SymbolHighSegmentKeepsHighCodes", kSymbolHigh, 0xF042, 0x42},
    {"SymbolLowSegmentKeepsCodes", kSymbolLow, 0x41, 0x42},
    {"UnicodeHighSegmentKeepsCodes", kUnicodeHigh, 0x41, -1},
    {"WindowsRecordAfterMacintosh", CmapTable({{1, 0, Format0Subtable({{0x41, 9}})}, {3, 1, Format0Subtable({{0x41, 3}})}}),
     0x41, 3},
    {"Format0", CmapTable({{3, 1, Format0Subtable({{0x41, 3}})}}), 0x41, 3},
    {"Format0BeyondItsCodes", CmapTable({{3, 1, Format0Subtable({{0x41, 3}})}}), 300, 0},
    {"Format6", CmapTable({{3, 1, Bytes{0, 6, 0, 10, 0, 0, 0, 0x41, 0, 1, 0, 5}}}), 0x41, -1},
    {"MacintoshOnly", CmapTable({{1, 0, Format0Subtable({{0x41, 3}})}}), 0x41, -1},
    {"NoEncodingRecords", CmapTable({}), 0x41, -1},
    {"SegmentCountPastTable", WithSubtableField(kLetters, 6, 0x7FFE), 0x41, -1},
    {"ZeroSegments", WithSubtableField(kLetters, 6, 0), 0x41, -1},
    {"RangeOffsetPastTable", WithSubtableField(kLetters, 14 + 2 * 3 + 2 + 2 * 3 + 2 * 3 + 2, 0x4000), 0x61, -1},
    {"Format0Cut", CmapTable({{3, 1, Bytes{0, 0, 0, 10}}}), 0x41, -1},
};

class FontsCmapCases : public ::testing::TestWithParam<CmapCase> {};

TEST_P(FontsCmapCases, Map)
{
    // The font has 4 glyphs, yet answers such as 12 or 0x42 are expected: the map's result is not
    // checked against the glyph count.
    const Copy copy = CopyOf(BuildTestFont(MinimalFontTables(4, GetParam().cmap)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Mapped(copy.get(), GetParam().code), GetParam().glyph);
}

INSTANTIATE_TEST_SUITE_P(Table, FontsCmapCases, ::testing::ValuesIn(kCmapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A font of 6 glyphs whose loca entries are given (short or long form) and a glyf of 64 bytes.
Bytes FontWithLoca(const std::vector<std::uint32_t>& loca, bool longOffsets, std::size_t glyfLength = 64)
{
    // loca has one entry per glyph and a closing one, so the six entries of the cases below give
    // five glyphs, 0 to 4.
    std::vector<TestTable> tables = MinimalFontTables(static_cast<unsigned>(loca.size() - 1));
    for (TestTable& table : tables) {
        if (table.tag == "head") {
            table.bytes = HeadTable(longOffsets ? 1 : 0);
        } else if (table.tag == "glyf") {
            // The outlines are never read in these tests; only the length matters, as the limit
            // for the ranges in loca.
            table.bytes.assign(glyfLength, 0);
        } else if (table.tag == "loca") {
            table.bytes.clear();
            for (std::uint32_t entry : loca) {
                // Entries are written as given, not halved for the short form, so the same numbers
                // mean twice the distance there.
                longOffsets ? PutBe32(table.bytes, entry) : PutBe16(table.bytes, entry);
            }
        }
    }
    return BuildTestFont(tables);
}

struct LocationCase {
    const char* name;
    std::vector<std::uint32_t> loca;
    bool longOffsets;
    ULONG glyph;
    ULONG code;
    DWORD offset;
    DWORD length;
};
void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.name; }

// A glyph's data runs from its own entry to the next. Glyph 3 lies at 10 to 25: as long offsets
// that is 15 bytes at 10, as short ones 30 bytes at 20. Ranges that are empty, run backwards or
// end past the 64 bytes of glyf, as 90 does, give offset and length 0.
const LocationCase kLocationCases[] = {
    {"ShortEntriesCountWords", {0, 0, 4, 10, 25, 30}, false, 3, 0, 20, 30},
    {"LongEntriesCountBytes", {0, 0, 4, 10, 25, 30}, true, 3, 0, 10, 15},
    {"EmptyGlyph", {0, 0, 4, 4, 25, 30}, true, 2, 0, 0, 0},
    {"LastGlyph", {0, 0, 4, 10, 25, 30}, true, 4, 0, 25, 5},
    {"GlyphPastLoca", {0, 0, 4, 10, 25, 30}, true, 5, 0, 0, 0},
    {"EntriesRunBackwards", {0, 0, 40, 10, 25, 30}, true, 2, 0, 0, 0},
    {"DataPastGlyf", {0, 0, 4, 10, 25, 90}, true, 4, 0, 0, 0},
    // Glyph equal to its non-zero code: mapped first ('A' is glyph 1 in the test map).
    {"GlyphThatIsItsCode", {0, 8, 20, 30, 40, 50}, true, 0x41, 0x41, 8, 12},
    {"UnmappedCode", {0, 8, 20, 30, 40, 50}, true, 0x30, 0x30, 0, 0},
};

class FontsGlyphLocation : public ::testing::TestWithParam<LocationCase> {};

TEST_P(FontsGlyphLocation, OffsetAndLength)
{
    const LocationCase& c = GetParam();
    const Copy copy = CopyOf(FontWithLoca(c.loca, c.longOffsets));
    ASSERT_NE(copy, nullptr);
    // No case expects 77, so an expected 0 passes only if the call really writes the offset.
    DWORD offset = 77;
    EXPECT_EQ(GetGlyphDataLocation(copy.get(), c.glyph, &offset, c.code, nullptr), c.length);
    EXPECT_EQ(offset, c.offset);
}

INSTANTIATE_TEST_SUITE_P(Table, FontsGlyphLocation, ::testing::ValuesIn(kLocationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontsGlyphLocation, DejaVuGlyphsWithLongOffsets)
{
    const Copy copy = CopyOf(ReadFileBytes(kDejaVuSans));
    DWORD offset = 0;
    EXPECT_EQ(GetGlyphDataLocation(copy.get(), 36, &offset, u'A', nullptr), 252u);
    EXPECT_EQ(offset, 5432u);
    EXPECT_EQ(GetGlyphDataLocation(copy.get(), 3, &offset, u' ', nullptr), 0u);
    // loca's 25016 bytes hold 6254 long entries, so 6252 is the last glyph and 6253 has no entry
    // after it to end at.
    EXPECT_EQ(GetGlyphDataLocation(copy.get(), 6253, &offset, 0, nullptr), 0u);
    EXPECT_EQ(GetGlyphDataLocation(nullptr, 36, &offset, 0, nullptr), 0u);
}

TEST(FontsCompositeGlyph, ComponentsOfDejaVuAGrave)
{
    const Bytes file = ReadFileBytes(kDejaVuSans);
    const Copy copy = CopyOf(file);
    DWORD offset = 0;
    const DWORD length = GetGlyphDataLocation(copy.get(), 130, &offset, 0, nullptr);
    ASSERT_EQ(length, 24u);
    // The offset counts from the start of glyf, not from the start of the copy, so the table's
    // address is added here.
    const BYTE* data = IndexedTable(copy.get(), TrueTypeIndexSlot::Glyf).bytes + offset;
    ASSERT_TRUE(IsCompositeGlyph(data, length));
    std::vector<WORD> components;
    CompositeGlyphComponents walk(data, length);
    // Next fills in the component's glyph number and returns false when there are no more, leaving
    // the walk to end by itself.
    for (WORD glyph = 0; walk.Next(glyph);) {
        components.push_back(glyph);
    }
    EXPECT_EQ(components, (std::vector<WORD>{36, 5925}));
    EXPECT_FALSE(IsCompositeGlyph(IndexedTable(copy.get(), TrueTypeIndexSlot::Glyf).bytes + 5432, 252));
}

TEST(FontsCompositeGlyph, WalkStopsWhereARecordWouldLeaveTheData)
{
    // Header, then a record with MORE_COMPONENTS and word arguments, then a record cut short.
    const Bytes data = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x21, 0x00, 0x07, 1, 2, 3, 4, 0x00, 0x20, 0x00};
    std::vector<WORD> components;
    CompositeGlyphComponents walk(data.data(), data.size());
    for (WORD glyph = 0; walk.Next(glyph);) {
        components.push_back(glyph);
    }
    // The first record is flags 0x0021, glyph 7 and four bytes of arguments, so the next one
    // starts at 10 + 8 = 18. Only three of its bytes are there, too few for flags and glyph
    // number, and the walk ends although the flags promised more.
    EXPECT_EQ(components, (std::vector<WORD>{7}));
    // Six bytes do not even hold the 10-byte glyph header, so there is no first record.
    CompositeGlyphComponents shortHeader(data.data(), 6);
    WORD glyph = 0;
    EXPECT_FALSE(shortHeader.Next(glyph));
}

TEST(FontsHorizontalMetrics, OwnLongMetricOrTheLastAdvanceWithTheBearingArray)
{
    const Copy copy = CopyOf(ReadFileBytes(kDejaVuSans));
    SHORT bearing = 0;
    WORD advance = 0;
    ASSERT_TRUE(ReadGlyphHorizontalMetrics(copy.get(), 36, bearing, advance));
    EXPECT_EQ(bearing, 16);
    EXPECT_EQ(advance, 1401);
    // DejaVu Sans has 6238 long metrics.
    ASSERT_TRUE(ReadGlyphHorizontalMetrics(copy.get(), 6240, bearing, advance));
    EXPECT_EQ(bearing, 165);
    EXPECT_EQ(advance, 1508);

    // A bearing array shorter than the glyphs gives 0; no long metrics at all fails.
    std::vector<TestTable> tables = MinimalFontTables(4);
    for (TestTable& table : tables) {
        if (table.tag == "hmtx") {
            // One long metric, advance 0x0100 = 256 and bearing 5, with no bearing array after it.
            // Glyph 3 therefore gets the shared advance but a bearing of 0, not the 5 that belongs
            // to glyph 0.
            table.bytes = {0x01, 0x00, 0x00, 0x05};
        } else if (table.tag == "hhea") {
            table.bytes = HheaTable(1);
        }
    }
    const Copy shortMetrics = CopyOf(BuildTestFont(tables));
    ASSERT_TRUE(ReadGlyphHorizontalMetrics(shortMetrics.get(), 3, bearing, advance));
    EXPECT_EQ(bearing, 0);
    EXPECT_EQ(advance, 256);
    for (TestTable& table : tables) {
        if (table.tag == "hhea") {
            table.bytes = HheaTable(0);
        }
    }
    // The temporary copy lives until the end of the full expression, so the pointer taken from it
    // stays valid during the call.
    EXPECT_FALSE(ReadGlyphHorizontalMetrics(CopyOf(BuildTestFont(tables)).get(), 0, bearing, advance));
}

}  // namespace
