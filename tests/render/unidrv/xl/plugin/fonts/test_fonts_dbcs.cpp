// Fonts of the DBCS character sets: the DBCS test, glyph-index strings turned back into character
// codes, and the TrueType download of such fonts (header in blocks without hhea and hmtx, class 1
// characters with their metrics, components sent once per font).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "fonts_test_device.h"
#include "plugin/fonts/dbcs_text.h"
#include "plugin/fonts/font_download.h"
#include "plugin/fonts/font_slots.h"
#include "truetype_test_fonts.h"

namespace {

using namespace fontstest;

// Checks how fonts of the DBCS character sets are recognised, mapped and downloaded, with DejaVu
// Sans as the font throughout. The table-driven test patches the engine's metrics and asks
// IsDbcsFont; the plain tests let MapGlyphIndicesToCodes rewrite a string's buffer in place. The
// download fixture marks its font as DBCS before the first glyph goes out, sends glyphs through
// XlDownloadGlyph and reads the operators back from the device's output. What was sent is
// remembered in the font's slot between calls, so the order of the downloads in a test decides
// what each one still adds.
struct CharSetCase {
    const char* name;
    BYTE winCharSet;
    BYTE list0;
    BYTE list1;
    bool dbcs;
};
void PrintTo(const CharSetCase& c, std::ostream* os) { *os << c.name; }

class FontsDbcsTest : public ::testing::TestWithParam<CharSetCase> {};

TEST_P(FontsDbcsTest, CharacterSets)
{
    const CharSetCase& c = GetParam();
    auto font = OpenFont(kDejaVuSans);
    IFIMETRICS* ifi = font->Metrics();
    ifi->jWinCharSet = c.winCharSet;
    // dpCharSets is an offset in bytes from the start of the metrics, so the pointer is cast to
    // BYTE before it is added.
    BYTE* sets = reinterpret_cast<BYTE*>(ifi) + ifi->dpCharSets;
    sets[0] = c.list0;
    sets[1] = c.list1;
    EXPECT_EQ(IsDbcsFont(font->get()), c.dbcs);
    // The engine's metrics are left as they were.
    EXPECT_EQ(ifi->jWinCharSet, c.winCharSet);
}

// Either source is enough for a yes: jWinCharSet alone in the first four rows, a list entry alone
// in the two DbcsSet rows. The list is read up to DEFAULT_CHARSET, so the Hangul entry behind it
// in the last row does not count.
INSTANTIATE_TEST_SUITE_P(
    Table, FontsDbcsTest,
    ::testing::Values(CharSetCase{"ShiftJis", SHIFTJIS_CHARSET, ANSI_CHARSET, DEFAULT_CHARSET, true},
                      CharSetCase{"Hangul", HANGUL_CHARSET, ANSI_CHARSET, DEFAULT_CHARSET, true},
                      CharSetCase{"Gb2312", GB2312_CHARSET, ANSI_CHARSET, DEFAULT_CHARSET, true},
                      CharSetCase{"Big5", CHINESEBIG5_CHARSET, ANSI_CHARSET, DEFAULT_CHARSET, true},
                      CharSetCase{"Ansi", ANSI_CHARSET, ANSI_CHARSET, DEFAULT_CHARSET, false},
                      CharSetCase{"Symbol", SYMBOL_CHARSET, SYMBOL_CHARSET, DEFAULT_CHARSET, false},
                      CharSetCase{"DbcsSetInTheList", ANSI_CHARSET, GB2312_CHARSET, DEFAULT_CHARSET, true},
                      CharSetCase{"DbcsSetSecondInTheList", ANSI_CHARSET, ANSI_CHARSET, HANGUL_CHARSET, true},
                      CharSetCase{"DefaultEndsTheList", ANSI_CHARSET, DEFAULT_CHARSET, HANGUL_CHARSET, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontsDbcs, FontWithoutMetricsIsNotDbcs)
{
    // The engine never opened this zeroed object, so there are no metrics to read; the answer is
    // then no, as it is for a null font.
    FONTOBJ unknown{};
    EXPECT_FALSE(IsDbcsFont(&unknown));
    EXPECT_FALSE(IsDbcsFont(nullptr));
}

TEST(FontsDbcs, GlyphIndicesBecomeTheirFirstCodes)
{
    auto font = OpenFont(kDejaVuSans);
    standin::GdiString string(*font, u"xyz", POINTL{0, 0});
    STROBJ* pstro = string.get();
    // The flag says that the buffer holds glyph indices, not characters. The letters x, y and z
    // only give it room for three entries, which are overwritten below.
    pstro->flAccel |= SO_GLYPHINDEX_TEXT;
    pstro->pwszOrg[0] = 36;
    pstro->pwszOrg[1] = 68;
    pstro->pwszOrg[2] = 130;
    EXPECT_EQ(MapGlyphIndicesToCodes(font->get(), pstro), 1u);
    EXPECT_EQ(std::u16string(pstro->pwszOrg, 3), u"Aa\u00C0");

    // Glyph 1 has no code: the work stops there, the glyphs before it already replaced.
    pstro->pwszOrg[0] = 37;
    pstro->pwszOrg[1] = 1;
    pstro->pwszOrg[2] = 38;
    // A failure leaves a mixed buffer: the first entry is already a character code, while 1 and 38
    // are still glyph indices. A caller cannot read the string as either kind afterwards.
    EXPECT_EQ(MapGlyphIndicesToCodes(font->get(), pstro), 0u);
    EXPECT_EQ(pstro->pwszOrg[0], u'B');
    EXPECT_EQ(pstro->pwszOrg[1], 1);
    EXPECT_EQ(pstro->pwszOrg[2], 38);
}

TEST(FontsDbcs, GlyphIndexRewritingWithoutWork)
{
    auto font = OpenFont(kDejaVuSans);
    STROBJ empty{};
    // A string of no glyphs succeeds without its null buffer being touched.
    EXPECT_EQ(MapGlyphIndicesToCodes(font->get(), &empty), 1u);
    FONTOBJ unknown{};
    standin::GdiString string(*font, u"x", POINTL{0, 0});
    EXPECT_EQ(MapGlyphIndicesToCodes(&unknown, string.get()), kNoFontMetrics);
}

class FontsDbcsDownload : public FontDeviceTest {
protected:
    // The raw bytes of the same font file are kept beside the opened font, so that a test can
    // compare an outline sent with the file.
    void SetUp() override
    {
        FontDeviceTest::SetUp();
        file = ReadFileBytes(kDejaVuSans);
        font = OpenFont(kDejaVuSans);
        ASSERT_NE(font, nullptr);
        MarkAsDbcs(*font);
    }

    // The handle is taken as a glyph index unless it equals the character; character 0 means that
    // none is known. The local takes the resulting code when the test does not ask for it.
    bool Download(HGLYPH glyph, WCHAR character = 0, ULONG* value = nullptr)
    {
        ULONG ignored = 0;
        return XlDownloadGlyph(&device, font->get(), glyph, character, value != nullptr ? value : &ignored, false,
                               nullptr);
    }

    // The glyph number at the end of each class 1 character header.
    std::vector<unsigned> CharGlyphs(const std::vector<pxl::Operator>& operators) const
    {
        // Format and class take a byte each, then size, left side bearing and advance a word each:
        // 2 + 3 × 2 = 8. In the header expected for glyph 36 bytes 8 and 9 are 0x00, 0x24.
        return CharGlyphsAt(operators, 8);
    }

    Bytes file;
    std::unique_ptr<standin::GdiFont> font;
};

TEST_F(FontsDbcsDownload, HeaderGoesInBlocksAndCharactersCarryTheirMetrics)
{
    ULONG value = 0;
    ASSERT_TRUE(Download(36, u'A', &value));
    EXPECT_EQ(value, 36u);
    const auto ops = Operators();
    const auto blocks = Named(ops, "ReadFontHeader");
    // Header, GT segment header, directory (12 + 16 × 6), cvt 510 + 2, fpgm 171 + 1, head 54 + 2,
    // maxp 32, prep 1384, null segment.
    std::vector<std::int64_t> lengths;
    for (const pxl::Operator* block : blocks) {
        lengths.push_back(Int(*block, "FontHeaderLength"));
        EXPECT_EQ(static_cast<std::int64_t>(DataOf(*block).size()), lengths.back());
    }
    // Padding to a multiple of four goes in a block of its own: 2 bytes after 510, 1 after 171, 2
    // after 54. The lengths 32 and 1384 need none. The blocks add up to 2284 bytes.
    EXPECT_EQ(lengths, (std::vector<std::int64_t>{8, 6, 108, 510, 2, 171, 1, 54, 2, 32, 1384, 6}));
    EXPECT_EQ(DataOf(*blocks[0]), (Bytes{0x00, 0x00, 0x02, 0x75, 0x01, 0x00, 0x18, 0x6D}));
    // The segment size 0x08D8 is 2264: the 2284 bytes less the header of 8, this segment header of
    // 6 and the null segment of 6.
    EXPECT_EQ(DataOf(*blocks[1]), (Bytes{'G', 'T', 0x00, 0x00, 0x08, 0xD8}));
    EXPECT_EQ(DataOf(*blocks[4]), (Bytes{0x00, 0x00}));
    EXPECT_EQ(DataOf(*blocks[11]), (Bytes{0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}));
    // The count takes in the font header and the 252 outline bytes, but not the 10 bytes of the
    // character header.
    EXPECT_EQ(Slot(0).bytesSent, 2284u + 252u);

    // Class 1: size 252 + 8, left side bearing 16, advance 1401, glyph 36; the code is the glyph.
    const auto reads = Named(ops, "ReadChar");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(Int(*reads[0], "CharCode"), 36);
    // The size field 0x0104 is 260: itself, bearing, advance and glyph number (8 bytes) and the
    // outline of 252. The format and class bytes in front of it make 262.
    EXPECT_EQ(Int(*reads[0], "CharDataSize"), 262);
    const Bytes character = DataOf(*reads[0]);
    EXPECT_EQ(Bytes(character.begin(), character.begin() + 10),
              (Bytes{0x01, 0x01, 0x01, 0x04, 0x00, 0x10, 0x05, 0x79, 0x00, 0x24}));
    EXPECT_TRUE(std::equal(character.begin() + 10, character.end(), file.begin() + 56648 + 5432));
    EXPECT_EQ(Slot(0).isDbcs, 1);
    EXPECT_EQ(Slot(0).subFont, 1);
}

TEST_F(FontsDbcsDownload, ComponentsAreSentOncePerFont)
{
    // A grave (130) is [36, 5925], A acute (131) is [36, 5923].
    ASSERT_TRUE(Download(130));
    ASSERT_TRUE(Download(131));
    ASSERT_TRUE(Download(36));
    const auto ops = Operators();
    // Components go out under code 0xFFFF. Glyph 131 leaves out 36, which 130 already brought
    // along. Having gone out as a component does not make 36 a sent character, so asking for it
    // directly sends it again under its own code.
    EXPECT_EQ(CharCodes(ops), (std::vector<std::int64_t>{130, 0xFFFF, 0xFFFF, 131, 0xFFFF, 36}));
    EXPECT_EQ(CharGlyphs(ops), (std::vector<unsigned>{130, 36, 5925, 131, 5923, 36}));
}

TEST_F(FontsDbcsDownload, GlyphsPastTheFirst224StayInOneFont)
{
    ASSERT_TRUE(Download(224));
    ASSERT_TRUE(Download(5000));
    EXPECT_EQ(pdev.fontTable->usedSlots, 1);
    // The slot's block number follows the glyph asked for last, here 22 + 1 = 23, without a
    // chained slot being added for it.
    EXPECT_EQ(Slot(0).subFont, 5000 / 224 + 1);
    const auto ops = Operators();
    EXPECT_EQ(Named(ops, "BeginFontHeader").size(), 1u);
    const auto codes = CharCodes(ops);
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes.front(), 224);
    EXPECT_NE(std::find(codes.begin(), codes.end(), 5000), codes.end());
}

TEST_F(FontsDbcsDownload, CharacterIsMappedOnce)
{
    // The handle equals the character: it is a character code, mapped to glyph 36.
    ULONG value = 0;
    ASSERT_TRUE(Download(u'A', u'A', &value));
    EXPECT_EQ(value, 36u);
    // A second mapping would take 36 for a character code and end at another glyph.
    EXPECT_EQ(CharCodes(Operators()), (std::vector<std::int64_t>{36}));
}

TEST_F(FontsDbcsDownload, GlyphsWithoutCharactersAreEachSent)
{
    ASSERT_TRUE(Download(36, 0));
    ASSERT_TRUE(Download(37, 0));
    ASSERT_TRUE(Download(36, 0));
    // Character 0 must not serve as the key of what was sent: 37 would then pass for a repeat of
    // 36. The second request for 36 is a repeat and adds nothing.
    EXPECT_EQ(CharCodes(Operators()), (std::vector<std::int64_t>{36, 37}));
}

TEST_F(FontsDbcsDownload, FirstFontIsSelectedForItsRuns)
{
    ASSERT_TRUE(Download(36));
    // With the current font forgotten, the selection has to set it anew, to the number of the
    // font's first slot.
    pdev.currentFontId = kNoCurrentFont;
    ASSERT_TRUE(SelectCurrentFont(&device, font->get()));
    EXPECT_EQ(pdev.currentFontId, 0x4001);
}

}  // namespace
