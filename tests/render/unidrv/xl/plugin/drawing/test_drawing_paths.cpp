// Own drawing of filled and stroked paths: the element sequence of a fill in bytes, fill modes,
// curves, figures spread over several batches, coordinates beyond the 16-bit range, runs longer
// than NumberOfPoints holds, clip regions, pen widths and line attributes, and the hooks that
// leave everything to Unidrv while own drawing is off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "plugin/hooks/ddi_hooks.h"
#include "plugin/drawing/own_drawing.h"
#include "plugin/drawing/own_drawing_path.h"
#include "standin/gdi_objects.h"

namespace {

using drawingtest::Bytes;
using drawingtest::Concat;
using hookstest::Unidrv;
using standin::FixPoint;

// The brush colour 0x00336699 (red in the low byte) as a solid RGB brush.
const Bytes kSolidRgbBrush = {
    0xC0, 0xF0, 0xF8, 0x2C, 0x7B,              // ROP3 0xF0 SetROP
    0xC0, 0x00, 0xF8, 0x2D, 0x78,              // TxMode 0 SetPaintTxMode
    0xC0, 0x00, 0xF8, 0x2D, 0x7C,              // TxMode 0 SetSourceTxMode
    0xC0, 0x02, 0xF8, 0x03, 0x6A,              // ColorSpace 2 SetColorSpace
    0xC8, 0xC0, 0x03, 0x99, 0x66, 0x33, 0xF8, 0x0B,  // RGBColor
};

class PathDrawing : public drawingtest::DrawingTest {
protected:
    // The points of every LinePath and BezierPath, in order, as (x, y) pairs.
    std::vector<std::pair<int, int>> PathPoints(const std::vector<pxl::Operator>& operators) const
    {
        std::vector<std::pair<int, int>> points;
        for (const pxl::Operator& op : operators) {
            if (op.name != "LinePath" && op.name != "BezierPath") {
                continue;
            }
            const Bytes data = DataOf(op);
            // Four bytes make a point, low byte first, x before y. The bound i + 3 leaves out an
            // incomplete point at the end and copes with empty data.
            for (std::size_t i = 0; i + 3 < data.size(); i += 4) {
                // The cast to SHORT brings the sign back: bytes FF FF combine to 65535 as an int
                // and become -1.
                points.emplace_back(static_cast<SHORT>(data[i] | data[i + 1] << 8),
                                    static_cast<SHORT>(data[i + 2] | data[i + 3] << 8));
            }
        }
        return points;
    }
};

// Goes through the hook and compares raw bytes, so a change of attribute type or encoding shows
// here even where tests that look at names and values would pass.
TEST_F(PathDrawing, AFillIsWrittenElementByElement)
{
    standin::GdiPath path;
    path.MoveTo(FixPoint(10, 20));
    path.LineTo(FixPoint(110, 20));
    path.LineTo(FixPoint(60, 120));
    path.CloseFigure();
    standin::GdiBrush brush(0x00336699);
    // Both halves of the mix 0x0D0D are R2_COPYPEN, which is why ROP3 0xF0, a plain copy of the
    // brush, heads the expected brush bytes.
    ASSERT_TRUE(DrvFillPath(surface(), path.get(), nullptr, brush.get(), nullptr, 0x0D0D, FP_ALTERNATEMODE));

    // The first point goes into SetCursor, so NumberOfPoints is 2 for a triangle and the data is 2
    // x 4 = 8 bytes; CloseSubPath adds the third side. PushGS and PopGS enclose everything, so the
    // brush, pen and fill mode set here do not outlast the fill.
    const Bytes expected = Concat({
        {0x61},  // PushGS
        kSolidRgbBrush,
        {0x63},                                // SetBrushSource
        {0xC0, 0x00, 0xF8, 0x05, 0x79},        // NullPen SetPenSource
        {0x69},                                // SetClipToPage
        {0xC0, 0x01, 0xF8, 0x46, 0x6E},        // FillMode 1 SetFillMode
        {0x85},                                // NewPath
        {0xD3, 0x0A, 0x00, 0x14, 0x00, 0xF8, 0x4C, 0x6B},  // Point (10, 20) SetCursor
        {0xC1, 0x02, 0x00, 0xF8, 0x4D},        // NumberOfPoints 2
        {0xC0, 0x03, 0xF8, 0x50, 0x9B},        // PointType 3 LinePath
        {0xFA, 0x08, 0x00, 0x00, 0x00},        // 8 bytes of points
        {0x6E, 0x00, 0x14, 0x00, 0x3C, 0x00, 0x78, 0x00},  // (110, 20) (60, 120)
        {0x84, 0x86, 0x60},                    // CloseSubPath PaintPath PopGS
    });
    EXPECT_EQ(Pending(), expected);
    // A TRUE result could also come from Unidrv, so the empty call list is what proves that the
    // hook drew the path itself.
    EXPECT_TRUE(Unidrv().calls.empty());
}

TEST_F(PathDrawing, FillOptionsChooseTheFillMode)
{
    struct Case {
        FLONG options;
        double fillMode;
    };
    const Case cases[] = {{FP_WINDINGMODE, 0}, {FP_ALTERNATEMODE, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // Operators() decodes what is buffered, so without this the second case would find the
        // first fill's SetFillMode as well and the count of one would fail.
        ClearPending();
        standin::GdiPath path;
        path.AddRectangle(RECTL{0, 0, 10, 10});
        standin::GdiBrush brush(0);
        ASSERT_TRUE(XlFillPath(surface(), path.get(), nullptr, brush.get(), nullptr, 0, c.options));
        const auto operators = Operators();
        const auto modes = Named(operators, "SetFillMode");
        ASSERT_EQ(modes.size(), 1u);
        EXPECT_EQ(Elements(*modes[0], "FillMode"), std::vector<double>{c.fillMode});
    }
}

TEST_F(PathDrawing, CurvesGoAsBezierPathsAndOpenFiguresStayOpen)
{
    standin::GdiPath path;
    path.MoveTo(FixPoint(0, 0));
    // A Bezier segment is written with three points because its start is the current point: two
    // control points and the end at (20, 20).
    path.BezierTo(FixPoint(10, 0), FixPoint(20, 10), FixPoint(20, 20));
    path.LineTo(FixPoint(0, 20));
    standin::GdiBrush brush(0);
    ASSERT_TRUE(XlFillPath(surface(), path.get(), nullptr, brush.get(), nullptr, 0, FP_WINDINGMODE));
    const auto operators = Operators();
    // The segments keep their order, the line starting where the curve ended. CloseSubPath is
    // absent because CloseFigure was not called; writing one would add a side to the figure.
    EXPECT_EQ(Names(operators),
              "PushGS SetROP SetPatternTxMode SetSourceTxMode SetColorSpace SetBrushSource SetPenSource "
              "SetClipToPage SetFillMode NewPath SetCursor BezierPath LinePath PaintPath PopGS");
    EXPECT_EQ(Elements(First(operators, "BezierPath"), "NumberOfPoints"), std::vector<double>{3});
    const std::vector<std::pair<int, int>> points = {{10, 0}, {20, 10}, {20, 20}, {0, 20}};
    EXPECT_EQ(PathPoints(operators), points);
}

TEST_F(PathDrawing, AFigureSpreadOverBatchesKeepsEveryPointOnce)
{
    // Batches of 2 points: the figure's start is taken off the first batch only.
    standin::GdiPath path;
    // The first figure's points then arrive two at a time, (1, 1) (2, 20), then (3, 30) (4, 40)
    // and so on. Taking a start off the later batches too would lose (3, 30), (5, 50) and (7, 70).
    path.SetBatchLimit(2);
    path.MoveTo(FixPoint(1, 1));
    for (LONG i = 2; i <= 7; ++i) {
        path.LineTo(FixPoint(i, i * 10));
    }
    path.CloseFigure();
    path.MoveTo(FixPoint(100, 100));
    path.LineTo(FixPoint(200, 100));
    standin::GdiBrush brush(0);
    ASSERT_TRUE(XlFillPath(surface(), path.get(), nullptr, brush.get(), nullptr, 0, FP_WINDINGMODE));
    const auto operators = Operators();
    const std::vector<std::pair<int, int>> points = {{2, 20}, {3, 30}, {4, 40}, {5, 50},
                                                     {6, 60}, {7, 70}, {200, 100}};
    EXPECT_EQ(PathPoints(operators), points);
    const auto cursors = Named(operators, "SetCursor");
    ASSERT_EQ(cursors.size(), 2u);
    EXPECT_EQ(Elements(*cursors[0], "Point"), (std::vector<double>{1, 1}));
    EXPECT_EQ(Elements(*cursors[1], "Point"), (std::vector<double>{100, 100}));
    // The close belongs to the figure and not to the batch: it has to wait for the first figure's
    // last batch, and the second figure was left open.
    EXPECT_EQ(Count(operators, "CloseSubPath"), 1u);
}

TEST_F(PathDrawing, FixedPointCoordinatesBecomeWholeUnitsHeldToTheSInt16Range)
{
    struct Case {
        const char* what;
        FIX value;
        LONG offset;
        double expected;
    };
    // 10 x 16 + 15 = 175 sixteenths is 10.94 and gives 10, while -17 is -1.06 and gives -2, which
    // a truncating division would not. 40000 cut to 16 bits would land at -25536, on the other
    // side of the page. For 32000 + 1000 the limit has to be applied after the offset, or the sum
    // would leave the range again.
    const Case cases[] = {
        {"fraction dropped", 10 * 16 + 15, 0, 10},
        {"negative fraction rounds down", -1, 0, -1},
        {"negative with fraction", -17, 0, -2},
        {"offset added", 5 * 16, 7, 12},
        {"beyond the top", 40000 * 16, 0, 32767},
        {"beyond the bottom", -40000 * 16, 0, -32768},
        {"offset carries it beyond", 32000 * 16, 1000, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearPending();
        standin::GdiPath path;
        // The same point serves as start and as line end, so one case tests both places where a
        // coordinate is written: the cursor and the point data.
        path.MoveTo(POINTFIX{c.value, c.value});
        path.LineTo(POINTFIX{c.value, c.value});
        const POINTL offset{c.offset, c.offset};
        bool drew = false;
        ASSERT_TRUE(XlWritePath(&device_.device, path.get(), &drew, &offset));
        EXPECT_TRUE(drew);
        const auto operators = Operators();
        EXPECT_EQ(Elements(First(operators, "SetCursor"), "Point"), (std::vector<double>{c.expected, c.expected}));
        const auto points = PathPoints(operators);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].first, c.expected);
        EXPECT_EQ(points[0].second, c.expected);
    }
}

TEST_F(PathDrawing, ARunLongerThanNumberOfPointsHoldsIsSplit)
{
    // NumberOfPoints is a uint16 and cannot exceed 65535, so 70000 lines need a second LinePath
    // for the remaining 4465.
    constexpr LONG kLines = 70000;
    standin::GdiPath path;
    path.MoveTo(FixPoint(0, 0));
    for (LONG i = 1; i <= kLines; ++i) {
        path.LineTo(FixPoint(i % 1000, i / 1000));
    }
    bool drew = false;
    ASSERT_TRUE(XlWritePath(&device_.device, path.get(), &drew));
    const auto operators = Operators();
    const auto lines = Named(operators, "LinePath");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Elements(*lines[0], "NumberOfPoints"), std::vector<double>{65535});
    EXPECT_EQ(lines[0]->data->length, 4u * 65535);
    EXPECT_EQ(Elements(*lines[1], "NumberOfPoints"), std::vector<double>{kLines - 65535});
    const auto points = PathPoints(operators);
    ASSERT_EQ(points.size(), static_cast<std::size_t>(kLines));
    EXPECT_EQ(points[65535], (std::pair<int, int>{65536 % 1000, 65536 / 1000}));
    EXPECT_EQ(points.back(), (std::pair<int, int>{0, 70}));
}

