// The paint source of own drawing and the brush-filled rectangles of source-less blits: solid
// colours in both colour spaces, pattern brushes, the shading patterns in bytes with their size by
// resolution, percentages without a pattern, and the rectangle's elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "plugin/hooks/ddi_hooks.h"
#include "plugin/drawing/own_drawing.h"
#include "plugin/drawing/own_drawing_paint.h"
#include "plugin/stream/pclxl_codes.h"
#include "standin/gdi_objects.h"

namespace {

using drawingtest::Bytes;
using drawingtest::Concat;
using hookstest::Unidrv;

// A pattern's 64 raster bytes from its 16 rows as the table gives them.
Bytes PatternRows(std::initializer_list<WORD> rows)
{
    Bytes bytes;
    for (WORD row : rows) {
        // Each row becomes four bytes, high byte first, then two zero bytes that pad the row to a
        // multiple of four: 0x9F9F gives 9F 9F 00 00. Sixteen rows make the 64 bytes.
        bytes.insert(bytes.end(), {HIBYTE(row), LOBYTE(row), 0x00, 0x00});
    }
    return bytes;
}

const Bytes kPattern15 = PatternRows({0x1F1F, 0x9F9F, 0xFFFF, 0xF9F1, 0xF1F1, 0xF9F9, 0xFFFF, 0x1F1F, 0x1F1F,
                                      0x9F9F, 0xFFFF, 0xF1F9, 0xF1F1, 0xF9F9, 0xFFFF, 0x1F1F});
const Bytes kPattern85 = PatternRows({0x0404, 0x0000, 0x0000, 0x6060, 0x6060, 0x0000, 0x0000, 0x0606, 0x0404,
                                      0x0000, 0x0000, 0x6060, 0x6060, 0x0000, 0x0000, 0x0606});

class PaintSource : public drawingtest::DrawingTest {
protected:
    // Drops what earlier cases left in the buffer, so the checks that follow see the output of
    // this call alone. The assertion ends only this helper on failure; the calling test goes on.
    void Paint(BRUSHOBJ* brush, BYTE sourceOperator = xlop::SetBrushSource)
    {
        ClearPending();
        ASSERT_TRUE(XlSetPaintSource(&device_.device, brush, sourceOperator));
    }
    // The raster data of the pattern in the buffer.
    Bytes PatternData()
    {
        const auto operators = Operators();
        const auto reads = Named(operators, "ReadRastPattern");
        // Gives an empty result unless exactly one block was written, so a missing or repeated
        // pattern fails the caller's size or content check.
        return reads.size() == 1 ? DataOf(*reads[0]) : Bytes{};
    }
};

TEST_F(PaintSource, SolidColoursInEitherColourSpace)
{
    struct Case {
        const char* what;
        DWORD mono;
        // In GDI's order, with red in the low byte: 0x00336699 is red 0x99, green 0x66 and blue
        // 0x33, which is why the expected bytes run the other way round.
        ULONG rgb;
        // False makes a pattern brush, whose rgb value must not reach the output.
        bool solid;
        Bytes colour;  // the colour space and colour, up to the source operator
    };
    // The gray weights 5, 9 and 2 add up to 16, so white stays exact: 16 x 255 >> 4 = 255.
    const Case cases[] = {
        {"RGB", 0, 0x00336699, true, {0xC0, 0x02, 0xF8, 0x03, 0x6A, 0xC8, 0xC0, 0x03, 0x99, 0x66, 0x33, 0xF8, 0x0B}},
        // (5 x 0x99 + 9 x 0x66 + 2 x 0x33) >> 4 = 1785 >> 4 = 111
        {"gray", 1, 0x00336699, true, {0xC0, 0x01, 0xF8, 0x03, 0x6A, 0xC0, 0x6F, 0xF8, 0x09}},
        {"gray of white", 1, 0x00FFFFFF, true, {0xC0, 0x01, 0xF8, 0x03, 0x6A, 0xC0, 0xFF, 0xF8, 0x09}},
        {"pattern brush paints black", 0, 0x00336699, false,
         {0xC0, 0x02, 0xF8, 0x03, 0x6A, 0xC8, 0xC0, 0x03, 0x00, 0x00, 0x00, 0xF8, 0x0B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pdev().isMono = c.mono;
        standin::GdiBrush brush(c.rgb, c.solid);
        // Passing the pen operator shows that the caller's choice changes the final byte only; the
        // colour and the modes before it are the same for a pen or a brush.
        Paint(brush.get(), xlop::SetPenSource);
        const Bytes expected = Concat({
            {0xC0, 0xF0, 0xF8, 0x2C, 0x7B},  // ROP3 0xF0 SetROP
            {0xC0, 0x00, 0xF8, 0x2D, 0x78},  // TxMode 0 SetPaintTxMode
            {0xC0, 0x00, 0xF8, 0x2D, 0x7C},  // TxMode 0 SetSourceTxMode
            c.colour,
            {0x79},  // SetPenSource
        });
        EXPECT_EQ(Pending(), expected);
    }
    // No brush at all paints black too.
    Paint(nullptr);
    // The last case left isMono at 0, so black is expected as an RGB triple and not as a gray
    // level.
    EXPECT_EQ(Elements(First(Operators(), "SetBrushSource"), "RGBColor"), (std::vector<double>{0, 0, 0}));
    // A zeroed device object has no driver data behind it; the call must report failure instead of
    // reading through the null pointer.
    DEVOBJ bare{};
    EXPECT_FALSE(XlSetPaintSource(&bare, nullptr, xlop::SetBrushSource));
}

TEST_F(PaintSource, AShadingPercentageDrawsAPatternInTheBrushColourOnWhite)
{
    pdev().shadingPercent = 15;
    standin::GdiBrush brush(0x00336699);
    Paint(brush.get());
    // The comparison fixes the order too. The source mode is set before the paint mode here, the
    // reverse of the solid case, and both are 1 instead of 0. The pattern has to be defined before
    // it can be selected, and both steps must use the same identifier, 1024. The data length 0x40
    // is 16 rows of 4 bytes.
    const Bytes expected = Concat({
        {0xC0, 0xF0, 0xF8, 0x2C, 0x7B},                    // ROP3 0xF0 SetROP
        {0xC0, 0x01, 0xF8, 0x2D, 0x7C},                    // TxMode 1 SetSourceTxMode
        {0xC0, 0x01, 0xF8, 0x2D, 0x78},                    // TxMode 1 SetPaintTxMode
        {0xC0, 0x02, 0xF8, 0x03},                          // ColorSpace 2
        {0xC0, 0x02, 0xF8, 0x02},                          // PaletteDepth 2
        {0xC8, 0xC0, 0x06, 0xFF, 0xFF, 0xFF, 0x99, 0x66, 0x33, 0xF8, 0x06},  // PaletteData white, the colour
        {0x6A},                                            // SetColorSpace
        {0xC0, 0x01, 0xF8, 0x64},                          // ColorMapping 1
        {0xC0, 0x00, 0xF8, 0x62},                          // ColorDepth 0
        {0xC1, 0x10, 0x00, 0xF8, 0x6C},                    // SourceWidth 16
        {0xC1, 0x10, 0x00, 0xF8, 0x6B},                    // SourceHeight 16
        {0xD1, 0x10, 0x00, 0x10, 0x00, 0xF8, 0x67},        // DestinationSize (16, 16)
        {0xC3, 0x00, 0x04, 0xF8, 0x69},                    // PatternDefineID 1024
        {0xC0, 0x00, 0xF8, 0x68, 0xB3},                    // PatternPersistence 0 BeginRastPattern
        {0xC1, 0x00, 0x00, 0xF8, 0x6D},                    // StartLine 0
        {0xC1, 0x10, 0x00, 0xF8, 0x63},                    // BlockHeight 16
        {0xC0, 0x00, 0xF8, 0x65, 0xB4},                    // CompressMode 0 ReadRastPattern
        {0xFA, 0x40, 0x00, 0x00, 0x00},                    // 64 bytes
        kPattern15,
        {0xB5},                                            // EndRastPattern
        {0xC3, 0x00, 0x04, 0xF8, 0x08},                    // PatternSelectID 1024
        {0x63},                                            // SetBrushSource
    });
    EXPECT_EQ(Pending(), expected);

    // In gray the palette is two grey levels.
    pdev().isMono = 1;
    // The shading percentage is still 15, so this takes the pattern path again with the same brush
    // and only the colour space differs.
    Paint(brush.get());
    const auto operators = Operators();
    const auto space = Named(operators, "SetColorSpace");
    ASSERT_EQ(space.size(), 1u);
    EXPECT_EQ(Elements(*space[0], "ColorSpace"), std::vector<double>{1});
    EXPECT_EQ(Elements(*space[0], "PaletteDepth"), std::vector<double>{2});
    // White comes first, then the brush colour reduced with the same weights as a solid gray: 1785
    // >> 4 = 111.
    EXPECT_EQ(Elements(*space[0], "PaletteData"), (std::vector<double>{0xFF, 111}));
}

TEST_F(PaintSource, PercentagesChooseTheirPattern)
{
    struct Case {
        BYTE percent;
        // Three rows are needed to tell the patterns apart: those for 25, 35, 45 and 55 percent
        // share the first row 0x0F0F and differ only in the next two.
        WORD rows[3];  // the first three rows of the chosen pattern
    };
    // The pairs mark the steps: a pattern serves from its own percentage up to the one before the
    // next. So 14 still gives the first pattern and 15 starts the second, and likewise at 24 and
    // 25, and at 74 and 75.
    const Case cases[] = {
        {1, {0x9F9F, 0xFFFF, 0xFFFF}},  {14, {0x9F9F, 0xFFFF, 0xFFFF}}, {15, {0x1F1F, 0x9F9F, 0xFFFF}},
        {24, {0x1F1F, 0x9F9F, 0xFFFF}}, {25, {0x0F0F, 0x9F9F, 0xF9F9}}, {35, {0x0F0F, 0x1F1F, 0xF1F0}},
        {45, {0x0F0F, 0x0909, 0xF1F0}}, {55, {0x0F0F, 0x060E, 0x6060}}, {65, {0x0E0E, 0x0606, 0x4000}},
        {74, {0x0E0E, 0x0606, 0x4000}}, {75, {0x0606, 0x0000, 0x0000}}, {84, {0x0606, 0x0000, 0x0000}},
    };
    // The colour does not matter here, since only the raster data is compared and the brush colour
    // goes into the palette.
    standin::GdiBrush brush(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.percent));
        pdev().shadingPercent = c.percent;
        Paint(brush.get());
        const Bytes data = PatternData();
        // Must stop the test on failure, because the loop below indexes the data and an absent
        // pattern yields an empty vector.
        ASSERT_EQ(data.size(), 64u);
        for (int row = 0; row < 3; ++row) {
            // Rows start four bytes apart, so row index 2 is read from bytes 8 and 9; the first
            // byte is the high half, as in PatternRows.
            EXPECT_EQ((data[row * 4] << 8) | data[row * 4 + 1], c.rows[row]) << "row " << row + 1;
        }
    }
    // The last pattern has no successor, so it serves from 85 up to 99, and both ends are compared
    // in full.
    for (BYTE last : {85, 99}) {
        pdev().shadingPercent = last;
        Paint(brush.get());
        EXPECT_EQ(PatternData(), kPattern85);
    }
}

TEST_F(PaintSource, APatternCoversSixteenUnitsAt600Dpi)
{
    struct Case {
        DWORD dpi;
        // The side is 16 x dpi / 600, which keeps the printed size the same at each resolution:
        // 300 gives 8 and 1200 gives 32. For 0 the formula would give an empty pattern, so the
        // side is held to 1.
        double side;
    };
    // A resolution not known yet still gives a pattern the printer can draw.
    const Case cases[] = {{300, 8}, {600, 16}, {1200, 32}, {0, 1}};
    standin::GdiBrush brush(0);
    // Any percentage that has a pattern would do; without one there would be no DestinationSize to
    // read.
    pdev().shadingPercent = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        pdev().resolutionDpi = c.dpi;
        Paint(brush.get());
        const auto operators = Operators();
        const auto begin = Named(operators, "BeginRastPattern");
        ASSERT_EQ(begin.size(), 1u);
        EXPECT_EQ(Elements(*begin[0], "DestinationSize"), (std::vector<double>{c.side, c.side}));
    }
}

