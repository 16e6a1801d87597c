// The stand-in engine's fonts read through FreeType, and strings laid out in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "standin/gdi_fonts.h"
#include "support/paths.h"

namespace {

// The expected numbers below, such as 2048 units per em and the height of "l", belong to this
// font, which must be installed at this path.
const std::filesystem::path kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Gives null after a non-fatal failure that carries the reason, so callers assert the result
// before using it. The angle is in degrees.
std::unique_ptr<standin::GdiFont> OpenSans(LONG emHeight, double angle = 0)
{
    standin::GdiFontRequest request;
    request.file = kSans;
    request.emHeight = emHeight;
    request.angle = angle;
    std::string error;
    auto font = standin::GdiFont::Open(request, error);
    EXPECT_NE(font, nullptr) << error;
    return font;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<BYTE> FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PlatformGdiFont, MetricsTransformAndFileComeFromTheFontFile)
{
    // 512 pixels per em over 2048 units per em is the scale of 0.25 expected from the transform
    // below.
    auto font = OpenSans(2048 / 4);
    ASSERT_NE(font, nullptr);
    FONTOBJ* fo = font->get();
    EXPECT_EQ(fo->flFontType & TRUETYPE_FONTTYPE, FLONG{TRUETYPE_FONTTYPE});
    const IFIMETRICS* ifi = FONTOBJ_pifi(fo);
    ASSERT_NE(ifi, nullptr);
    EXPECT_EQ(ifi->fwdUnitsPerEm, 2048);
    // The dp fields are byte offsets from the start of the structure, hence the cast to BYTE
    // before adding.
    const auto* family = reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(ifi) + ifi->dpwszFamilyName);
    EXPECT_EQ(std::u16string(family), u"DejaVu Sans");
    const BYTE* charSets = reinterpret_cast<const BYTE*>(ifi) + ifi->dpCharSets;
    EXPECT_EQ(charSets[0], ANSI_CHARSET);
    EXPECT_EQ(charSets[1], DEFAULT_CHARSET);
    EXPECT_LE(static_cast<ULONG>(ifi->dpCharSets) + 2, ifi->cjThis);

    XFORML m{};
    EXPECT_EQ(XFORMOBJ_iGetXform(FONTOBJ_pxoGetXform(fo), &m), ULONG{GX_SCALE});
    EXPECT_FLOAT_EQ(m.eM11, 0.25f);
    EXPECT_FLOAT_EQ(m.eM22, 0.25f);

    ULONG size = 0;
    const void* bytes = FONTOBJ_pvTrueTypeFontFile(fo, &size);
    const std::vector<BYTE> expected = FileBytes(kSans);
    // Fatal, because memcmp over unequal sizes could read past the shorter buffer.
    ASSERT_EQ(size, expected.size());
    EXPECT_EQ(std::memcmp(bytes, expected.data(), size), 0);
}

