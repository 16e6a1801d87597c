// The TrueType part of a PCL XL font header: the 8-byte header and the rewritten table directory
// of the GT segment, for DejaVu Sans (table lengths and checksums as the font file has them) and
// for a font without the optional tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "fonts_test_device.h"
#include "plugin/fonts/truetype_header_directory.h"
#include "truetype_test_fonts.h"

namespace {

using namespace fontstest;

// Checks the PCL XL header and table directory that BuildTrueTypeHeaderDirectory makes from a copy
// of a font file. It puts the 8-byte header into the caller's buffer, writes the directory into
// the copy itself and returns the length of the whole font header, or 0. The directory is
// therefore read through the copy's index only after the build, and the same dbcs value goes to
// the copy, the build and the list of parts. Copies are released with std::free, which is why Copy
// carries its own deleter.
struct CopyDeleter {
    void operator()(void* copy) const { std::free(copy); }
};
using Copy = std::unique_ptr<void, CopyDeleter>;

Copy CopyOf(const Bytes& file, bool dbcs)
{
    return Copy(BuildTrueTypeFontCopy(file.data(), file.size(), 0, dbcs, true));
}

// One 16-byte directory record, decoded. The offset counts from the start of the directory, so
// with eight records the first table lies at 12 + 16 × 8 = 140.
struct DirectoryRow {
    std::string tag;
    std::uint32_t checksum;
    std::uint32_t offset;
    std::uint32_t length;
};

// The offset table and directory at the start of the copy's font bytes.
Bytes DirectoryBytes(const Copy& copy)
{
    // Entry 0 of the index describes the directory, and its offset counts from the start of the
    // copy.
    const TrueTypeIndexEntry& entry = TrueTypeIndex(copy.get())[0];
    const BYTE* start = static_cast<const BYTE*>(copy.get()) + entry.offset;
    return Bytes(start, start + entry.length);
}

// The record count is the word at byte 4 and the records follow the 12-byte offset table, so
// record 2 starts at 12 + 32 = 44. The bytes must reach as far as that count says.
std::vector<DirectoryRow> Rows(const Bytes& directory)
{
    std::vector<DirectoryRow> rows;
    for (unsigned i = 0; i < GetBe16(directory, 4); ++i) {
        const std::size_t at = 12 + 16 * i;
        rows.push_back({std::string(directory.begin() + static_cast<std::ptrdiff_t>(at),
                                    directory.begin() + static_cast<std::ptrdiff_t>(at + 4)),
                        GetBe32(directory, at + 4), GetBe32(directory, at + 8), GetBe32(directory, at + 12)});
    }
    return rows;
}

// Comparing whole vectors of rows in the tests needs this operator; the checksum and the offset
// count as much as the tag.
bool operator==(const DirectoryRow& a, const DirectoryRow& b)
{
    return a.tag == b.tag && a.checksum == b.checksum && a.offset == b.offset && a.length == b.length;
}
// Shows a row in a failed comparison, for example as: maxp 1cda0671 @25900 +32.
void PrintTo(const DirectoryRow& r, std::ostream* os)
{
    *os << r.tag << " " << std::hex << r.checksum << std::dec << " @" << r.offset << " +" << r.length;
}

// Gives the lengths without padding, 510 and not 512 for cvt. The first part is the directory and
// gdir has none, so eight places hold the directory and seven tables.
std::vector<DWORD> PartLengths(const Copy& copy, bool dbcs)
{
    std::array<TrueTypeTableSpan, 8> parts;
    const std::size_t count = TrueTypeHeaderParts(copy.get(), dbcs, parts);
    std::vector<DWORD> lengths;
    for (std::size_t i = 0; i < count; ++i) {
        lengths.push_back(parts[i].length);
    }
    return lengths;
}

TEST(FontsHeaderDirectory, DejaVuSansKeepsEightTablesWithGdir)
{
    const Copy copy = CopyOf(ReadFileBytes(kDejaVuSans), false);
    ASSERT_NE(copy, nullptr);
    BYTE header[8] = {};
    // 8 + 6 + (12 + 16 × 8) + cvt 512 + fpgm 172 + head 56 + hhea 36 + hmtx 24984 + maxp 32 +
    // prep 1384 + 6.
    EXPECT_EQ(BuildTrueTypeHeaderDirectory(header, copy.get(), false), 27336u);
    // Format 0, orientation 0, symbol set 629, scaling 1, variety 0, 6253 glyphs.
    EXPECT_EQ(Bytes(header, header + 8), (Bytes{0x00, 0x00, 0x02, 0x75, 0x01, 0x00, 0x18, 0x6D}));

    const Bytes directory = DirectoryBytes(copy);
    ASSERT_EQ(directory.size(), 140u);
    EXPECT_EQ(GetBe32(directory, 0), 0x00010000u);
    EXPECT_EQ(GetBe16(directory, 4), 8u);
    // The search fields follow from the table count: 8 is a power of two, so the range is 8 × 16 =
    // 128, its exponent 3 and the remainder 0.
    EXPECT_EQ(GetBe16(directory, 6), 128u);
    EXPECT_EQ(GetBe16(directory, 8), 3u);
    EXPECT_EQ(GetBe16(directory, 10), 0u);
    // Checksums of the table bytes; the file's own head checksum differs, as it leaves out
    // checkSumAdjustment.
    const std::vector<DirectoryRow> expected = {
        {"cvt ", 0x00691D39, 140, 510},     {"fpgm", 0x7134766A, 652, 171}, {"gdir", 0, 0, 0},
        {"head", 0xE078E577, 824, 54},      {"hhea", 0x0D9F1FCB, 880, 36},  {"hmtx", 0x25A2DBE7, 916, 24982},
        {"maxp", 0x1CDA0671, 25900, 32},    {"prep", 0x3B07F100, 25932, 1384},
    };
    // Lengths are the true ones while offsets advance by the padded ones: cvt at 140 takes 512
    // bytes, so fpgm starts at 652. The empty gdir record has zeros throughout and moves nothing.
    EXPECT_EQ(Rows(directory), expected);
    EXPECT_EQ(PartLengths(copy, false), (std::vector<DWORD>{140, 510, 171, 54, 36, 24982, 32, 1384}));
    std::array<TrueTypeTableSpan, 8> parts;
    // The inner call fills parts before the outer one reads them. The segment is the header's
    // 27336 bytes less 8, the segment header of 6 and the null segment of 6.
    EXPECT_EQ(TrueTypeHeaderSegmentSize(parts, TrueTypeHeaderParts(copy.get(), false, parts)), 27316u);
}

TEST(FontsHeaderDirectory, DbcsHeaderLeavesOutHheaAndHmtx)
{
    const Copy copy = CopyOf(ReadFileBytes(kDejaVuSans), true);
    ASSERT_NE(copy, nullptr);
    BYTE header[8] = {};
    // 8 + 6 + (12 + 16 × 6) + 512 + 172 + 56 + 32 + 1384 + 6.
    EXPECT_EQ(BuildTrueTypeHeaderDirectory(header, copy.get(), true), 2284u);
    const Bytes directory = DirectoryBytes(copy);
    EXPECT_EQ(GetBe16(directory, 4), 6u);
    // Six tables are no power of two: the range comes from four, 4 × 16 = 64 with exponent 2, and
    // 6 × 16 - 64 = 32 remain.
    EXPECT_EQ(GetBe16(directory, 6), 64u);
    EXPECT_EQ(GetBe16(directory, 8), 2u);
    EXPECT_EQ(GetBe16(directory, 10), 32u);
    std::vector<std::string> tags;
    for (const DirectoryRow& row : Rows(directory)) {
        tags.push_back(row.tag);
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"cvt ", "fpgm", "gdir", "head", "maxp", "prep"}));
    // Without hhea and hmtx the table moves up to offset 848, while its checksum stays that of the
    // full header.
    EXPECT_EQ(Rows(directory)[4], (DirectoryRow{"maxp", 0x1CDA0671, 108 + 512 + 172 + 56, 32}));
    EXPECT_EQ(PartLengths(copy, true), (std::vector<DWORD>{108, 510, 171, 54, 32, 1384}));
}