TEST_F(PaintSource, PercentagesWithoutAPatternPaintTheColourItself)
{
    standin::GdiBrush brush(0x00336699);
    // The values just outside the range 1 to 99 at either end, and the largest a BYTE can hold.
    for (BYTE percent : {0, 100, 255}) {
        SCOPED_TRACE(static_cast<int>(percent));
        pdev().shadingPercent = percent;
        Paint(brush.get());
        const auto operators = Operators();
        EXPECT_EQ(Count(operators, "BeginRastPattern"), 0u);
        // The colour is painted at full strength: 0 percent does not turn it white, and 255 does
        // not scale it.
        EXPECT_EQ(Elements(First(operators, "SetBrushSource"), "RGBColor"),
                  (std::vector<double>{0x99, 0x66, 0x33}));
    }
}

class RectangleFill : public drawingtest::DrawingTest {};

TEST_F(RectangleFill, ASourceLessBlitFillsItsRectangleWithTheBrush)
{
    // The box in the output takes these four edges in the same order and unchanged, low byte
    // first: 110 becomes 6E 00 and 120 becomes 78 00.
    RECTL target{10, 20, 110, 120};
    standin::GdiBrush brush(0x00336699);
    // Destination invert: the ROP is not carried, the paint source's 0xF0 applies.
    ASSERT_TRUE(DrvBitBlt(surface(), nullptr, nullptr, nullptr, nullptr, &target, nullptr, nullptr, brush.get(),
                          nullptr, 0x5555));
    // PushGS and PopGS enclose the whole fill, so the brush, the empty pen and the clip do not
    // carry over to later drawing. The empty pen keeps the rectangle from getting an outline, and
    // the page clip replaces whatever clip was in force, as this call brings none.
    const Bytes expected = Concat({
        {0x61},                                                        // PushGS
        {0xC0, 0xF0, 0xF8, 0x2C, 0x7B},                                // ROP3 0xF0 SetROP
        {0xC0, 0x00, 0xF8, 0x2D, 0x78},                                // TxMode 0 SetPaintTxMode
        {0xC0, 0x00, 0xF8, 0x2D, 0x7C},                                // TxMode 0 SetSourceTxMode
        {0xC0, 0x02, 0xF8, 0x03, 0x6A},                                // ColorSpace 2 SetColorSpace
        {0xC8, 0xC0, 0x03, 0x99, 0x66, 0x33, 0xF8, 0x0B, 0x63},        // RGBColor SetBrushSource
        {0xC0, 0x00, 0xF8, 0x05, 0x79},                                // NullPen SetPenSource
        {0x69},                                                        // SetClipToPage
        {0xE3, 0x0A, 0x00, 0x14, 0x00, 0x6E, 0x00, 0x78, 0x00, 0xF8, 0x42},  // BoundingBox
        {0xA0, 0x60},                                                  // Rectangle PopGS
    });
    EXPECT_EQ(Pending(), expected);
    // The blit was handled completely here; handing it to the core driver as well would draw it
    // twice.
    EXPECT_TRUE(Unidrv().calls.empty());
}

