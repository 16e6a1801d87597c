// TrueType fonts downloaded into the page buffer, read back as PCL XL: the font header with its
// GT segment, class 0 characters, fonts chained per block of 224 glyphs, composite glyphs, the
// font of a run of glyphs, and the TrueTypeFormat option.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "fonts_test_device.h"
#include "plugin/fonts/font_download.h"
#include "plugin/fonts/font_slots.h"
#include "plugin/hooks/page_fonts.h"
#include "support/paths.h"
#include "truetype_test_fonts.h"

namespace {

using namespace fontstest;

// Where DejaVu Sans keeps its tables (as FreeType lists them) and glyph 'A' (glyph 36) in glyf.
constexpr std::size_t kCvtAt = 55952;
constexpr std::size_t kGlyfAt = 56648;
// The 5432 is the glyph's offset inside glyf, so its outline starts at byte 56648 + 5432 = 62080
// of the file.
constexpr std::size_t kGlyphAAt = kGlyfAt + 5432;
constexpr std::size_t kGlyphALength = 252;

// Keeps the raw bytes of DejaVu Sans next to the opened font, so a test can compare what went into
// the page buffer with the file itself. Each test gets a new fixture, which is why font ids start
// again at 0x4001 in each of them.
class FontsTrueTypeDownload : public FontDeviceTest {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so it has to be called by hand, and before
        // the font is opened.
        FontDeviceTest::SetUp();
        file = ReadFileBytes(kDejaVuSans);
        sans = OpenFont(kDejaVuSans);
        // A fatal failure here keeps the test body from running, so the tests can dereference the
        // font without a check.
        ASSERT_NE(sans, nullptr);
    }

    // Shortens the call for tests that don't care about every argument. Without a value pointer
    // the resulting glyph number goes to a local and is dropped; without a character the glyph
    // handle stands alone.
    bool Download(standin::GdiFont& font, HGLYPH glyph, WCHAR character = 0, ULONG* value = nullptr,
                  bool symbol = false)
    {
        ULONG ignored = 0;
        return XlDownloadGlyph(&device, font.get(), glyph, character, value != nullptr ? value : &ignored, symbol,
                               nullptr);
    }

    // The glyph number in each character's class 0 header.
    std::vector<unsigned> CharGlyphs(const std::vector<pxl::Operator>& operators) const
    {
        // The 4 is the position of the big-endian glyph number in the character data: after 01 00
        // 01 00 come 00 24 for glyph 36.
        return CharGlyphsAt(operators, 4);
    }

    Bytes file;
    std::unique_ptr<standin::GdiFont> sans;
};