TEST(FontsHeaderDirectory, FontWithoutOptionalTables)
{
    // head 54, hhea 36, hmtx 16 (4 glyphs), maxp 6: with gdir n = 5.
    const Copy copy = CopyOf(BuildTestFont(MinimalFontTables(4)), false);
    ASSERT_NE(copy, nullptr);
    BYTE header[8] = {};
    EXPECT_EQ(BuildTrueTypeHeaderDirectory(header, copy.get(), false), 8u + 6u + 92u + 56u + 36u + 16u + 8u + 6u);
    // The glyph count fills bytes 6 and 7 of the header, high byte first.
    EXPECT_EQ(header[7], 4);
    const Bytes directory = DirectoryBytes(copy);
    EXPECT_EQ(GetBe16(directory, 4), 5u);
    EXPECT_EQ(GetBe16(directory, 6), 64u);
    EXPECT_EQ(GetBe16(directory, 8), 2u);
    EXPECT_EQ(GetBe16(directory, 10), 16u);
    const std::vector<DirectoryRow> rows = Rows(directory);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (DirectoryRow{"gdir", 0, 0, 0}));
    // This is head, directly behind the directory of 12 + 16 × 5 = 92 bytes, as gdir before it
    // takes no room.
    EXPECT_EQ(rows[1].offset, 92u);
    // The six bytes are summed as 0x00005000 + 0x00040000, the second word filled up with two zero
    // bytes.
    EXPECT_EQ(rows[4], (DirectoryRow{"maxp", 0x00045000, 92 + 56 + 36 + 16, 6}));
}