TEST_F(RectangleFill, ClipBrushlessColoursAndEdgesBeyondTheRange)
{
    // Declared outside the table because a case keeps the raw pointer, which must stay valid
    // through the loop.
    auto clip = standin::GdiClip::Rect(RECTL{0, 0, 50, 50});
    struct Case {
        const char* what;
        bool brush;
        ROP4 rop4;
        CLIPOBJ* clip;
        RECTL target;
        std::vector<double> colour;
        std::vector<double> box;
        // A run of operator names that must appear in this order without a gap. With a clip, the
        // rectangle path comes after SetClipToPage and before the fill itself.
        const char* names;
    };
    // Without a brush the raster operation decides the colour: 0x00FF gives white and 0x0000
    // black. In the last case each edge is limited by itself, so -70000 becomes -32768 and 32768
    // becomes 32767, while -1 is in range and stays.
    const Case cases[] = {
        {"clipped", true, 0xF0F0, clip->get(), {1, 2, 3, 4}, {0x99, 0x66, 0x33}, {1, 2, 3, 4},
         "SetClipToPage NewPath RectanglePath SetClipReplace Rectangle PopGS"},
        {"whiteness without a brush", false, 0x00FF, nullptr, {1, 2, 3, 4}, {255, 255, 255}, {1, 2, 3, 4},
         "SetClipToPage Rectangle PopGS"},
        {"blackness without a brush", false, 0x0000, nullptr, {1, 2, 3, 4}, {0, 0, 0}, {1, 2, 3, 4},
         "SetClipToPage Rectangle PopGS"},
        {"edges held to the sint16 range", true, 0xF0F0, nullptr, {-70000, -1, 70000, 32768}, {0x99, 0x66, 0x33},
         {-32768, -1, 32767, 32767}, "SetClipToPage Rectangle PopGS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearPending();
        standin::GdiBrush brush(0x00336699);
        // A copy, because the table is const and the call takes a pointer to a rectangle it could
        // modify.
        RECTL target = c.target;
        ASSERT_TRUE(XlFillRect(surface(), c.clip, nullptr, c.brush ? brush.get() : nullptr, &target, nullptr, c.rop4));
        const auto operators = Operators();
        EXPECT_EQ(Elements(First(operators, "SetBrushSource"), "RGBColor"), c.colour);
        EXPECT_EQ(Elements(First(operators, "Rectangle"), "BoundingBox"), c.box);
        const std::string names = Names(operators);
        // Searches instead of comparing the whole list, since the operators that set the paint
        // source come before this run.
        EXPECT_NE(names.find(c.names), std::string::npos) << names;
    }
    // A null target leaves nothing to fill, and the call reports that as failure.
    EXPECT_FALSE(XlFillRect(surface(), nullptr, nullptr, nullptr, nullptr, nullptr, 0xF0F0));
}

}  // namespace
