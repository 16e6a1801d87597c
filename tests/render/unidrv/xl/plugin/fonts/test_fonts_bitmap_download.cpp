// Fonts downloaded as bitmaps that the engine renders: the 24-byte bitmap font header with the
// device resolution, format 0 characters with the engine's glyph pictures, the bold thickening of
// DBCS glyphs, and the numbering of many fonts on one device.
#include <gtest/gtest.h>

#include <string>

#include "fonts_test_device.h"
#include "plugin/fonts/font_download.h"
#include "plugin/fonts/font_slots.h"
#include "standin/os_version.h"

namespace {

using namespace fontstest;

// DejaVu Sans glyph 2850 (U+203F) at 11 units per em: 9 × 2 pixels, rows C1 80 and 3E 00, its top
// one pixel below the baseline (FreeType's rendering).
constexpr HGLYPH kUndertie = 2850;
// At this size the whole bitmap can be written out as bytes. Nine pixels also cross a byte
// boundary, so every row takes two bytes.
constexpr LONG kUndertieEm = 11;

// Sets the device to bitmap download and sends glyphs straight through XlDownloadGlyph. The tests
// then read the operators left in the device's output and the state of its font slots.
class FontsBitmapDownload : public FontDeviceTest {
protected:
    void SetUp() override
    {
        FontDeviceTest::SetUp();
        SetFormat("BITMAP");
    }
    void TearDown() override
    {
        standin::ResetOsVersion();
        FontDeviceTest::TearDown();
    }

    bool Download(standin::GdiFont& font, HGLYPH glyph)
    {
        ULONG value = 0;
        return XlDownloadGlyph(&device, font.get(), glyph, 0, &value, false, nullptr);
    }

