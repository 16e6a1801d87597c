// Reading a TrueType file for download: which fonts can go as TrueType, damaged files refused
// without reading past their bytes, collections resolved by family name, and the data copy with
// its index of tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "fonts_test_device.h"
#include "plugin/fonts/truetype_collection.h"
#include "plugin/fonts/truetype_download_check.h"
#include "plugin/fonts/truetype_font_data.h"
#include "support/paths.h"
#include "truetype_test_fonts.h"

namespace {

using namespace fontstest;

// The copy is one malloc-style block held as void*, which the default deleter cannot destroy, so
// it is released with free.
struct CopyDeleter {
    void operator()(void* copy) const { std::free(copy); }
};
using Copy = std::unique_ptr<void, CopyDeleter>;

// The result owns the copy and is empty when the directory was refused, so callers check it before
// they look at the index.
Copy MakeCopy(const Bytes& file, std::size_t fontOffset, bool dbcs, bool wholeFile = true)
{
    return Copy(BuildTrueTypeFontCopy(file.data(), file.size(), fontOffset, dbcs, wholeFile));
}

// The index sits at the very start of the copy and is addressed by slot number. The reference
// points into the copy and is valid just as long as the copy lives.
const TrueTypeIndexEntry& Entry(const Copy& copy, TrueTypeIndexSlot slot)
{
    return TrueTypeIndex(copy.get())[static_cast<std::size_t>(slot)];
}

// Packs four characters with the first in the highest byte, as the file stores a tag: "cmap" gives
// 0x636D6170. The parameter of five chars accepts a literal of exactly four characters plus its
// terminator, and the casts to BYTE keep a negative char from spreading its sign into the other
// bytes.
constexpr DWORD Tag(const char (&name)[5])
{
    return (DWORD{static_cast<BYTE>(name[0])} << 24) | (DWORD{static_cast<BYTE>(name[1])} << 16) |
           (DWORD{static_cast<BYTE>(name[2])} << 8) | DWORD{static_cast<BYTE>(name[3])};
}

TEST(FontsTrueTypeFile, DejaVuAndTheSmallestFontAreDownloadable)
{
    const Bytes dejavu = ReadFileBytes(kDejaVuSans);
    ASSERT_FALSE(dejavu.empty());
    EXPECT_TRUE(IsDownloadableTrueTypeFont(dejavu.data(), dejavu.size(), 0));
    const Bytes minimal = BuildTestFont(MinimalFontTables());
    EXPECT_TRUE(IsDownloadableTrueTypeFont(minimal.data(), minimal.size(), 0));
}

struct DamageCase {
    const char* name;
    std::function<void(Bytes&)> damage;
    bool directoryReadable;  // the copy can still be made (the fault lies inside a table)
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Builds the font anew without the table, so the directory and its count stay consistent and the
// missing table is the one fault.
Bytes MinimalWithout(const std::string& tag)
{
    std::vector<TestTable> tables = MinimalFontTables();
    std::erase_if(tables, [&](const TestTable& t) { return t.tag == tag; });
    return BuildTestFont(tables);
}

// In a directory record the offset is at +8 and the length at +12. Where the directory itself is
// cut or points outside the file, or into itself, the copy is refused as well. Where a table is
// merely absent, too short or wrong inside, the copy is made and the download check alone refuses
// the font.
const DamageCase kDamageCases[] = {
    {"EmptyFile", [](Bytes& f) { f.clear(); }, false},
    {"OffsetTableCut", [](Bytes& f) { f.resize(8); }, false},
    {"DirectoryCut", [](Bytes& f) { f.resize(12 + 16 * 3); }, false},
    {"TableLengthPastEnd", [](Bytes& f) { SetBe32(f, RecordOf(f, "glyf") + 12, 0x7FFFFFF0); }, false},
    {"TableOffsetPastEnd", [](Bytes& f) { SetBe32(f, RecordOf(f, "cmap") + 8, static_cast<std::uint32_t>(f.size() + 4)); },
     false},
    {"TableOffsetAndLengthWrap", [](Bytes& f) {
         // In 32 bits 0xFFFFFFF0 + 0x20 wraps round to 0x10, which looks like an end well within
         // the file. The range check must not rely on that sum.
         SetBe32(f, RecordOf(f, "post") + 8, 0xFFFFFFF0);
         SetBe32(f, RecordOf(f, "post") + 12, 0x20);
     }, false},
    {"TableOverTheDirectory", [](Bytes& f) { SetBe32(f, RecordOf(f, "cmap") + 8, 4); }, false},
    {"NoTables", [](Bytes& f) { SetBe16(f, 4, 0); }, true},
    {"TableCountPastEnd", [](Bytes& f) { SetBe16(f, 4, 0xFFFF); }, false},
    {"NoPost", [](Bytes& f) { f = MinimalWithout("post"); }, true},
    {"NoLoca", [](Bytes& f) { f = MinimalWithout("loca"); }, true},
    {"MacintoshCmapOnly",
     [](Bytes& f) { f = BuildTestFont(MinimalFontTables(4, CmapTable({{1, 0, Format0Subtable({{0x41, 1}})}}))); }, true},
    {"CmapRecordsPastTable", [](Bytes& f) { SetBe16(f, GetBe32(f, RecordOf(f, "cmap") + 8) + 2, 500); }, true},
    {"CmapSubtablePastTable", [](Bytes& f) { SetBe32(f, GetBe32(f, RecordOf(f, "cmap") + 8) + 8, 0x10000); }, true},
    {"CmapCut", [](Bytes& f) { SetBe32(f, RecordOf(f, "cmap") + 12, 3); }, true},
    {"LocaShorterThanTheGlyphs", [](Bytes& f) { SetBe16(f, GetBe32(f, RecordOf(f, "maxp") + 8) + 4, 100); }, true},
    {"HeadCut", [](Bytes& f) { SetBe32(f, RecordOf(f, "head") + 12, 20); }, true},
    {"MaxpCut", [](Bytes& f) { SetBe32(f, RecordOf(f, "maxp") + 12, 4); }, true},
    {"HheaCut", [](Bytes& f) { SetBe32(f, RecordOf(f, "hhea") + 12, 30); }, true},
};

class FontsTrueTypeDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(FontsTrueTypeDamage, IsRefusedWithoutReadingPastTheFile)
{
    Bytes file = BuildTestFont(MinimalFontTables());
    GetParam().damage(file);
    // An exact-size copy, so that a read past the end is seen by the address checker.
    const std::unique_ptr<BYTE[]> exact(new BYTE[file.size() + 1]);
    std::copy(file.begin(), file.end(), exact.get());
    // The download check refuses each case, including those whose copy succeeds below: a copy
    // needs a readable directory, while a download also needs the contents of the tables.
    EXPECT_FALSE(IsDownloadableTrueTypeFont(exact.get(), file.size(), 0));
    const Copy copy(BuildTrueTypeFontCopy(exact.get(), file.size(), 0, false, true));
    EXPECT_EQ(copy != nullptr, GetParam().directoryReadable);
    // The DBCS layout is built table by table instead of taking the file over whole, so the same
    // damage has to be caught on that path too.
    const Copy dbcsCopy(BuildTrueTypeFontCopy(exact.get(), file.size(), 0, true, false));
    EXPECT_EQ(dbcsCopy != nullptr, GetParam().directoryReadable);
}

INSTANTIATE_TEST_SUITE_P(Table, FontsTrueTypeDamage, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One expected index entry. The file offset is as the font has it, without the space the index
// takes up in the copy.
struct IndexRow {
    TrueTypeIndexSlot slot;
    DWORD tag;
    DWORD fileOffset;  // 0: the font lacks the table
    DWORD length;
};

// DejaVu Sans as FreeType lists its tables.
const IndexRow kDejaVuSansTables[] = {
    {TrueTypeIndexSlot::Cvt, Tag("cvt "), 55952, 510},    {TrueTypeIndexSlot::Fpgm, Tag("fpgm"), 56464, 171},
    {TrueTypeIndexSlot::Head, Tag("head"), 614156, 54},   {TrueTypeIndexSlot::Hhea, Tag("hhea"), 614212, 36},
    {TrueTypeIndexSlot::Hmtx, Tag("hmtx"), 614248, 24982}, {TrueTypeIndexSlot::Maxp, Tag("maxp"), 680628, 32},
    {TrueTypeIndexSlot::Prep, Tag("prep"), 758336, 1384},  {TrueTypeIndexSlot::Pclt, 0, 0, 0},
    {TrueTypeIndexSlot::Cmap, Tag("cmap"), 48896, 7056},  {TrueTypeIndexSlot::Loca, Tag("loca"), 655612, 25016},
    {TrueTypeIndexSlot::Glyf, Tag("glyf"), 56648, 557508},
};

TEST(FontsTrueTypeCopy, WholeFileCopyIndexesTheTablesWhereTheFileHasThem)
{
    const Bytes file = ReadFileBytes(kDejaVuSans);
    const Copy copy = MakeCopy(file, 0, false);
    ASSERT_NE(copy, nullptr);
    const TrueTypeIndexEntry& directory = Entry(copy, TrueTypeIndexSlot::Directory);
    EXPECT_EQ(directory.tag, 0u);
    EXPECT_EQ(directory.checksum, 0u);
    // Offsets in the index count from the start of the copy. The index fills the first 224 bytes
    // and the font follows, so the directory, at 0 in the file, is found at 224.
    EXPECT_EQ(directory.offset, 224u);
    // An offset table of 12 bytes and 20 records of 16 bytes: 332.
    EXPECT_EQ(directory.length, 12u + 16u * 20u);
    for (const IndexRow& row : kDejaVuSansTables) {
        const TrueTypeIndexEntry& entry = Entry(copy, row.slot);
        SCOPED_TRACE(static_cast<int>(row.slot));
        EXPECT_EQ(entry.tag, row.tag);
        // A present table moves by the 224 bytes of the index, so cvt goes from 55952 to 56176. An
        // absent one such as PCLT keeps offset 0 without the shift, which is how a reader can tell
        // that it is missing.
        EXPECT_EQ(entry.offset, row.fileOffset == 0 ? 0 : row.fileOffset + 224);
        EXPECT_EQ(entry.length, row.length);
    }
    EXPECT_EQ(Entry(copy, TrueTypeIndexSlot::Cvt).checksum, 0x00691D39u);
    const BYTE* bytes = static_cast<const BYTE*>(copy.get()) + 224;
    EXPECT_TRUE(std::equal(file.begin(), file.end(), bytes));
}

TEST(FontsTrueTypeCopy, DbcsCopyHoldsTheDirectoryAndTheTablesBeforeGlyf)
{
    const Bytes file = ReadFileBytes(kDejaVuSans);
    const Copy copy = MakeCopy(file, 0, true);
    ASSERT_NE(copy, nullptr);
    // In directory order after the 332-byte directory, each padded to 4 bytes:
    // OS/2 88, cmap 7056, cvt 512, fpgm 172, head 56, hhea 36, hmtx 24984, loca 25016, maxp 32,
    // post 62052, prep 1384.
    const struct {
        TrueTypeIndexSlot slot;
        // Counted from the start of the copy, so 224 is added to the place in the font: cvt comes
        // after the directory, OS/2 and cmap at 332 + 88 + 7056 = 7476.
        DWORD offset;
        // The length without padding: cvt has 510 bytes here although the next table starts 512
        // bytes on.
        DWORD length;
        // Where the file has the same bytes; 0 leaves the comparison out, so for OS/2 and post
        // just the place and length are checked.
        DWORD fileOffset;
    } rows[] = {
        {TrueTypeIndexSlot::Os2, 224 + 332, 86, 0},           {TrueTypeIndexSlot::Cmap, 224 + 420, 7056, 48896},
        {TrueTypeIndexSlot::Cvt, 224 + 7476, 510, 55952},     {TrueTypeIndexSlot::Fpgm, 224 + 7988, 171, 56464},
        {TrueTypeIndexSlot::Head, 224 + 8160, 54, 614156},    {TrueTypeIndexSlot::Hhea, 224 + 8216, 36, 614212},
        {TrueTypeIndexSlot::Hmtx, 224 + 8252, 24982, 614248}, {TrueTypeIndexSlot::Loca, 224 + 33236, 25016, 655612},
        {TrueTypeIndexSlot::Maxp, 224 + 58252, 32, 680628},   {TrueTypeIndexSlot::Post, 224 + 58284, 62052, 0},
        {TrueTypeIndexSlot::Prep, 224 + 120336, 1384, 758336},
    };
    const BYTE* base = static_cast<const BYTE*>(copy.get());
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.slot));
        const TrueTypeIndexEntry& entry = Entry(copy, row.slot);
        EXPECT_EQ(entry.offset, row.offset);
        EXPECT_EQ(entry.length, row.length);
        if (row.fileOffset != 0) {
            EXPECT_TRUE(std::equal(base + row.offset, base + row.offset + row.length, file.begin() + row.fileOffset));
        }
    }
    // The outlines stay in GDI's file; the copy's directory no longer points at them.
    const TrueTypeIndexEntry& glyf = Entry(copy, TrueTypeIndexSlot::Glyf);
    EXPECT_EQ(glyf.offset, 0u);
    EXPECT_EQ(glyf.length, 0u);
    // The directory's offsets are relative to the font bytes, big-endian.
    const Bytes directory(base + 224, base + 224 + 332);
    const std::size_t cmapRecord = RecordOf(directory, "cmap");
    ASSERT_NE(cmapRecord, 0u);
    // 332 bytes of directory plus 88 of padded OS/2, without the 224 that the index entry for the
    // same table includes.
    EXPECT_EQ(GetBe32(directory, cmapRecord + 8), 420u);
    EXPECT_EQ(GetBe32(directory, RecordOf(directory, "glyf") + 8), 0u);
}