TEST(PlatformGdiFont, OutlinesAreCubicPathsAndPicturesAreOneBit)
{
    auto font = OpenSans(100);
    ASSERT_NE(font, nullptr);
    // "l" is a bar: one closed figure of lines.
    HGLYPH bar = font->GlyphFor(U'l');
    ASSERT_NE(bar, 0u);
    void* glyph = nullptr;
    ASSERT_EQ(FONTOBJ_cGetGlyphs(font->get(), FO_PATHOBJ, 1, &bar, &glyph), 1u);
    const auto* data = static_cast<GLYPHDATA*>(glyph);
    PATHOBJ* outline = data->gdf.ppo;
    PATHOBJ_vEnumStart(outline);
    PATHDATA batch{};
    int figures = 0;
    // FIX holds sixteenths of a pixel, and y = 0 is the baseline. A height of 76 pixels is -1216,
    // between the limits of -1120 and -1280 checked below.
    FIX top = 0;
    BOOL more = TRUE;
    while (more) {
        // The last batch arrives together with FALSE, so it is examined before the loop condition
        // is tested again.
        more = PATHOBJ_bEnum(outline, &batch);
        figures += (batch.flags & PD_BEGINSUBPATH) != 0 ? 1 : 0;
        EXPECT_EQ(batch.flags & PD_BEZIERS, 0u);
        for (ULONG i = 0; i < batch.count; ++i) {
            top = std::min(top, batch.pptfx[i].y);
        }
    }
    EXPECT_EQ(figures, 1);
    // Above the baseline: y upwards in the font is negative on the device; about 76 units at 100.
    EXPECT_LT(top, -70 * 16);
    EXPECT_GT(top, -80 * 16);
    EXPECT_GT(data->fxD, 0);

    // "o" is curves, three points each.
    HGLYPH round = font->GlyphFor(U'o');
    ASSERT_EQ(FONTOBJ_cGetGlyphs(font->get(), FO_PATHOBJ, 1, &round, &glyph), 1u);
    outline = static_cast<GLYPHDATA*>(glyph)->gdf.ppo;
    PATHOBJ_vEnumStart(outline);
    bool curves = false;
    more = TRUE;
    while (more) {
        more = PATHOBJ_bEnum(outline, &batch);
        if ((batch.flags & PD_BEZIERS) != 0) {
            curves = true;
            // A batch that begins a figure carries the start point ahead of its curves: 7 points
            // are 1 start and 2 curves, while a continuing batch holds multiples of three only.
            const ULONG own = (batch.flags & PD_BEGINSUBPATH) != 0 ? 1 : 0;
            EXPECT_EQ((batch.count - own) % 3, 0u);
        }
    }
    EXPECT_TRUE(curves);

    ASSERT_EQ(FONTOBJ_cGetGlyphs(font->get(), FO_GLYPHBITS, 1, &bar, &glyph), 1u);
    const GLYPHBITS* bits = static_cast<GLYPHDATA*>(glyph)->gdf.pgb;
    EXPECT_GT(bits->sizlBitmap.cx, 0);
    EXPECT_GE(bits->sizlBitmap.cy, 70);
    // The origin is the bitmap's upper left corner relative to the glyph origin, so a tall letter
    // starts well above the baseline.
    EXPECT_LT(bits->ptlOrigin.y, -70);
    // The bar's first row has ink.
    EXPECT_NE(bits->aj[0], 0);

    // A mode other than the two used above yields no glyphs.
    EXPECT_EQ(FONTOBJ_cGetGlyphs(font->get(), 7, 1, &bar, &glyph), 0u);
    // A FONTOBJ the engine did not make is answered with null or zero.
    FONTOBJ stranger{};
    EXPECT_EQ(FONTOBJ_pifi(&stranger), nullptr);
    EXPECT_EQ(FONTOBJ_cGetGlyphs(&stranger, FO_PATHOBJ, 1, &bar, &glyph), 0u);
}

// The one request is changed step by step so that each refusal has a single cause: a missing file,
// then a file that is no font at a valid size, then the good font at size zero.
TEST(PlatformGdiFont, FilesThatAreNoFontsAreRefused)
{
    standin::GdiFontRequest request;
    std::string error;
    request.file = "/no/such/font.ttf";
    request.emHeight = 10;
    EXPECT_EQ(standin::GdiFont::Open(request, error), nullptr);
    EXPECT_NE(error.find("cannot read font file"), std::string::npos);
    request.file = "/etc/hostname";
    EXPECT_EQ(standin::GdiFont::Open(request, error), nullptr);
    request.file = kSans;
    request.emHeight = 0;
    EXPECT_EQ(standin::GdiFont::Open(request, error), nullptr);
}