    // The engine's own picture of the glyph.
    static GLYPHBITS EnginePicture(standin::GdiFont& font, HGLYPH glyph)
    {
        // The copy returned below holds the origin, the size and only the first byte of the rows,
        // because GLYPHBITS ends in a one-element array. Use it for measurements, not for pixels.
        GLYPHDATA* data = nullptr;
        EXPECT_EQ(FONTOBJ_cGetGlyphs(font.get(), FO_GLYPHBITS, 1, &glyph, reinterpret_cast<PVOID*>(&data)), 1u);
        return data != nullptr ? *data->gdf.pgb : GLYPHBITS{};
    }
};

TEST_F(FontsBitmapDownload, HeaderCarriesTheDeviceResolution)
{
    struct {
        DWORD dpi;
        BYTE high;
        BYTE low;
    } const resolutions[] = {{600, 0x02, 0x58}, {300, 0x01, 0x2C}, {1200, 0x04, 0xB0}};
    for (const auto& r : resolutions) {
        SCOPED_TRACE(r.dpi);
        // Each resolution needs a font header of its own, so the slot table and the font numbering
        // start afresh and the earlier output is dropped. The old table is freed before its
        // pointer is overwritten.
        FreeFontTable(pdev);
        pdev.fontTable = CreateFontSlotTable();
        pdev.nextFontId = kFirstFontIdBase;
        pdev.currentFontId = kNoCurrentFont;
        pdev.resolutionDpi = r.dpi;
        ClearPending();
        auto font = OpenFont(kDejaVuSans);
        ASSERT_TRUE(Download(*font, 36));
        const auto ops = Operators();
        // Guards the range of three operators taken next, which would run past the end of a
        // shorter list.
        ASSERT_GE(ops.size(), 3u);
        EXPECT_EQ(Names(std::vector<pxl::Operator>(ops.begin(), ops.begin() + 3)),
                  "BeginFontHeader ReadFontHeader EndFontHeader");
        EXPECT_EQ(Int(ops[0], "FontFormat"), 0);
        // 16385 is 0x4001, the first font number after the reset; it would go up with each pass
        // otherwise.
        EXPECT_EQ(Text(ops[0], "FontName"), "QND-WM16385");
        EXPECT_EQ(Int(ops[1], "FontHeaderLength"), 24);
        // After "BR" comes a four-byte length of 4 and then the resolution twice, high byte first,
        // so 600 dpi gives 02 58 02 58.
        EXPECT_EQ(DataOf(ops[1]), (Bytes{0x00, 0x00, 0x02, 0x75, 0xFE, 0x00, 0x01, 0x00, 'B', 'R', 0x00, 0x00, 0x00,
                                         0x04, r.high, r.low, r.high, r.low, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}));
        EXPECT_EQ(Slot(0).fontFlags & kFontFlagBitmap, kFontFlagBitmap);
        EXPECT_EQ(Slot(0).fontData, nullptr);
    }
}

TEST_F(FontsBitmapDownload, NineByTwoGlyphTakesFourBytes)
{
    auto font = OpenFont(kDejaVuSans, kUndertieEm);
    const GLYPHBITS picture = EnginePicture(*font, kUndertie);
    // The engine's size is pinned first, so a change in its rendering fails here and not as a
    // puzzling difference in the downloaded bytes.
    ASSERT_EQ(picture.sizlBitmap.cx, 9);
    ASSERT_EQ(picture.sizlBitmap.cy, 2);
    ASSERT_TRUE(Download(*font, kUndertie));
    const auto ops = Operators();
    const auto reads = Named(ops, "ReadChar");
    ASSERT_EQ(reads.size(), 1u);
    // Glyph 2850 is code 2850 mod 224 + 32 of its font.
    EXPECT_EQ(Int(*reads[0], "CharCode"), 194);
    // Ten bytes of character header and two rows of two bytes, as nine pixels round up to two
    // bytes.
    EXPECT_EQ(Int(*reads[0], "CharDataSize"), 14);
    // Format 0, class 0, left 0, top −(origin y) = −1, width 9, height 2, the rows.
    EXPECT_EQ(DataOf(*reads[0]), (Bytes{0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x09, 0x00, 0x02, 0xC1, 0x80, 0x3E, 0x00}));
    EXPECT_EQ(Slot(0).bytesSent, 64u + 14u);
    // The font's 224-glyph blocks count from 1: 2850 / 224 is 12, so this is block 13.
    EXPECT_EQ(Slot(0).subFont, 2850 / 224 + 1);
}

TEST_F(FontsBitmapDownload, LetterKeepsTheEnginesPictureAndOrigin)
{
    auto font = OpenFont(kDejaVuSans, 40);
    const GLYPHBITS picture = EnginePicture(*font, 36);
    // 27 × 29 pixels standing on the baseline, as FreeType renders it.
    ASSERT_EQ(picture.sizlBitmap.cx, 27);
    ASSERT_EQ(picture.sizlBitmap.cy, 29);
    // The origin is negative for a glyph that rises above the baseline; the download flips the
    // sign, so the top becomes 29, or 00 1D.
    ASSERT_EQ(picture.ptlOrigin.y, -29);
    ASSERT_TRUE(Download(*font, 36));
    const auto ops = Operators();
    const auto reads = Named(ops, "ReadChar");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(Int(*reads[0], "CharCode"), 68);
    // A row of 27 pixels takes 4 bytes, so 29 rows and the ten-byte header make 126.
    EXPECT_EQ(Int(*reads[0], "CharDataSize"), 4 * 29 + 10);
    const Bytes data = DataOf(*reads[0]);
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 10), (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x1D, 0x00, 0x1B, 0x00, 0x1D}));
}

// The second call still reports success, but the unchanged buffer length shows that neither a
// header nor a character was written again.
TEST_F(FontsBitmapDownload, SameCodeTwiceIsSentOnce)
{
    auto font = OpenFont(kDejaVuSans);
    ASSERT_TRUE(Download(*font, 36));
    const DWORD length = pdev.xlBufferLength;
    ASSERT_TRUE(Download(*font, 36));
    EXPECT_EQ(pdev.xlBufferLength, length);
}