TEST_F(FontsTrueTypeDownload, FirstGlyphSendsTheHeaderAndTheCharacter)
{
    ULONG value = 0;
    ASSERT_TRUE(Download(*sans, 36, u'A', &value));
    EXPECT_EQ(value, 36u);

    const auto ops = Operators();
    EXPECT_EQ(Names(ops), "BeginFontHeader ReadFontHeader EndFontHeader BeginChar ReadChar EndChar");
    EXPECT_EQ(Int(ops[0], "FontFormat"), 0);
    // The number in the name is the font id in decimal: 0x4001 is 16385, the id the slot is
    // checked for below.
    EXPECT_EQ(Text(ops[0], "FontName"), "QND-WM16385");

    // 8-byte header, GT segment of 27316 bytes, null segment.
    EXPECT_EQ(Int(ops[1], "FontHeaderLength"), 27336);
    const Bytes header = DataOf(ops[1]);
    ASSERT_EQ(header.size(), 27336u);
    // Bytes 6 and 7 hold 0x186D = 6253, the font's glyph count. The segment length 0x6AB4 is
    // 27316, and 8 + 6 for the segment's own tag and length + 27316 + 6 for the null segment gives
    // the 27336 above.
    EXPECT_EQ(Bytes(header.begin(), header.begin() + 14),
              (Bytes{0x00, 0x00, 0x02, 0x75, 0x01, 0x00, 0x18, 0x6D, 'G', 'T', 0x00, 0x00, 0x6A, 0xB4}));
    // Eight records make the directory 12 + 16 * 8 = 140 bytes. The padded cvt, fpgm, head, hhea,
    // hmtx, maxp and prep take 512 + 172 + 56 + 36 + 24984 + 32 + 1384 = 27176 bytes, which with
    // the directory fills the segment's 27316, so the eighth record adds no table bytes.
    EXPECT_EQ(GetBe16(header, 14 + 4), 8u);  // numTables of the rewritten directory
    // The first table after the 140-byte directory is cvt, 510 bytes and 2 of padding.
    EXPECT_TRUE(std::equal(header.begin() + 154, header.begin() + 154 + 510, file.begin() + kCvtAt));
    EXPECT_EQ(GetBe16(header, 154 + 510), 0u);
    EXPECT_EQ(Bytes(header.end() - 6, header.end()), (Bytes{0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}));

    // Glyph 36 goes as code 36 + 32 with its class 0 header and glyf data.
    EXPECT_EQ(Text(ops[3], "FontName"), "QND-WM16385");
    EXPECT_EQ(Int(ops[4], "CharCode"), 68);
    EXPECT_EQ(Int(ops[4], "CharDataSize"), static_cast<std::int64_t>(kGlyphALength + 6));
    const Bytes character = DataOf(ops[4]);
    ASSERT_EQ(character.size(), kGlyphALength + 6);
    // The 0x0100 in bytes 2 and 3 is 256: the 252 outline bytes plus the two-byte length and the
    // two-byte glyph number, without the first two bytes. The data size of 258 does include those.
    EXPECT_EQ(Bytes(character.begin(), character.begin() + 6), (Bytes{0x01, 0x00, 0x01, 0x00, 0x00, 0x24}));
    EXPECT_TRUE(std::equal(character.begin() + 6, character.end(), file.begin() + kGlyphAAt));

    const FontSlot& slot = Slot(0);
    EXPECT_EQ(slot.fontId, 0x4001);
    EXPECT_EQ(slot.flags & kFontHeaderSent, kFontHeaderSent);
    // The slot counts the outline's 252 bytes but not the six header bytes of the character.
    EXPECT_EQ(slot.bytesSent, 27336u + kGlyphALength);
    EXPECT_EQ(slot.lastUsedPage, 1);
    EXPECT_EQ(slot.subFont, 1);
    // The download leaves its font selected, so text that follows can use it at once.
    EXPECT_EQ(pdev.currentFontId, 0x4001);
}