TEST(FontsTrueTypeCollection, MemberIsChosenByTheExactFamilyName)
{
    // The longer name with the same prefix comes first: a prefix match would take it.
    const Bytes longer = BuildTestFont(MinimalFontTables(4, {}, u"Quill Sans"));
    const Bytes shorter = BuildTestFont(MinimalFontTables(4, {}, u"Quill"));
    const Bytes file = BuildTestCollection({longer, shorter});
    // The collection header is 12 bytes, followed by one four-byte offset per member, so the
    // members' offsets are read at 12 and 16 and the first font starts at 12 + 4 * 2 = 20.
    const std::size_t first = GetBe32(file, 12);
    const std::size_t second = GetBe32(file, 16);
    ASSERT_EQ(first, 20u);

    EXPECT_EQ(FindFontInCollection(file.data(), file.size(), u"Quill"), std::optional<std::size_t>(second));
    EXPECT_EQ(FindFontInCollection(file.data(), file.size(), u"Quill Sans"), std::optional<std::size_t>(first));
    // A beginning of the family name is not enough either: the lengths must agree in both
    // directions.
    EXPECT_EQ(FindFontInCollection(file.data(), file.size(), u"Quil"), std::nullopt);
    EXPECT_EQ(FindFontInCollection(file.data(), file.size(), u"Mac name"), std::nullopt);
    // A plain font is no collection, so nothing is found even though it bears the very name asked
    // for.
    EXPECT_EQ(FindFontInCollection(longer.data(), longer.size(), u"Quill Sans"), std::nullopt);
}