// Sizes 10 to 20 make eleven fonts of one typeface, each with its own slot, number and header.
TEST_F(FontsBitmapDownload, EachRealisationIsAFontAndTheEleventhGrowsTheTable)
{
    // Holds every font open until the end, so all eleven exist side by side.
    std::vector<std::unique_ptr<standin::GdiFont>> fonts;
    for (LONG em = 10; em < 21; ++em) {
        fonts.push_back(OpenFont(kDejaVuSans, em));
        ASSERT_TRUE(Download(*fonts.back(), 36)) << em;
    }
    ASSERT_EQ(pdev.fontTable->usedSlots, 11);
    // Eleven used slots and nine free ones: the table has grown to 20.
    EXPECT_EQ(pdev.fontTable->usedSlots + pdev.fontTable->freeSlots, 20);
    std::vector<std::string> names;
    const auto ops = Operators();
    for (const pxl::Operator* op : Named(ops, "BeginFontHeader")) {
        names.push_back(Text(*op, "FontName"));
    }
    std::vector<std::string> expected;
    // The numbers appear in decimal in the names, from QND-WM16385 to QND-WM16395.
    for (int id = 0x4001; id <= 0x400B; ++id) {
        expected.push_back("QND-WM" + std::to_string(id));
    }
    EXPECT_EQ(names, expected);
    for (WORD i = 0; i < 11; ++i) {
        EXPECT_EQ(Slot(i).fontId, 0x4001 + i);
    }
}

// The undertie's rows OR-ed at the nine offsets of 0 to 2 pixels: 11 × 4 pixels.
const Bytes kThickUndertie = {0xF1, 0xE0, 0xFF, 0xE0, 0xFF, 0xE0, 0x3F, 0x80};

// One combination of charset, bold request and system version. In the table only DBCS with bold on
// 10.0 is thickened; each other row changes one of these conditions and must give the plain glyph.
struct BoldCase {
    const char* name;
    bool dbcs;
    bool bold;
    DWORD major;
    DWORD minor;
    bool thickened;
};
void PrintTo(const BoldCase& c, std::ostream* os) { *os << c.name; }

class FontsBitmapBold : public FontsBitmapDownload, public ::testing::WithParamInterface<BoldCase> {};

TEST_P(FontsBitmapBold, DbcsBoldIsThickenedOnOlderSystems)
{
    const BoldCase& c = GetParam();
    standin::SetOsVersion(c.major, c.minor);
    // The engine renders the plain glyph; the font object asks for bold, which the plug-in adds.
    auto font = OpenFont(kDejaVuSans, kUndertieEm);
    if (c.dbcs) {
        MarkAsDbcs(*font, HANGUL_CHARSET);
    }
    // Set only after the font is opened, and before the download that has to see it.
    if (c.bold) {
        font->get()->flFontType |= FO_SIM_BOLD;
    }
    ASSERT_TRUE(Download(*font, kUndertie));
    const auto ops = Operators();
    const auto reads = Named(ops, "ReadChar");
    ASSERT_EQ(reads.size(), 1u);
    const Bytes data = DataOf(*reads[0]);
    if (c.thickened) {
        // Thickening adds two pixels each way, so 9 × 2 becomes 11 × 4: four rows of two bytes and
        // the ten-byte header make 18.
        EXPECT_EQ(Int(*reads[0], "CharDataSize"), 18);
        // Bytes 6 to 9 hold the width and the height, which must describe the thickened picture
        // and not the engine's.
        EXPECT_EQ(Bytes(data.begin() + 6, data.begin() + 10), (Bytes{0x00, 0x0B, 0x00, 0x04}));
        EXPECT_EQ(Bytes(data.begin() + 10, data.end()), kThickUndertie);
    } else {
        EXPECT_EQ(Int(*reads[0], "CharDataSize"), 14);
        EXPECT_EQ(Bytes(data.begin() + 10, data.end()), (Bytes{0xC1, 0x80, 0x3E, 0x00}));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FontsBitmapBold,
                         ::testing::Values(BoldCase{"DbcsBoldOnVersion10", true, true, 10, 0, true},
                                           BoldCase{"DbcsBoldOnVersion5_1", true, true, 5, 1, false},
                                           BoldCase{"DbcsBoldOnVersion6_2", true, true, 6, 2, false},
                                           BoldCase{"DbcsRegular", true, false, 10, 0, false},
                                           BoldCase{"OtherBold", false, true, 10, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