TEST(PlatformGdiFontCache, OneRealisationPerFontSizeAngleAndSimulation)
{
    standin::GdiFontCache cache;
    std::string error;
    standin::GdiFontRequest base;
    base.file = kSans;
    base.emHeight = 40;
    standin::GdiFont* first = cache.Realize(base, error);
    ASSERT_NE(first, nullptr) << error;

    // The same font asked for again, also under another spelling of its path.
    standin::GdiFontRequest again = base;
    // Gives a path with "/./" before the file name. The key must not depend on the spelling, or
    // one font would be realised twice.
    again.file = kSans.parent_path() / "." / kSans.filename();
    EXPECT_EQ(cache.Realize(base, error), first);
    EXPECT_EQ(cache.Realize(again, error), first);
    EXPECT_EQ(cache.size(), 1u);

    struct Case {
        const char* what;
        LONG emHeight;
        double angle;
        FLONG simulations;
        LONG resolution;
    };
    // The rows vary size, angle, simulation and resolution one at a time; a cache key that left
    // one of them out would hand back the first font.
    const Case others[] = {
        {"another size", 41, 0, 0, 600},
        {"turned", 40, 90, 0, 600},
        {"bold", 40, 0, FO_SIM_BOLD, 600},
        {"italic", 40, 0, FO_SIM_ITALIC, 600},
        {"another resolution", 40, 0, 0, 1200},
    };
    // Collects every iUniq seen, so each new realisation is compared with all earlier ones and not
    // just the first.
    std::vector<ULONG> uniqs{first->get()->iUniq};
    for (const Case& c : others) {
        SCOPED_TRACE(c.what);
        standin::GdiFontRequest request = base;
        request.emHeight = c.emHeight;
        request.angle = c.angle;
        request.simulations = c.simulations;
        request.resolution = c.resolution;
        standin::GdiFont* font = cache.Realize(request, error);
        ASSERT_NE(font, nullptr) << error;
        EXPECT_NE(font, first);
        EXPECT_EQ(cache.Realize(request, error), font);
        // A realisation of its own, of the same font file.
        EXPECT_EQ(std::count(uniqs.begin(), uniqs.end(), font->get()->iUniq), 0);
        uniqs.push_back(font->get()->iUniq);
        // iTTUniq stands for the font file, so it stays equal where iUniq differs.
        EXPECT_EQ(font->get()->iTTUniq, first->get()->iTTUniq);
    }
    // One base font and five others make 6; the repeated requests must have added nothing.
    EXPECT_EQ(cache.size(), 1u + std::size(others));
}

TEST(PlatformGdiFontCache, ARefusedRequestIsNotKept)
{
    standin::GdiFontCache cache;
    std::string error;
    standin::GdiFontRequest request;
    request.file = "/no/such/font.ttf";
    request.emHeight = 10;
    EXPECT_EQ(cache.Realize(request, error), nullptr);
    EXPECT_NE(error.find("cannot read font file"), std::string::npos);
    // A failed open leaves no entry behind that a later request could be served from.
    EXPECT_EQ(cache.size(), 0u);
}

// DejaVu Sans (2048 units per em) with another hhea.advanceWidthMax, an unsigned field.
struct MaxAdvanceCase {
    unsigned advanceWidthMax;
    LONG emHeight;
    // In pixels: advanceWidthMax * emHeight / 2048, rounded to nearest. 0x8000 at 1024 gives 32768
    // * 1024 / 2048 = 16384.
    ULONG cxMax;
};

