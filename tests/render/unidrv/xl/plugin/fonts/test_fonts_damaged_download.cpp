// Downloads of fonts whose tables are damaged or unusually large, made here and read by the
// stand-in engine: nothing is read past the font's bytes, a composite glyph that contains itself
// ends, a glyph too long for a character is refused, and a header longer than one block of
// FontHeaderLength is cut into several.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fonts_test_device.h"
#include "plugin/fonts/font_download.h"
#include "plugin/fonts/font_slots.h"
#include "support/paths.h"
#include "truetype_test_fonts.h"

namespace {

using namespace fontstest;

// A composite glyph of one component record: flags (word arguments, more components when `more`),
// the component's glyph number, two word arguments.
Bytes CompositeOf(const std::vector<unsigned>& components)
{
    Bytes glyph = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < components.size(); ++i) {
        PutBe16(glyph, i + 1 < components.size() ? 0x0021 : 0x0001);
        PutBe16(glyph, components[i]);
        PutBe32(glyph, 0);
    }
    return glyph;
}

// The minimal font with the given glyph outlines (long loca entries) and `glyphCount` glyphs in
// maxp and hmtx (at least the outlines given).
Bytes FontWithGlyphs(const std::vector<Bytes>& glyphs, unsigned glyphCount = 0)
{
    const unsigned count = std::max<unsigned>(glyphCount, static_cast<unsigned>(glyphs.size()));
    Bytes glyf;
    Bytes loca;
    for (unsigned g = 0; g <= count; ++g) {
        PutBe32(loca, static_cast<std::uint32_t>(glyf.size()));
        if (g < glyphs.size()) {
            glyf.insert(glyf.end(), glyphs[g].begin(), glyphs[g].end());
            glyf.resize((glyf.size() + 3) & ~std::size_t{3}, 0);
        }
    }
    std::vector<TestTable> tables = MinimalFontTables(count);
    for (TestTable& table : tables) {
        if (table.tag == "glyf") {
            table.bytes = glyf;
        } else if (table.tag == "loca") {
            table.bytes = loca;
        } else if (table.tag == "head") {
            table.bytes = HeadTable(1);
        }
    }
    return BuildTestFont(tables);
}

class FontsDamagedDownload : public FontDeviceTest {
protected:
    std::unique_ptr<standin::GdiFont> Open(const Bytes& bytes)
    {
        const auto path = folder.path() / ("font" + std::to_string(++files) + ".ttf");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return OpenFont(path);
    }

    bool Download(standin::GdiFont& font, HGLYPH glyph)
    {
        ULONG value = 0;
        return XlDownloadGlyph(&device, font.get(), glyph, 0, &value, false, nullptr);
    }

    testsupport::TempDir folder;
    int files = 0;
};

TEST_F(FontsDamagedDownload, CompositeThatContainsItselfEnds)
{
    const Bytes outline(12, 0x01);
    auto font = Open(FontWithGlyphs({outline, outline, CompositeOf({2})}));
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(UseTrueTypeOutlineDownload(&device, font->get()));
    ASSERT_TRUE(Download(*font, 2));
    const auto ops = Operators();
    // The glyph and its nested copies down to the depth limit, and no further.
    const std::size_t characters = Named(ops, "BeginChar").size();
    EXPECT_GE(characters, 2u);
    EXPECT_LE(characters, 17u);
}

TEST_F(FontsDamagedDownload, DbcsCompositeThatContainsItselfSendsItsComponentOnce)
{
    const Bytes outline(12, 0x01);
    auto font = Open(FontWithGlyphs({outline, outline, CompositeOf({2, 1})}));
    ASSERT_NE(font, nullptr);
    MarkAsDbcs(*font);
    ASSERT_TRUE(Download(*font, 2));
    EXPECT_EQ(CharCodes(Operators()), (std::vector<std::int64_t>{2, 0xFFFF, 0xFFFF}));
}

TEST_F(FontsDamagedDownload, GlyphTooLongForACharacterIsRefused)
{
    // 65526 bytes and the 10-byte class 1 header pass 16 bits; 65525 still fit.
    auto font = Open(FontWithGlyphs({Bytes(12, 1), Bytes(65528, 1), Bytes(65524, 1)}));
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(Download(*font, 1));
    EXPECT_FALSE(IsCodeSent(Slot(0), 33));
    EXPECT_TRUE(Download(*font, 2));
    const auto ops = Operators();
    const auto reads = Named(ops, "ReadChar");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(Int(*reads[0], "CharDataSize"), 65524 + 6);
}

TEST_F(FontsDamagedDownload, GlyphLocationOutsideGlyfIsAnEmptyGlyph)
{
    Bytes file = FontWithGlyphs({Bytes(12, 1), Bytes(12, 1)});
    // loca[2], the end of glyph 1, points far past the glyf table.
    const std::size_t loca = GetBe32(file, RecordOf(file, "loca") + 8);
    SetBe32(file, loca + 8, 0x00100000);
    auto font = Open(file);
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(Download(*font, 1));
    EXPECT_EQ(Named(Operators(), "BeginChar").size(), 0u);
}

TEST_F(FontsDamagedDownload, HeaderLongerThanABlockIsCutIntoBlocks)
{
    // 20000 glyphs: hmtx alone is 80000 bytes. Header 8 + GT 6 + (12 + 16 × 5) + head 56 +
    // hhea 36 + hmtx 80000 + maxp 8 + null 6.
    auto font = Open(FontWithGlyphs({Bytes(12, 1)}, 20000));
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(Download(*font, 0));
    const auto ops = Operators();
    const auto blocks = Named(ops, "ReadFontHeader");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(Int(*blocks[0], "FontHeaderLength"), 65535);
    EXPECT_EQ(Int(*blocks[1], "FontHeaderLength"), 80212 - 65535);
    Bytes header = DataOf(*blocks[0]);
    const Bytes rest = DataOf(*blocks[1]);
    header.insert(header.end(), rest.begin(), rest.end());
    ASSERT_EQ(header.size(), 80212u);
    // 20000 glyphs; the GT segment's size 80192 needs its upper 16 bits.
    EXPECT_EQ(Bytes(header.begin(), header.begin() + 14),
              (Bytes{0x00, 0x00, 0x02, 0x75, 0x01, 0x00, 0x4E, 0x20, 'G', 'T', 0x00, 0x01, 0x39, 0x40}));
    EXPECT_EQ(Bytes(header.end() - 6, header.end()), (Bytes{0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Slot(0).bytesSent, 80212u + 12u);
    EXPECT_EQ(Named(ops, "EndFontHeader").size(), 1u);
}

}  // namespace