struct GlyphValueCase {
    const char* name;
    HGLYPH handle;
    WCHAR character;
    bool symbol;
    ULONG value;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of a dump of its bytes.
void PrintTo(const GlyphValueCase& c, std::ostream* os) { *os << c.name; }

// The base already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FontsGlyphValue : public FontsTrueTypeDownload, public ::testing::WithParamInterface<GlyphValueCase> {};

// For an ordinary font the handle is the glyph number unless it equals a non-zero character, in
// which case it is taken for a character and mapped: 65 with 'A' gives 36, while 65 without a
// character stays 65. A symbol font maps the character if there is one and otherwise the handle,
// so handle 7 with 'A' gives 36.
TEST_P(FontsGlyphValue, HandleOrMappedCharacter)
{
    const GlyphValueCase& c = GetParam();
    ULONG value = 0;
    ASSERT_TRUE(Download(*sans, c.handle, c.character, &value, c.symbol));
    EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FontsGlyphValue,
    ::testing::Values(GlyphValueCase{"HandleIsTheGlyph", 36, u'A', false, 36},
                      GlyphValueCase{"HandleEqualToTheCharacterIsMapped", u'A', u'A', false, 36},
                      GlyphValueCase{"WithoutCharacterTheHandleStays", u'A', 0, false, u'A'},
                      GlyphValueCase{"SymbolFontMapsTheCharacter", 7, u'A', true, 36},
                      GlyphValueCase{"SymbolFontWithoutCharacterMapsTheHandle", u'A', 0, true, 36}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontsTrueTypeDownload, UnmappedCharacterFails)
{
    // DejaVu Sans has no glyph for U+E000; the handle equals the character, so it must be mapped.
    ASSERT_EQ(sans->GlyphFor(0xE000), 0u);
    ULONG value = 0;
    EXPECT_FALSE(Download(*sans, 0xE000, 0xE000, &value));
}

TEST_F(FontsTrueTypeDownload, SameGlyphTwiceIsSentOnce)
{
    ASSERT_TRUE(Download(*sans, 36, u'A'));
    const DWORD length = pdev.xlBufferLength;
    ASSERT_TRUE(Download(*sans, 36, u'A'));
    // An unchanged buffer length shows that the repeat wrote nothing at all, not even a font
    // selection.
    EXPECT_EQ(pdev.xlBufferLength, length);
    ASSERT_TRUE(Download(*sans, 68, u'a'));
    const auto ops = Operators();
    EXPECT_EQ(Named(ops, "BeginFontHeader").size(), 1u);
    EXPECT_EQ(CharCodes(ops), (std::vector<std::int64_t>{68, 100}));
}

TEST_F(FontsTrueTypeDownload, GlyphWithoutOutlineIsMarkedWithoutACharacter)
{
    ASSERT_TRUE(Download(*sans, 3, u' '));
    EXPECT_EQ(Names(Operators()), "BeginFontHeader ReadFontHeader EndFontHeader");
    // Code 35 is glyph 3 + 32. It is recorded as sent although no character operators went out,
    // because the glyph has no outline bytes to send.
    EXPECT_TRUE(IsCodeSent(Slot(0), 35));
}

// A glyph's block is glyph / 224 and its code glyph % 224 + 32, which keeps codes within 32 to
// 255. So 447 = 224 + 223 becomes code 255 of block 1, the last code that block has.
TEST_F(FontsTrueTypeDownload, GlyphsPastTheFirst224GoToChainedFonts)
{
    // Glyph 0 is code 32 of the first font; 224 and 447 are codes 32 and 255 of a second one.
    ASSERT_TRUE(Download(*sans, 0));
    ASSERT_TRUE(Download(*sans, 224));
    ASSERT_TRUE(Download(*sans, 447));
    const auto ops = Operators();
    const auto headers = Named(ops, "BeginFontHeader");
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(Text(*headers[0], "FontName"), "QND-WM16385");
    EXPECT_EQ(Text(*headers[1], "FontName"), "QND-WM16386");
    // 224 and 447 are composites: [42, 5929] and [168, 118], sent after them with code 0xFFFF.
    EXPECT_EQ(CharCodes(ops), (std::vector<std::int64_t>{32, 32, 0xFFFF, 0xFFFF, 255, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(CharGlyphs(ops), (std::vector<unsigned>{0, 224, 42, 5929, 447, 168, 118}));
    const auto begins = Named(ops, "BeginChar");
    EXPECT_EQ(Text(*begins[0], "FontName"), "QND-WM16385");
    // Components go to the font of the composite that needs them, whatever their own number: glyph
    // 42 would belong to the first block and 5929 to a much later one, yet both are sent to the
    // second font.
    for (std::size_t i = 1; i < begins.size(); ++i) {
        EXPECT_EQ(Text(*begins[i], "FontName"), "QND-WM16386") << i;
    }

    ASSERT_EQ(pdev.fontTable->usedSlots, 2);
    EXPECT_EQ(Slot(0).chainNext, 1);
    EXPECT_EQ(Slot(1).chainNext, 0);
    // The sub-font number is the block counted from 1.
    EXPECT_EQ(Slot(0).subFont, 1);
    EXPECT_EQ(Slot(1).subFont, 2);
    // Both slots point at one copy of the font data, so that buffer may be released just once for
    // the whole chain.
    EXPECT_EQ(Slot(1).fontData, Slot(0).fontData);
    EXPECT_TRUE(IsCodeSent(Slot(1), 32));
    EXPECT_TRUE(IsCodeSent(Slot(1), 255));
}

TEST_F(FontsTrueTypeDownload, CompositeComponentsGoAgainWithEachComposite)
{
    // A grave (130) is [36, 5925], A acute (131) is [36, 5923].
    ASSERT_TRUE(Download(*sans, 130));
    // Glyph 36 is sent again here although the first composite already brought it: components
    // carry code 0xFFFF rather than a code of their own and are not remembered as sent.
    ASSERT_TRUE(Download(*sans, 131));
    const auto ops = Operators();
    EXPECT_EQ(CharCodes(ops), (std::vector<std::int64_t>{162, 0xFFFF, 0xFFFF, 163, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(CharGlyphs(ops), (std::vector<unsigned>{130, 36, 5925, 131, 36, 5923}));
    // The components count in the bytes sent: 24 + 252 + 204 (5925) ...
    EXPECT_GT(Slot(0).bytesSent, 27336u + 24u + 252u);
}

TEST_F(FontsTrueTypeDownload, RunsOfGlyphValuesSelectTheirBlocksFont)
{
    // Glyphs 36, 68 and 40 lie in block 0 and 300 and 301 in block 1, so this loop creates two
    // fonts, 0x4001 and then 0x4002.
    for (HGLYPH glyph : {36u, 68u, 300u, 301u, 40u}) {
        ASSERT_TRUE(Download(*sans, glyph)) << glyph;
    }
    const ULONG values[] = {36, 68, 300, 301, 40};
    BYTE codes[5] = {};
    // The answer is the length of the leading run that shares one block, and that block's font
    // becomes current. The run ends before 300, so the caller has to go on from there with a new
    // call, as the next ones do: 300 % 224 + 32 = 108.
    EXPECT_EQ(XlMapGlyphsToCharCodes(&device, codes, values, 5, sans->get()), 2u);
    EXPECT_EQ(codes[0], 68);
    EXPECT_EQ(codes[1], 100);
    EXPECT_EQ(pdev.currentFontId, 0x4001);
    EXPECT_EQ(XlMapGlyphsToCharCodes(&device, codes, values + 2, 3, sans->get()), 2u);
    EXPECT_EQ(codes[0], 108);
    EXPECT_EQ(codes[1], 109);
    EXPECT_EQ(pdev.currentFontId, 0x4002);
    EXPECT_EQ(XlMapGlyphsToCharCodes(&device, codes, values + 4, 1, sans->get()), 1u);
    EXPECT_EQ(codes[0], 72);
    EXPECT_EQ(pdev.currentFontId, 0x4001);

    // A block never downloaded has no font to select; nothing else does either.
    const ULONG unsent[] = {1000};
    EXPECT_EQ(XlMapGlyphsToCharCodes(&device, codes, unsent, 1, sans->get()), 0u);
    EXPECT_EQ(XlMapGlyphsToCharCodes(&device, codes, values, 0, sans->get()), 0u);
    // This font is open but has never been downloaded, so it has no slot, and both mapping and
    // selection refuse it.
    auto serif = OpenFont(kDejaVuSerif);
    EXPECT_EQ(XlMapGlyphsToCharCodes(&device, codes, values, 1, serif->get()), 0u);
    EXPECT_FALSE(SelectCurrentFont(&device, serif->get()));
    ASSERT_TRUE(SelectCurrentFont(&device, sans->get()));
    EXPECT_EQ(pdev.currentFontId, 0x4001);
}

TEST_F(FontsTrueTypeDownload, HeadersAreSentOncePerFontWhileFontsAlternate)
{
    auto serif = OpenFont(kDejaVuSerif);
    ASSERT_TRUE(Download(*sans, 36));
    ASSERT_TRUE(Download(*serif, 36));
    EXPECT_EQ(pdev.currentFontId, 0x4002);
    // Going back to the first font selects its id again without a new header.
    ASSERT_TRUE(Download(*sans, 37));
    EXPECT_EQ(pdev.currentFontId, 0x4001);
    const auto ops = Operators();
    EXPECT_EQ(Named(ops, "BeginFontHeader").size(), 2u);
    const auto begins = Named(ops, "BeginChar");
    ASSERT_EQ(begins.size(), 3u);
    EXPECT_EQ(Text(*begins[2], "FontName"), "QND-WM16385");
}

TEST_F(FontsTrueTypeDownload, OneFaceAtTwoSizesSharesAFontButNotWithSimulatedBold)
{
    auto small = OpenFont(kDejaVuSans, 12);
    auto bold = OpenFont(kDejaVuSans, 40, FO_SIM_BOLD);
    // The two checks fix the premise: the sizes are separate realised fonts with different iUniq,
    // but they share the face's iTTUniq. The single slot below therefore shows that slots are
    // matched by face; simulated bold still takes a slot of its own.
    ASSERT_NE(small->get()->iUniq, sans->get()->iUniq);
    ASSERT_EQ(small->get()->iTTUniq, sans->get()->iTTUniq);
    ASSERT_TRUE(Download(*sans, 36));
    ASSERT_TRUE(Download(*small, 37));
    EXPECT_EQ(pdev.fontTable->usedSlots, 1);
    ASSERT_TRUE(Download(*bold, 36));
    EXPECT_EQ(pdev.fontTable->usedSlots, 2);
    EXPECT_EQ(Slot(1).fontFlags, static_cast<DWORD>(FO_SIM_BOLD));
}

TEST_F(FontsTrueTypeDownload, FontsAreNumberedAnewAfterTheTableIsRenewed)
{
    ASSERT_TRUE(Download(*sans, 36));
    PurgeDownloadedFonts(&device, pdev);  // writes to the spool stream, not the page buffer
    // Without this the first download's header would still be among the operators read below, and
    // the count of one would not show that it was sent again.
    ClearPending();
    ASSERT_TRUE(Download(*sans, 36));
    const auto ops = Operators();
    ASSERT_EQ(Named(ops, "BeginFontHeader").size(), 1u);
    EXPECT_EQ(Text(ops[0], "FontName"), "QND-WM16385");
    EXPECT_EQ(CharCodes(ops), (std::vector<std::int64_t>{68}));
}

struct FormatCase {
    const char* name;
    const char* option;  // null: the option cannot be read
    bool outlines;
    bool graphics;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FontsTrueTypeFormat : public FontsTrueTypeDownload, public ::testing::WithParamInterface<FormatCase> {};

// The two answers are separate questions, and both are false when glyphs go as bitmaps. An unknown
// value such as the lower-case "graphics" counts as outlines, whereas an option that cannot be
// read gives false for both.
TEST_P(FontsTrueTypeFormat, Answers)
{
    const FormatCase& c = GetParam();
    if (c.option == nullptr) {
        helper.settings.erase("TrueTypeFormat");
    } else {
        SetFormat(c.option);
    }
    EXPECT_EQ(UseTrueTypeOutlineDownload(&device, sans->get()), c.outlines);
    EXPECT_EQ(IsTrueTypeAsGraphics(&device), c.graphics);
}

INSTANTIATE_TEST_SUITE_P(Table, FontsTrueTypeFormat,
                         ::testing::Values(FormatCase{"Outlines", "TRUETYPE", true, false},
                                           FormatCase{"Bitmap", "BITMAP", false, false},
                                           FormatCase{"Graphics", "GRAPHICS", false, true},
                                           FormatCase{"ComparedExactly", "graphics", true, false},
                                           FormatCase{"Unreadable", nullptr, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The device decides a realised font's download kind once for its job: a later change of the
// option leaves the fonts already decided as they were, a font realised afterwards gets the
// option's new answer, and a font without a unique id is asked each time.
TEST_F(FontsTrueTypeDownload, TheDownloadKindIsDecidedOncePerRealisedFont)
{
    SetFormat("TRUETYPE");
    EXPECT_EQ(DeviceFontDownloadKind(&device, sans->get()), FontDownloadKind::TrueType);
    SetFormat("BITMAP");
    EXPECT_EQ(DeviceFontDownloadKind(&device, sans->get()), FontDownloadKind::TrueType);
    const auto serif = OpenFont(kDejaVuSerif);
    ASSERT_NE(serif, nullptr);
    EXPECT_EQ(DeviceFontDownloadKind(&device, serif->get()), FontDownloadKind::Bitmap);

    const ULONG uniq = sans->get()->iUniq;
    // Zero means no unique id, so there is nothing to remember a decision under and the option is
    // read at each call.
    sans->get()->iUniq = 0;
    EXPECT_EQ(DeviceFontDownloadKind(&device, sans->get()), FontDownloadKind::Bitmap);
    SetFormat("TRUETYPE");
    EXPECT_EQ(DeviceFontDownloadKind(&device, sans->get()), FontDownloadKind::TrueType);
    sans->get()->iUniq = uniq;
}

TEST_F(FontsTrueTypeDownload, FontWithoutAWindowsMapGoesAsBitmaps)
{
    // DejaVu Sans with its Windows cmap records turned into Unicode-platform ones: FreeType still
    // reads the font, the download cannot map characters.
    Bytes patched = file;
    // A directory record is 16 bytes: tag, checksum, offset at +8 and length at +12. This reads
    // where cmap starts.
    const std::size_t cmap = GetBe32(patched, RecordOf(patched, "cmap") + 8);
    for (unsigned i = 0; i < GetBe16(patched, cmap + 2); ++i) {
        // Encoding records are 8 bytes each, start 4 bytes into cmap and open with the platform
        // number; 3 is Windows and 0 is Unicode.
        if (GetBe16(patched, cmap + 4 + 8 * i) == 3) {
            SetBe16(patched, cmap + 4 + 8 * i, 0);
        }
    }
    testsupport::TempDir folder;
    const auto path = folder.path() / "unmapped.ttf";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the font is opened from the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(patched.data()),
                                                 static_cast<std::streamsize>(patched.size()));
    auto font = OpenFont(path);
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(UseTrueTypeOutlineDownload(&device, font->get()));
    ASSERT_TRUE(Download(*font, 36, u'A'));
    const auto ops = Operators();
    ASSERT_FALSE(ops.empty());
    // The download still succeeds, but with a 24-byte bitmap font header instead of the 27336
    // bytes of the TrueType one.
    EXPECT_EQ(Int(ops[1], "FontHeaderLength"), 24);
}

TEST_F(FontsTrueTypeDownload, MissingDeviceOrFontDownloadsNothing)
{
    ULONG value = 0;
    EXPECT_FALSE(XlDownloadGlyph(nullptr, sans->get(), 36, 0, &value, false, nullptr));
    EXPECT_FALSE(XlDownloadGlyph(&device, nullptr, 36, 0, &value, false, nullptr));
    // Value-initialised, so its pointers are null: a device object that exists but has no driver
    // data behind it.
    DEVOBJ bare{};
    EXPECT_FALSE(XlDownloadGlyph(&bare, sans->get(), 36, 0, &value, false, nullptr));
    EXPECT_EQ(pdev.xlBufferLength, 0u);
    EXPECT_EQ(pdev.fontTable->usedSlots, 0);
}

}  // namespace
