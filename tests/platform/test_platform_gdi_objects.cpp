// The stand-in engine's objects and services: path batches, clip paths, transforms, brush colours
// and surfaces.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "standin/gdi_objects.h"

namespace {

using standin::FixPoint;

// One result of PATHOBJ_bEnum. The points are copied out, so a batch stays usable after the
// enumeration has moved on.
struct Batch {
    FLONG flags;
    std::vector<POINTFIX> points;
    BOOL more;
};

// Restarts the enumeration itself, so it can be called repeatedly on one path. The guard ends an
// enumeration that never reports its end: the result is then 100 batches, the last with more still
// set.
std::vector<Batch> Enumerate(PATHOBJ* path)
{
    std::vector<Batch> batches;
    PATHOBJ_vEnumStart(path);
    for (int guard = 0; guard < 100; ++guard) {
        PATHDATA data{};
        const BOOL more = PATHOBJ_bEnum(path, &data);
        // Stored before the end is tested, since the last batch has points as well.
        batches.push_back(Batch{data.flags, std::vector<POINTFIX>(data.pptfx, data.pptfx + data.count), more});
        if (!more) {
            break;
        }
    }
    return batches;
}

bool Same(const POINTFIX& a, const POINTFIX& b) { return a.x == b.x && a.y == b.y; }

TEST(PlatformGdiPath, FiguresComeInBatchesWithTheirFlags)
{
    standin::GdiPath path;
    path.MoveTo(FixPoint(0, 0));
    path.LineTo(FixPoint(10, 0));
    path.BezierTo(FixPoint(12, 0), FixPoint(14, 2), FixPoint(14, 4));
    path.CloseFigure();
    path.MoveTo(FixPoint(20, 20));
    path.LineTo(FixPoint(30, 30));
    // Two lines and one Bézier; moves and the closing of a figure are not counted.
    EXPECT_EQ(path.get()->cCurves, 3u);
    EXPECT_EQ(path.get()->fl & PO_BEZIERS, FLONG{PO_BEZIERS});

    const std::vector<Batch> batches = Enumerate(path.get());
    ASSERT_EQ(batches.size(), 3u);
    // The figure's start and its first run of lines.
    EXPECT_EQ(batches[0].flags, FLONG{PD_BEGINSUBPATH | PD_RESETSTYLE});
    ASSERT_EQ(batches[0].points.size(), 2u);
    // Coordinates are in sixteenths of a pixel, so 10 becomes 160.
    EXPECT_TRUE(Same(batches[0].points[1], POINTFIX{160, 0}));
    EXPECT_TRUE(batches[0].more);
    // The curve ends the closed figure.
    EXPECT_EQ(batches[1].flags, FLONG{PD_BEZIERS | PD_ENDSUBPATH | PD_CLOSEFIGURE});
    // Just the two control points and the end point; the start is the last point of the batch
    // before.
    EXPECT_EQ(batches[1].points.size(), 3u);
    // An open figure: begun and ended in one batch, not closed.
    EXPECT_EQ(batches[2].flags, FLONG{PD_BEGINSUBPATH | PD_RESETSTYLE | PD_ENDSUBPATH});
    EXPECT_FALSE(batches[2].more);
    // The enumeration starts over.
    EXPECT_EQ(Enumerate(path.get()).size(), 3u);
}

TEST(PlatformGdiPath, ALimitSplitsRunsButNeverACurve)
{
    standin::GdiPath path;
    path.MoveTo(FixPoint(0, 0));
    for (int i = 1; i <= 5; ++i) {
        path.LineTo(FixPoint(i, i));
    }
    for (int i = 0; i < 3; ++i) {
        path.BezierTo(FixPoint(1, 1), FixPoint(2, 2), FixPoint(3, 3));
    }
    // A batch holds one kind of segment, so the two leftover lines are not topped up with curve
    // points. With room for four, a curve batch still stops at three, because a fourth point would
    // split the next curve.
    path.SetBatchLimit(4);
    std::vector<std::size_t> sizes;
    for (const Batch& b : Enumerate(path.get())) {
        sizes.push_back(b.points.size());
        if ((b.flags & PD_BEZIERS) != 0) {
            EXPECT_EQ(b.points.size() % 3, 0u);
        }
    }
    // Start and three lines, two lines, then the curves three at a time.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{4, 2, 3, 3, 3}));
}

TEST(PlatformGdiPath, AnUnknownPathGivesNothing)
{
    PATHOBJ stranger{};
    // The count starts at 1, so the zero below must have been written by the call.
    PATHDATA data{1, 1, nullptr};
    EXPECT_FALSE(PATHOBJ_bEnum(&stranger, &data));
    EXPECT_EQ(data.count, 0u);
}

TEST(PlatformGdiClip, TheRegionComesAsAPathOfClosedRectangles)
{
    // A trivial clip has no path to give, and null says so.
    auto trivial = standin::GdiClip::Trivial(RECTL{0, 0, 100, 100});
    EXPECT_EQ(CLIPOBJ_ppoGetPath(trivial->get()), nullptr);

    auto region = standin::GdiClip::Region({RECTL{0, 0, 10, 10}, RECTL{20, 5, 30, 40}});
    EXPECT_EQ(region->get()->iDComplexity, DC_COMPLEX);
    // The bounds enclose both rectangles: right and bottom come from the second.
    EXPECT_EQ(region->get()->rclBounds.right, 30);
    EXPECT_EQ(region->get()->rclBounds.bottom, 40);
    PATHOBJ* path = CLIPOBJ_ppoGetPath(region->get());
    ASSERT_NE(path, nullptr);
    const std::vector<Batch> batches = Enumerate(path);
    ASSERT_EQ(batches.size(), 2u);
    for (const Batch& b : batches) {
        EXPECT_EQ(b.flags & (PD_BEGINSUBPATH | PD_CLOSEFIGURE), FLONG{PD_BEGINSUBPATH | PD_CLOSEFIGURE});
        EXPECT_EQ(b.points.size(), 4u);
    }
    // Batches follow the order of the rectangles, each starting at its left top corner.
    EXPECT_TRUE(Same(batches[1].points[0], FixPoint(20, 5)));
    // The path obtained from the clip belongs to the caller, who has to delete it.
    EngDeletePath(path);
}

TEST(PlatformGdiXform, ComplexityFollowsTheMatrix)
{
    struct Case {
        XFORML matrix;
        ULONG complexity;
    };
    // Matrices are listed as eM11, eM12, eM21, eM22, eDx, eDy. The last is a quarter turn and the
    // only one with a non-zero eM21, which the read-back below relies on.
    const Case cases[] = {
        {{1, 0, 0, 1, 0, 0}, GX_IDENTITY},
        {{1, 0, 0, 1, 5, 0}, GX_OFFSET},
        {{2, 0, 0, 3, 0, 0}, GX_SCALE},
        {{0, -1, 1, 0, 0, 0}, GX_GENERAL},
    };
    for (const Case& c : cases) {
        standin::GdiXform xform(c.matrix);
        XFORML read{};
        EXPECT_EQ(XFORMOBJ_iGetXform(xform.get(), &read), c.complexity);
        EXPECT_EQ(read.eM21, c.matrix.eM21);
    }
    XFORMOBJ stranger{};
    // An unknown transform gives the error value, here even with no matrix to fill.
    EXPECT_EQ(XFORMOBJ_iGetXform(&stranger, nullptr), DDI_ERROR);
}

TEST(PlatformGdiBrush, ColoursOfSolidPatternAndUnknownBrushes)
{
    standin::GdiBrush solid(0x00112233);
    EXPECT_EQ(solid.get()->iSolidColor, 0x00112233u);
    // Changing the field changes the answer, which shows that a solid brush's colour is read from
    // iSolidColor and not from the value it was made with.
    solid.get()->iSolidColor = 0;
    EXPECT_EQ(BRUSHOBJ_ulGetBrushColor(solid.get()), 0u);
    standin::GdiBrush pattern(0x00445566, false);
    // A pattern brush has only the marker in this field, so its colour has to come from what the
    // engine keeps about it.
    EXPECT_EQ(pattern.get()->iSolidColor, BRUSHOBJ_NOT_SOLID);
    EXPECT_EQ(BRUSHOBJ_ulGetBrushColor(pattern.get()), 0x00445566u);
    BRUSHOBJ stranger{0x00777777, nullptr, 0};
    // For a brush the engine did not make, its own field is all there is to answer with.
    EXPECT_EQ(BRUSHOBJ_ulGetBrushColor(&stranger), 0x00777777u);
}

// Each thread keeps the objects it made; another thread still finds them, also once the thread
// that made them has ended, and may delete them.
TEST(PlatformGdiBrush, ObjectsMadeOnOneThreadServeAnother)
{
    // Held outside the thread, so that the objects outlive it. The join comes before their first
    // use here.
    std::unique_ptr<standin::GdiBrush> pattern;
    std::unique_ptr<standin::GdiPath> path;
    std::thread([&] {
        pattern = std::make_unique<standin::GdiBrush>(0x00445566, false);
        path = std::make_unique<standin::GdiPath>();
        path->MoveTo(FixPoint(0, 0));
        path->LineTo(FixPoint(10, 0));
    }).join();
    EXPECT_EQ(BRUSHOBJ_ulGetBrushColor(pattern->get()), 0x00445566u);
    EXPECT_EQ(Enumerate(path->get()).size(), 1u);

    // Deletes on this thread what the ended thread made.
    pattern.reset();
    path.reset();

    // Threads that make, use and delete objects side by side each see their own.
    std::vector<std::thread> threads;
    // One slot per thread, sized before any of them starts, so no lock is needed. Mismatches are
    // counted here and checked on the main thread after the joins.
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 200; ++i) {
                // i stays below 200, so no two threads share a colour: pass 7 of thread 3 uses
                // 3007. A brush mixed up between threads would show.
                const ULONG rgb = static_cast<ULONG>(t * 1000 + i);
                standin::GdiBrush brush(rgb, false);
                wrong[static_cast<std::size_t>(t)] += BRUSHOBJ_ulGetBrushColor(brush.get()) != rgb;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

TEST(PlatformGdiSurface, BitmapsAndJpegSources)
{
    auto bottomUp = standin::GdiSurface::Bitmap(3, 2, BMF_24BPP, false);
    const SURFOBJ* so = bottomUp->get();
    // Rows of 9 bytes padded to 12; the last row first in memory.
    EXPECT_EQ(so->cjBits, 24u);
    EXPECT_EQ(so->lDelta, -12);
    // pvScan0 is the top row, which a bottom-up bitmap stores last: 12 bytes in. Adding lDelta of
    // -12 leads to the bottom row at pvBits.
    EXPECT_EQ(static_cast<BYTE*>(so->pvScan0), static_cast<BYTE*>(so->pvBits) + 12);
    EXPECT_EQ(so->fjBitmap & BMF_TOPDOWN, 0);
    auto user = standin::GdiSurface::Bitmap(1, 1, BMF_32BPP, true, true);
    EXPECT_EQ(user->get()->fjBitmap, BMF_TOPDOWN | BMF_USERMEM);

    // SOI, an APP0 segment of 4 bytes, then SOF0 with height 0x0102 and width 0x0304.
    auto jpeg = standin::GdiSurface::Jpeg(
        {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01, 0x02, 0x03, 0x04});
    EXPECT_EQ(jpeg->get()->iBitmapFormat, ULONG{BMF_JPEG});
    EXPECT_EQ(jpeg->get()->cjBits, 17u);
    // The APP0 length counts its own two bytes, so from byte 4 the search steps to byte 8, where
    // SOF0 starts. Height precedes width there.
    EXPECT_EQ(jpeg->get()->sizlBitmap.cx, 0x0304);
    EXPECT_EQ(jpeg->get()->sizlBitmap.cy, 0x0102);
    auto broken = standin::GdiSurface::Jpeg({0xFF, 0xD8, 0xFF, 0xD9});
    // With no frame header before the end marker there is no size to read; the surface is still
    // made, with width 0.
    EXPECT_EQ(broken->get()->sizlBitmap.cx, 0);
}

}  // namespace