TEST(FontsTrueTypeCollection, DamagedCollectionsFindNothing)
{
    const Bytes member = BuildTestFont(MinimalFontTables(4, {}, u"Quill"));
    Bytes manyFonts = BuildTestCollection({member});
    // The number of members is at byte 8. Times four bytes per offset, 0x40000000 is exactly 2^32,
    // which becomes 0 in 32-bit arithmetic and would pass a careless size check.
    SetBe32(manyFonts, 8, 0x40000000);
    Bytes memberPastEnd = BuildTestCollection({member, member});
    // Puts the first member right at the end of the file, where not one byte of its directory can
    // be read.
    SetBe32(memberPastEnd, 12, static_cast<std::uint32_t>(memberPastEnd.size()));
    Bytes nameCut = BuildTestCollection({member});
    // Table offsets in a collection count from the start of the file, but the directory is the
    // member's own, so RecordOf is given the member's start. Ten bytes are too few for the names
    // that the table claims to hold.
    SetBe32(nameCut, RecordOf(nameCut, "name", GetBe32(nameCut, 12)) + 12, 10);

    EXPECT_EQ(FindFontInCollection(manyFonts.data(), manyFonts.size(), u"Quill"), std::nullopt);
    // The first member is unreadable; the second one is still found.
    EXPECT_EQ(FindFontInCollection(memberPastEnd.data(), memberPastEnd.size(), u"Quill"),
              std::optional<std::size_t>(GetBe32(memberPastEnd, 16)));
    EXPECT_EQ(FindFontInCollection(nameCut.data(), nameCut.size(), u"Quill"), std::nullopt);
    // Ten bytes end inside the 12-byte collection header, before the member count is complete.
    EXPECT_EQ(FindFontInCollection(manyFonts.data(), 10, u"Quill"), std::nullopt);
}