// Values from 0x8000 up tell the two readings apart: taken as signed, 0x8000 would be -32768. The
// test patches the field in a copy of the font and opens that copy.
TEST(PlatformGdiFont, WidestAdvanceIsReadUnsigned)
{
    std::vector<BYTE> bytes = FileBytes(kSans);
    ASSERT_FALSE(bytes.empty());
    // The hhea record of the table directory, and the field 10 bytes into the table.
    std::size_t hhea = 0;
    // Font files are big-endian. The table count is at byte 4, and the 16-byte directory records
    // start at byte 12.
    const std::size_t tables = (std::size_t{bytes[4]} << 8) | bytes[5];
    for (std::size_t i = 0; i < tables; ++i) {
        const BYTE* record = bytes.data() + 12 + 16 * i;
        if (std::memcmp(record, "hhea", 4) == 0) {
            // Bytes 8 to 11 of a record are the table's offset from the start of the file.
            hhea = (std::size_t{record[8]} << 24) | (std::size_t{record[9]} << 16) | (std::size_t{record[10]} << 8) |
                   record[11];
        }
    }
    // Zero means not found; no table can start there, since the file header does.
    ASSERT_NE(hhea, 0u);
    testsupport::TempDir folder;
    const MaxAdvanceCase cases[] = {
        {0x7FFF, 2048, 32767},
        {0x8000, 2048, 32768},
        {0xFFFF, 2048, 65535},
        {0x8000, 1024, 16384},
        {0x8001, 1024, 16385},  // 16384.5 rounded up
        {0xFFFF, 40, 1280},     // 1279.98 rounded up
    };
    for (const MaxAdvanceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.advanceWidthMax << std::dec << " at " << c.emHeight);
        // High byte first. Each case overwrites the same two bytes, so nothing needs restoring
        // between cases.
        bytes[hhea + 10] = static_cast<BYTE>(c.advanceWidthMax >> 8);
        bytes[hhea + 11] = static_cast<BYTE>(c.advanceWidthMax);
        const std::filesystem::path file = folder.path() / "wide.ttf";
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before it is opened as a font.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        standin::GdiFontRequest request;
        request.file = file;
        request.emHeight = c.emHeight;
        std::string error;
        auto font = standin::GdiFont::Open(request, error);
        ASSERT_NE(font, nullptr) << error;
        EXPECT_EQ(font->get()->cxMax, c.cxMax);
    }
}

TEST(PlatformGdiString, PositionsAdvanceAndEnumerateInBatches)
{
    auto font = OpenSans(100);
    ASSERT_NE(font, nullptr);
    standin::GdiString carried(*font, u"Hello", POINTL{10, 200});
    STROBJ* so = carried.get();
    ASSERT_EQ(so->cGlyphs, 5u);
    ASSERT_NE(so->pgp, nullptr);
    EXPECT_EQ(so->flAccel, FLONG{SO_HORIZONTAL | SO_FLAG_DEFAULT_PLACEMENT});
    EXPECT_EQ(so->pgp[0].ptl.x, 10);
    for (ULONG i = 1; i < 5; ++i) {
        EXPECT_GT(so->pgp[i].ptl.x, so->pgp[i - 1].ptl.x);
        EXPECT_EQ(so->pgp[i].ptl.y, 200);
    }
    EXPECT_EQ(so->pgp[2].hg, so->pgp[3].hg);  // "ll"
    ULONG count = 0;
    GLYPHPOS* positions = nullptr;
    STROBJ_vEnumStart(so);
    // FALSE means that no further batch follows, not that nothing came: all five positions are in
    // this one.
    EXPECT_FALSE(STROBJ_bEnumPositionsOnly(so, &count, &positions));
    EXPECT_EQ(count, 5u);

    standin::GdiStringOptions options;
    // Without carried positions pgp is null and enumeration is the only way to reach them. At 2
    // per batch, five glyphs come as 2, 2 and 1.
    options.carryPositions = false;
    options.batchLimit = 2;
    standin::GdiString enumerated(*font, u"Hello", POINTL{10, 200}, options);
    EXPECT_EQ(enumerated.get()->pgp, nullptr);
    std::vector<ULONG> batches;
    STROBJ_vEnumStart(enumerated.get());
    BOOL more = TRUE;
    while (more) {
        more = STROBJ_bEnumPositionsOnly(enumerated.get(), &count, &positions);
        // Recorded before the condition is tested, as the final batch comes with FALSE.
        batches.push_back(count);
    }
    EXPECT_EQ(batches, (std::vector<ULONG>{2, 2, 1}));

    // A turned string runs upwards on the page.
    auto turned = OpenSans(100, 90);
    standin::GdiString up(*turned, u"ab", POINTL{500, 500});
    // Turned by 90 degrees, the advance is all in y, and device y grows downwards, so the second
    // glyph has the smaller y. SO_HORIZONTAL must then be off.
    EXPECT_EQ(up.get()->pgp[1].ptl.x, 500);
    EXPECT_LT(up.get()->pgp[1].ptl.y, 500);
    EXPECT_EQ(up.get()->flAccel & SO_HORIZONTAL, 0u);
}

}  // namespace