TEST(FontsHeaderDirectory, BuildingAgainForAChainedFontGivesTheSameHeader)
{
    const Copy copy = CopyOf(ReadFileBytes(kDejaVuSans), false);
    BYTE first[8] = {};
    BYTE second[8] = {};
    ASSERT_EQ(BuildTrueTypeHeaderDirectory(first, copy.get(), false), 27336u);
    const Bytes directory = DirectoryBytes(copy);
    // The second run finds a directory that the first has already rewritten in the copy, and must
    // still come to the same tables, offsets and checksums.
    EXPECT_EQ(BuildTrueTypeHeaderDirectory(second, copy.get(), false), 27336u);
    EXPECT_EQ(DirectoryBytes(copy), directory);
    EXPECT_EQ(Bytes(first, first + 8), Bytes(second, second + 8));
}

TEST(FontsHeaderDirectory, FontWithoutMaxpHasNoHeader)
{
    std::vector<TestTable> tables = MinimalFontTables(4);
    std::erase_if(tables, [](const TestTable& t) { return t.tag == "maxp"; });
    const Copy copy = CopyOf(BuildTestFont(tables), false);
    ASSERT_NE(copy, nullptr);
    BYTE header[8] = {};
    // The copy can be made without maxp, but the header needs its glyph count; a length of 0
    // reports the failure.
    EXPECT_EQ(BuildTrueTypeHeaderDirectory(header, copy.get(), false), 0u);
}

TEST(FontsHeaderDirectory, ChecksumFillsTheLastWordWithZeros)
{
    const BYTE bytes[] = {0x00, 0x00, 0x00, 0x01, 0x12, 0x34, 0x56};
    // The three bytes left over count as 0x12345600, to which the first word adds 1.
    EXPECT_EQ(TrueTypeTableChecksum(bytes, 7), 0x12345601u);
    EXPECT_EQ(TrueTypeTableChecksum(bytes, 4), 1u);
    const BYTE high[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x02};
    // The sum is kept to 32 bits: 0xFFFFFFFF + 2 wraps to 1.
    EXPECT_EQ(TrueTypeTableChecksum(high, 8), 1u);
}

}  // namespace