TEST(FontsTrueTypeCollection, CollectionMemberIsCopiedAsAPlainFont)
{
    const Bytes serif = BuildTestFont(MinimalFontTables(4, {}, u"Quill Serif"));
    const Bytes sans = BuildTestFont(MinimalFontTables(6, {}, u"Quill Sans"));
    const Bytes file = BuildTestCollection({serif, sans});
    const std::size_t member = GetBe32(file, 16);
    // Even with the whole file asked for, a member is laid out anew as a font of its own, because
    // its offsets in the file refer to the collection as a whole.
    const Copy copy = MakeCopy(file, member, false);
    ASSERT_NE(copy, nullptr);
    // The second member's tables, laid out from its 12 + 16 × 10 byte directory: OS/2 at 172 (78
    // → 80), cmap at 252 ...
    EXPECT_EQ(Entry(copy, TrueTypeIndexSlot::Os2).offset, 224u + 172u);
    EXPECT_EQ(Entry(copy, TrueTypeIndexSlot::Loca).length, 14u);  // 7 short entries
    // Six metrics of four bytes, an advance and a bearing each.
    EXPECT_EQ(Entry(copy, TrueTypeIndexSlot::Hmtx).length, 24u);
    const TrueTypeTableSpan maxp = IndexedTable(copy.get(), TrueTypeIndexSlot::Maxp);
    ASSERT_NE(maxp.bytes, nullptr);
    // The glyph count is at byte 4 of maxp, high byte first. The first member has 4 glyphs, so 6
    // shows that the second one was copied.
    EXPECT_EQ((maxp.bytes[4] << 8) | maxp.bytes[5], 6);
}