TEST_F(PathDrawing, AnEmptyPathDrawsNothingAndClosesTheState)
{
    standin::GdiPath path;
    standin::GdiBrush brush(0);
    // An empty path counts as success, unlike the null path below, which is refused. PopGS still
    // has to be written, or the printer's stack of graphics states would stay one level deep.
    ASSERT_TRUE(XlFillPath(surface(), path.get(), nullptr, brush.get(), nullptr, 0, FP_WINDINGMODE));
    const auto operators = Operators();
    EXPECT_EQ(Count(operators, "PaintPath"), 0u);
    EXPECT_EQ(operators.back().name, "PopGS");
    EXPECT_FALSE(XlFillPath(surface(), nullptr, nullptr, brush.get(), nullptr, 0, FP_WINDINGMODE));
}

TEST_F(PathDrawing, ClipRegionsBecomeTheClipBeforeThePath)
{
    auto trivial = standin::GdiClip::Trivial(RECTL{0, 0, 500, 500});
    auto rect = standin::GdiClip::Rect(RECTL{-5, 10, 70000, 40});
    auto region = standin::GdiClip::Region({RECTL{0, 0, 10, 10}, RECTL{20, 0, 30, 10}});
    struct Case {
        const char* what;
        CLIPOBJ* clip;
        const char* sequence;  // from SetClipToPage to the drawing's own path
    };
    // A null clip and a trivial one both keep the clip that SetClipToPage has set. A single
    // rectangle takes the short RectanglePath; several are written as closed polygons of one path,
    // so that one SetClipReplace installs them together.
    const Case cases[] = {
        {"no clip", nullptr, "SetClipToPage SetFillMode NewPath"},
        {"trivial clip", trivial->get(), "SetClipToPage SetFillMode NewPath"},
        {"rectangle", rect->get(), "SetClipToPage NewPath RectanglePath SetClipReplace SetFillMode NewPath"},
        {"region of two rectangles", region->get(),
         "SetClipToPage NewPath SetCursor LinePath CloseSubPath SetCursor LinePath CloseSubPath SetClipReplace "
         "SetFillMode NewPath"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearPending();
        standin::GdiPath path;
        path.AddRectangle(RECTL{1, 1, 5, 5});
        standin::GdiBrush brush(0);
        ASSERT_TRUE(XlFillPath(surface(), path.get(), c.clip, brush.get(), nullptr, 0, FP_WINDINGMODE));
        const auto operators = Operators();
        const std::string names = Names(operators);
        // The neighbours SetPenSource and SetCursor pin the sequence at both ends, so an extra
        // operator before or after it fails the search too.
        EXPECT_NE(names.find(std::string("SetPenSource ") + c.sequence + " SetCursor"), std::string::npos) << names;
        for (const pxl::Operator* replace : Named(operators, "SetClipReplace")) {
            EXPECT_EQ(Elements(*replace, "ClipRegion"), std::vector<double>{0});
        }
    }
    // The rectangle's edges are held to the sint16 range rather than cut to their low 16 bits.
    ClearPending();
    standin::GdiPath path;
    // 70000 reduced to 16 bits would be 4464, a much narrower clip that would cut off drawing to
    // its right; 32767 keeps the edge as far out as the type allows.
    ASSERT_TRUE(XlWriteClip(&device_.device, rect->get()));
    const auto operators = Operators();
    EXPECT_EQ(Elements(First(operators, "RectanglePath"), "BoundingBox"),
              (std::vector<double>{-5, 10, 32767, 40}));
    EXPECT_FALSE(XlWriteClip(&device_.device, trivial->get()));
}

TEST_F(PathDrawing, StrokesCarryThePenWidthAndTheLineAttributes)
{
    struct Case {
        const char* what;
        LINEATTRS line;
        bool withLine;
        std::vector<double> penWidth;
        std::vector<double> cap;   // empty: not written
        std::vector<double> join;
    };
    // elWidth is a union read according to fl: a cosmetic line, with fl 0, keeps a whole number in
    // l, a geometric one a float in e. Filling the other member would make a width out of the
    // wrong type's bits.
    auto cosmetic = [](LONG width) {
        LINEATTRS line{};
        line.elWidth.l = width;
        return line;
    };
    auto geometric = [](FLOATL width, ULONG cap, ULONG join) {
        LINEATTRS line{};
        line.fl = LA_GEOMETRIC;
        line.elWidth.e = width;
        line.iEndCap = cap;
        line.iJoin = join;
        return line;
    };
    // Geometric widths are rounded to the nearest unit and held to 1 to 65535: 5.6 gives 6, 2.4
    // gives 2, 0.2 gives 1. Cap and join are written in the printer's numbering, where butt and
    // miter are 0 and round is 1, whereas GDI counts round as 0; passing GDI's values through
    // would change the line ends. Cosmetic lines get neither operator.
    const Case cases[] = {
        {"cosmetic width 3", cosmetic(3), true, {3}, {}, {}},
        {"cosmetic width 0 draws a unit", cosmetic(0), true, {1}, {}, {}},
        {"geometric round", geometric(5.6f, ENDCAP_ROUND, JOIN_ROUND), true, {6}, {1}, {1}},
        {"geometric butt and miter", geometric(8.0f, ENDCAP_BUTT, JOIN_MITER), true, {8}, {0}, {0}},
        {"geometric square and bevel", geometric(2.4f, ENDCAP_SQUARE, JOIN_BEVEL), true, {2}, {2}, {2}},
        {"geometric thinner than a unit", geometric(0.2f, ENDCAP_ROUND, JOIN_ROUND), true, {1}, {1}, {1}},
        {"geometric beyond uint16", geometric(1e6f, ENDCAP_ROUND, JOIN_ROUND), true, {65535}, {1}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearPending();
        standin::GdiPath path;
        path.MoveTo(FixPoint(0, 0));
        path.LineTo(FixPoint(100, 0));
        standin::GdiBrush brush(0x00336699);
        LINEATTRS line = c.line;
        ASSERT_TRUE(XlStrokePath(surface(), path.get(), nullptr, nullptr, brush.get(), nullptr, &line, 0x0D0D));
        const auto operators = Operators();
        const std::string expectedNames =
            std::string("PushGS SetROP SetPatternTxMode SetSourceTxMode SetColorSpace SetPenSource SetBrushSource "
                        "SetPenWidth ") +
            (c.cap.empty() ? "" : "SetLineCap SetLineJoin ") +
            "SetClipToPage NewPath SetCursor LinePath PaintPath PopGS";
        EXPECT_EQ(Names(operators), expectedNames);
        // The null brush keeps PaintPath from filling the figure; without it a stroke could also
        // fill with a brush set earlier.
        EXPECT_EQ(Elements(First(operators, "SetBrushSource"), "NullBrush"), std::vector<double>{0});
        EXPECT_EQ(Elements(First(operators, "SetPenSource"), "RGBColor"), (std::vector<double>{0x99, 0x66, 0x33}));
        EXPECT_EQ(Elements(First(operators, "SetPenWidth"), "PenWidth"), c.penWidth);
        EXPECT_EQ(TypeOf(First(operators, "SetPenWidth"), "PenWidth"), "uint16");
        if (!c.cap.empty()) {
            EXPECT_EQ(Elements(First(operators, "SetLineCap"), "LineCapStyle"), c.cap);
            EXPECT_EQ(Elements(First(operators, "SetLineJoin"), "LineJoinStyle"), c.join);
        }
    }
    // Without line attributes the printer's pen width stays.
    ClearPending();
    standin::GdiPath path;
    path.MoveTo(FixPoint(0, 0));
    path.LineTo(FixPoint(100, 0));
    ASSERT_TRUE(XlStrokePath(surface(), path.get(), nullptr, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(Count(Operators(), "SetPenWidth"), 0u);
}

TEST_F(PathDrawing, TheHookRaisesThePenToTheDeviceMinimumBeforeDrawing)
{
    struct Case {
        DWORD dpi;
        LONG width;
        double written;
    };
    // The minimum acts as a floor and not as a factor: it is 2 at 600 dpi and 4 at 1200 dpi, so a
    // width of 3 at 1200 becomes 4, while at 300 dpi a width of 1 is enough.
    const Case cases[] = {{600, 1, 2}, {1200, 3, 4}, {300, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        ClearPending();
        pdev().resolutionDpi = c.dpi;
        standin::GdiPath path;
        path.MoveTo(FixPoint(0, 0));
        path.LineTo(FixPoint(0, 100));
        standin::GdiBrush brush(0);
        LINEATTRS line{};
        line.elWidth.l = c.width;
        standin::GdiXform identity(standin::GdiXform::Identity());
        ASSERT_TRUE(DrvStrokePath(surface(), path.get(), nullptr, identity.get(), brush.get(), nullptr, &line, 0));
        EXPECT_EQ(Elements(First(Operators(), "SetPenWidth"), "PenWidth"), std::vector<double>{c.written});
        EXPECT_TRUE(Unidrv().calls.empty());
    }
}

TEST_F(PathDrawing, WithOwnDrawingOffEveryCallGoesToUnidrvAndNothingIsBuffered)
{
    // Each of the four hooks has to honour this switch before it writes anything, because bytes
    // already buffered would reach the page beside Unidrv's own output.
    pdev().ownDrawing = 0;
    standin::GdiPath path;
    path.AddRectangle(RECTL{0, 0, 10, 10});
    standin::GdiBrush brush(0);
    LINEATTRS line{};
    line.elWidth.l = 5;
    RECTL target{0, 0, 10, 10};
    EXPECT_TRUE(DrvFillPath(surface(), path.get(), nullptr, brush.get(), nullptr, 0, FP_WINDINGMODE));
    EXPECT_TRUE(DrvStrokePath(surface(), path.get(), nullptr, nullptr, brush.get(), nullptr, &line, 0));
    EXPECT_TRUE(DrvBitBlt(surface(), nullptr, nullptr, nullptr, nullptr, &target, nullptr, nullptr, brush.get(),
                          nullptr, 0xF0F0));
    // String and font are null, which own text refuses with FALSE, so TRUE shows that the call was
    // passed on.
    EXPECT_TRUE(DrvTextOut(surface(), nullptr, nullptr, nullptr, nullptr, nullptr, brush.get(), nullptr, nullptr, 0));
    EXPECT_EQ(Unidrv().Functions(),
              (std::vector<std::string>{"DrvFillPath", "DrvStrokePath", "DrvBitBlt", "DrvTextOut"}));
    EXPECT_EQ(pdev().xlBufferLength, 0u);
}

}  // namespace