// A collection of two real fonts, opened by the stand-in engine (which shows its first member).
TEST(FontsTrueTypeCollection, FontObjectOfACollectionIsDownloadableThroughItsMember)
{
    testsupport::TempDir folder;
    const Bytes sans = ReadFileBytes(kDejaVuSans);
    const Bytes file = BuildTestCollection({ReadFileBytes(kDejaVuSerif), sans});
    const auto path = folder.path() / "pair.ttc";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                 static_cast<std::streamsize>(file.size()));
    auto font = OpenFont(path);
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->FamilyName(), u"DejaVu Serif");
    // The check takes no device here and works from the font object alone.
    EXPECT_TRUE(IsDownloadableTrueType(nullptr, font->get()));
    // Given a font object instead of a name, the lookup answers with a pointer to the member
    // inside the caller's bytes, not with an offset.
    EXPECT_EQ(FindFontInCollection(file.data(), file.size(), font->get()), file.data() + GetBe32(file, 12));

    // Zeroed, so the slot holds no font data yet and the first call has to make the copy.
    FontSlot slot{};
    ASSERT_NE(CopyTrueTypeFontData(slot, font->get()), nullptr);
    // DejaVu Serif's own tables, not those of the file's whole.
    const Bytes serif = ReadFileBytes(kDejaVuSerif);
    const TrueTypeTableSpan glyf = IndexedTable(slot.fontData, TrueTypeIndexSlot::Glyf);
    EXPECT_EQ(glyf.length, GetBe32(serif, RecordOf(serif, "glyf") + 12));
    // A second call returns the copy that the slot already holds rather than making another one.
    EXPECT_EQ(CopyTrueTypeFontData(slot, font->get()), slot.fontData);
    // The slot is a local here and nothing else releases its data, so the test frees it.
    std::free(slot.fontData);
}

TEST(FontsTrueTypeFile, DbcsFontOfAPlainFileMustCarryItsFamilyName)
{
    auto font = OpenFont(kDejaVuSans);
    ASSERT_NE(font, nullptr);
    MarkAsDbcs(*font);
    EXPECT_TRUE(IsDownloadableTrueType(nullptr, font->get()));
    // Same length, another name: the name table no longer matches.
    IFIMETRICS* ifi = font->Metrics();
    // The metrics hold the family name as a byte distance from their own start, so the pointer is
    // moved as bytes before it is read as characters.
    auto* family = reinterpret_cast<char16_t*>(reinterpret_cast<BYTE*>(ifi) + ifi->dpwszFamilyName);
    // Makes sure that index 10, changed next, is the final letter of the name and not beyond it.
    ASSERT_EQ(std::u16string(family), u"DejaVu Sans");
    family[10] = u'z';
    EXPECT_FALSE(IsDownloadableTrueType(nullptr, font->get()));
    // A font of another character set does not ask for the name.
    font->Metrics()->jWinCharSet = ANSI_CHARSET;
    EXPECT_TRUE(IsDownloadableTrueType(nullptr, font->get()));
}

}  // namespace
