// JPEG images through the Blt and device-support hooks: a bitmap goes as JPEG only when its JPEG is
// smaller, a failed compression or an image the printer cannot be told about goes to Unidrv, and a
// JPEG source reaches the printer byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hooks_fixture.h"
#include "jpeg_test_images.h"
#include "jpeg_test_stream.h"
#include "plugin/hooks/ddi_hooks.h"
#include "plugin/images/jpeg_encoder.h"
#include "settings/devmode/private_devmode.h"
#include "standin/gdi_objects.h"

namespace {

using hookstest::Unidrv;
using Rgb = std::array<int, 3>;

class JpegBlt : public hookstest::HookTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that nothing it puts in the devmode can overwrite the
        // two values set below.
        HookTest::SetUp();
        pdm().JobImageCompression = 1;
        // The probe encoder in the size test is built with this same 80. Changing only one of the
        // two would move the byte limits that test steps around.
        pdm().JobImageCompressionQualityValue = 80;
    }
    // Every pixel gets the three bytes in memory order (32-bit pixels a fourth byte 0).
    static void Paint(standin::GdiSurface& surface, const Rgb& bytes)
    {
        SURFOBJ* so = surface.get();
        // Anything but BMF_32BPP counts as three bytes a pixel, so this helper fits 24- and 32-bit
        // surfaces only.
        const int pixelBytes = so->iBitmapFormat == BMF_32BPP ? 4 : 3;
        for (LONG y = 0; y < so->sizlBitmap.cy; ++y) {
            // The surface is asked for the address of each row, so the loop needs no row distance
            // of its own and serves top-down and bottom-up bitmaps alike.
            BYTE* row = surface.Row(y);
            for (LONG x = 0; x < so->sizlBitmap.cx; ++x) {
                for (int c = 0; c < 3; ++c) {
                    row[x * pixelBytes + c] = static_cast<BYTE>(bytes[c]);
                }
            }
        }
    }
    // The default destination is 64 x 64 (74 - 10 by 84 - 20). The rectangle is taken by value, so
    // the hook gets the address of a copy that belongs to this call.
    BOOL CopyBits(SURFOBJ* source, RECTL destination = {10, 20, 74, 84})
    {
        // The source point is fixed at the bitmap's first pixel; tests that need another one call
        // DrvCopyBits themselves.
        POINTL origin{0, 0};
        return DrvCopyBits(surface(), source, nullptr, nullptr, &destination, &origin);
    }
    // The JPEG that the ReadImage of the stream carries, decoded; nothing when there is none.
    std::optional<jpegtest::Decoded> SentImage()
    {
        const std::vector<BYTE> bytes = helper_.Bytes();
        for (const pxl::Operator& op : jpegtest::ReadOperators(bytes)) {
            // The first ReadImage ends the search, so a second image in the same stream would go
            // unnoticed here.
            if (op.name == "ReadImage") {
                return jpegtest::Decode(jpegtest::DataOf(bytes, op));
            }
        }
        return std::nullopt;
    }
};

TEST_F(JpegBlt, ABitmapGoesAsJpegOnlyWhenThatIsSmaller)
{
    // One flat colour over 64 x 64 pixels of three bytes, 12288 bytes in all, compresses to far
    // less than that, which leaves room for limits on both sides of the JPEG's size.
    auto source = standin::GdiSurface::Bitmap(64, 64, BMF_24BPP);
    Paint(*source, Rgb{40, 90, 200});
    // The size the hook's own encoder will reach for this bitmap at the job's quality.
    JpegEncoder probe(80);
    // The cases below step around this size by single bytes, so it has to be exact. The flags say
    // 24-bit, not flipped, not mirrored, channels swapped, and the row distance is the surface's
    // own, just as the hook is expected to pass them.
    const ULONG jpegSize = probe.EncodeBitmap(source->get()->pvScan0, 64, 64, source->get()->lDelta, false, false,
                                              false, true);
    ASSERT_GT(jpegSize, 0u);
    // The table relies on both checks: a size of 0 would make jpegSize - 1 wrap around in an
    // unsigned type, and a JPEG no smaller than the bitmap would make the first case wrong.
    ASSERT_LT(jpegSize, source->get()->cjBits);
    // The comparison is strict. For a JPEG of 900 bytes, a bitmap of 901 bytes goes out as JPEG,
    // while one of 900 or 899 goes to Unidrv; equal sizes gain nothing.
    const struct {
        const char* what;
        ULONG cjBits;
        bool sentAsJpeg;
    } cases[] = {
        {"the bitmap's own size", source->get()->cjBits, true},
        {"one byte more than the JPEG", jpegSize + 1, true},
        {"exactly the JPEG's size", jpegSize, false},
        {"less than the JPEG", jpegSize - 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the stated byte count changes. The pixels stay as painted, so the hook reaches the
        // same JPEG size in each case.
        source->get()->cjBits = c.cjBits;
        helper_.writes.clear();
        Unidrv().calls.clear();
        // The hook answers TRUE on both paths, so the return value cannot tell which one was
        // taken; the two records checked below can.
        EXPECT_TRUE(CopyBits(source->get()));
        if (c.sentAsJpeg) {
            EXPECT_TRUE(Unidrv().calls.empty());
            const auto image = SentImage();
            ASSERT_TRUE(image.has_value());
            EXPECT_EQ(image->width, 64);
            EXPECT_EQ(image->height, 64);
        } else {
            // The call must reach Unidrv once and no byte may have been written before it, or the
            // printer would receive part of an image and then Unidrv's version of it as well.
            EXPECT_EQ(Unidrv().Functions(), std::vector<std::string>{"DrvCopyBits"});
            EXPECT_TRUE(helper_.writes.empty());
        }
    }
}

// The JPEG is weighed against the bitmap's bits, not against the region's pixels: an 8 x 8 region
// has 192 bytes of pixels, less than any JPEG's headers.
TEST_F(JpegBlt, ASmallRegionIsWeighedAgainstTheWholeBitmap)
{
    auto source = standin::GdiSurface::Bitmap(64, 64, BMF_24BPP);
    Paint(*source, Rgb{40, 90, 200});
    // The target supplies the size, 8 x 8, and the source point places that region at columns and
    // rows 16 to 23 of the bitmap.
    RECTL target{0, 0, 8, 8};
    POINTL from{16, 16};
    // 0xCCCC is the plain source copy, so the call asks for nothing but the bitmap's own pixels.
    EXPECT_TRUE(DrvBitBlt(surface(), source->get(), nullptr, nullptr, nullptr, &target, &from, nullptr, nullptr,
                          nullptr, 0xCCCC));
    EXPECT_TRUE(Unidrv().calls.empty());
    const auto image = SentImage();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 8);
    EXPECT_EQ(image->height, 8);
}

TEST_F(JpegBlt, BitmapsReachThePrinterInRgbOrder)
{
    // Red and blue differ by 160 in these colours, so a swap left out or done twice lands far
    // outside the tolerance of 6 used below.
    const struct {
        const char* what;
        ULONG format;
        bool topDown;
        bool userMemory;
        Rgb memory;
        Rgb printed;
    } cases[] = {
        {"24-bit, blue green red in memory", BMF_24BPP, true, false, {200, 90, 40}, {40, 90, 200}},
        {"32-bit bottom-up", BMF_32BPP, false, false, {200, 90, 40}, {40, 90, 200}},
        // Only flags of exactly BMF_USERMEM keep the bytes as they lie.
        {"caller's memory, bottom-up", BMF_24BPP, false, true, {200, 90, 40}, {200, 90, 40}},
        {"caller's memory, top-down", BMF_24BPP, true, true, {200, 90, 40}, {40, 90, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // At 48 x 40 the bitmap is smaller than the default 64 x 64 destination. The region is cut
        // to the bitmap, which is why the JPEG is expected at 48 x 40.
        auto source = standin::GdiSurface::Bitmap(48, 40, c.format, c.topDown, c.userMemory);
        Paint(*source, c.memory);
        helper_.writes.clear();
        EXPECT_TRUE(CopyBits(source->get()));
        const auto image = SentImage();
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 48);
        EXPECT_EQ(image->height, 40);
        for (int ch = 0; ch < 3; ++ch) {
            // The middle pixel stands for the whole flat image. JPEG is lossy, so the channels are
            // compared within a margin and not for equality.
            EXPECT_NEAR(image->At(24, 20)[ch], c.printed[ch], 6) << "channel " << ch;
        }
    }
}

// The JPEG holds exactly the pixels that the call names: for DrvBitBlt and DrvCopyBits the target's
// size from the source point, for the stretch hooks their source rectangle, cut at the bitmap's
// right and bottom edges. The image is described with the JPEG's size, drawn into the hook's
// rectangle.
TEST_F(JpegBlt, ABitmapIsSentAsTheRegionTheCallNames)
{
    // Quadrants of a 64 x 48 bitmap, as printed (red, green, blue).
    const Rgb topLeft{200, 40, 40};
    const Rgb topRight{40, 200, 40};
    const Rgb bottomLeft{40, 40, 200};
    // Any two of the four colours are at least 160 apart in some channel, so a sample that matches
    // within 12 cannot belong to the wrong quadrant.
    const Rgb bottomRight{220, 220, 60};
    enum class Hook { CopyBits, BitBlt, StretchBlt, StretchBltRop };
    // One colour sampled in the decoded JPEG at a point away from the quadrant edges.
    struct Sample {
        // Sample points count from the JPEG's own top left, after cutting and mirroring. With a
        // source point of {1, 0}, sample column 8 is column 9 of the bitmap.
        int x;
        int y;
        Rgb colour;
    };
    // The stretch hooks' source rectangle; DrvBitBlt and DrvCopyBits take left and top as their
    // source point.
    struct Source {
        LONG left;
        LONG top;
        // The zero defaults let the DrvBitBlt and DrvCopyBits cases give two numbers only; the
        // rectangle built from them is not passed to those hooks.
        LONG right = 0;
        LONG bottom = 0;
    };
    // The JPEG's size and the drawn size are separate expectations. A 32 x 32 target from source
    // point {48, 32} finds only 64 - 48 = 16 columns and 48 - 32 = 16 rows, so the JPEG is 16 x 16
    // while DestinationSize stays 32 x 32.
    const struct {
        const char* what;
        Hook hook;
        ULONG format;
        bool topDown;
        Source source;
        RECTL target;
        int width;     // the JPEG's, and the image's source size
        int height;
        // In the mirrored case the region covers bitmap columns 8 to 47 and is read from the
        // right: sample column 8 is bitmap column 47 - 8 = 39, in the right half. In the flipped
        // case the rows run from 8 to 39, so sample row 8 is bitmap row 31, in the lower half.
        std::vector<Sample> samples;
    } cases[] = {
        {"CopyBits, 24-bit top-down, bottom right quadrant", Hook::CopyBits, BMF_24BPP, true, {32, 24},
         {100, 100, 132, 124}, 32, 24, {{16, 12, bottomRight}}},
        {"CopyBits, 24-bit bottom-up, bottom right quadrant", Hook::CopyBits, BMF_24BPP, false, {32, 24},
         {100, 100, 132, 124}, 32, 24, {{16, 12, bottomRight}}},
        {"CopyBits, 32-bit bottom-up, right half", Hook::CopyBits, BMF_32BPP, false, {32, 0}, {0, 0, 32, 48}, 32, 48,
         {{16, 8, topRight}, {16, 40, bottomRight}}},
        {"CopyBits, 32-bit top-down, one pixel in from the left", Hook::CopyBits, BMF_32BPP, true, {1, 0},
         {0, 0, 63, 48}, 63, 48, {{8, 8, topLeft}, {55, 8, topRight}, {8, 40, bottomLeft}}},
        // Targets smaller than what is left of the bitmap: only the target's size is taken.
        {"BitBlt, 24-bit bottom-up, a smaller target from the lower half", Hook::BitBlt, BMF_24BPP, false, {0, 24},
         {10, 10, 50, 20}, 40, 10, {{8, 5, bottomLeft}, {36, 5, bottomRight}}},
        {"BitBlt, 24-bit top-down, a quadrant-sized target from the top right quadrant", Hook::BitBlt, BMF_24BPP,
         true, {32, 0}, {0, 0, 32, 24}, 32, 24, {{16, 12, topRight}}},
        {"CopyBits, 32-bit bottom-up, the middle of the bitmap", Hook::CopyBits, BMF_32BPP, false, {16, 8},
         {0, 0, 32, 32}, 32, 32,
         {{8, 8, topLeft}, {24, 8, topRight}, {8, 24, bottomLeft}, {24, 24, bottomRight}}},
        // A mirrored target: the region's rows are reversed, not the bitmap's.
        {"BitBlt, 24-bit top-down, mirrored target", Hook::BitBlt, BMF_24BPP, true, {8, 8}, {40, 0, 0, 32}, 40, 32,
         {{8, 8, topRight}, {28, 8, topLeft}, {8, 24, bottomRight}, {28, 24, bottomLeft}}},
        // Source rectangles inside the bitmap, scaled into the destination.
        {"StretchBlt, 24-bit top-down, the middle of the bitmap", Hook::StretchBlt, BMF_24BPP, true, {16, 8, 48, 40},
         {0, 0, 100, 80}, 32, 32,
         {{8, 8, topLeft}, {24, 8, topRight}, {8, 24, bottomLeft}, {24, 24, bottomRight}}},
        {"StretchBltROP, 24-bit bottom-up, inside the left half", Hook::StretchBltRop, BMF_24BPP, false,
         {0, 8, 32, 40}, {5, 5, 69, 37}, 32, 32, {{16, 8, topLeft}, {16, 24, bottomLeft}}},
        {"StretchBltROP, 32-bit top-down, inside the top right quadrant", Hook::StretchBltRop, BMF_32BPP, true,
         {40, 4, 56, 20}, {0, 0, 16, 16}, 16, 16, {{8, 8, topRight}}},
        // A flipped destination: the region's rows from its own bottom row up.
        {"StretchBlt, 24-bit top-down, flipped destination", Hook::StretchBlt, BMF_24BPP, true, {0, 8, 32, 40},
         {0, 80, 50, 0}, 32, 32, {{16, 8, bottomLeft}, {16, 24, topLeft}}},
        // Regions that run past the bitmap keep only its pixels; the destination stays the hook's.
        {"BitBlt, 24-bit bottom-up, cut at the right and bottom edges", Hook::BitBlt, BMF_24BPP, false, {48, 32},
         {0, 0, 32, 32}, 16, 16, {{8, 8, bottomRight}}},
        {"CopyBits, 24-bit top-down, cut at the bottom edge", Hook::CopyBits, BMF_24BPP, true, {0, 32},
         {0, 0, 32, 40}, 32, 16, {{16, 8, bottomLeft}}},
        {"StretchBlt, 32-bit bottom-up, cut at the right edge", Hook::StretchBlt, BMF_32BPP, false, {32, 8, 100, 40},
         {0, 0, 64, 64}, 32, 32, {{16, 8, topRight}, {16, 24, bottomRight}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Format and row direction are given when the surface is made, so each case needs a new
        // one.
        auto source = standin::GdiSurface::Bitmap(64, 48, c.format, c.topDown);
        SURFOBJ* so = source->get();
        const int pixelBytes = c.format == BMF_32BPP ? 4 : 3;
        for (LONG y = 0; y < 48; ++y) {
            BYTE* row = source->Row(y);
            for (LONG x = 0; x < 64; ++x) {
                // The colours change at column 32 and row 24, the halves of 64 and 48; the source
                // points and samples in the table are worked out from these two edges.
                const Rgb& colour = y < 24 ? (x < 32 ? topLeft : topRight) : (x < 32 ? bottomLeft : bottomRight);
                // Blue, green, red in memory.
                for (int ch = 0; ch < 3; ++ch) {
                    // The top left colour {200, 40, 40} is stored as 40, 40, 200. The samples are
                    // compared with the unreversed colour, so they also show that the channels
                    // were swapped back.
                    row[x * pixelBytes + ch] = static_cast<BYTE>(colour[2 - ch]);
                }
            }
        }
        helper_.writes.clear();
        Unidrv().calls.clear();
        POINTL from{c.source.left, c.source.top};
        RECTL sourceRect{c.source.left, c.source.top, c.source.right, c.source.bottom};
        // The table is const and the hooks take pointers to writable rectangles and points, so
        // they get copies; the checks after the call read c.target, not the copy.
        RECTL target = c.target;
        switch (c.hook) {
        case Hook::CopyBits:
            EXPECT_TRUE(DrvCopyBits(surface(), so, nullptr, nullptr, &target, &from));
            break;
        case Hook::BitBlt:
            EXPECT_TRUE(DrvBitBlt(surface(), so, nullptr, nullptr, nullptr, &target, &from, nullptr, nullptr, nullptr,
                                  0xCCCC));
            break;
        case Hook::StretchBlt:
            EXPECT_TRUE(DrvStretchBlt(surface(), so, nullptr, nullptr, nullptr, nullptr, nullptr, &target, &sourceRect,
                                      nullptr, 3));
            break;
        case Hook::StretchBltRop:
            EXPECT_TRUE(DrvStretchBltROP(surface(), so, nullptr, nullptr, nullptr, nullptr, nullptr, &target,
                                         &sourceRect, nullptr, 3, nullptr, 0xCCCC));
            break;
        }
        EXPECT_TRUE(Unidrv().calls.empty());
        // The pointers begin and read found below point into operators, and DataOf needs bytes, so
        // both vectors must stay in place until the checks are done.
        const std::vector<BYTE> bytes = helper_.Bytes();
        const std::vector<pxl::Operator> operators = jpegtest::ReadOperators(bytes);
        const pxl::Operator* begin = nullptr;
        const pxl::Operator* read = nullptr;
        for (const pxl::Operator& op : operators) {
            // The loop runs to the end and keeps the last operator of each name; a pointer that
            // stays null means the operator was not sent.
            begin = op.name == "BeginImage" ? &op : begin;
            read = op.name == "ReadImage" ? &op : read;
        }
        // These two stop the test, since the lines below dereference both pointers.
        ASSERT_NE(begin, nullptr);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(begin->Find("SourceWidth")->value.Int(), c.width);
        EXPECT_EQ(begin->Find("SourceHeight")->value.Int(), c.height);
        // A mirrored target such as {40, 0, 0, 32} has a width of -40, but the image is declared
        // with the positive 40. The mirroring is done in the JPEG's pixels and not by the declared
        // size.
        EXPECT_EQ(begin->Find("DestinationSize")->value.Int(0), std::abs(c.target.right - c.target.left));
        EXPECT_EQ(begin->Find("DestinationSize")->value.Int(1), std::abs(c.target.bottom - c.target.top));
        // The block is as high as the image, so the whole JPEG goes out in a single ReadImage.
        EXPECT_EQ(read->Find("BlockHeight")->value.Int(), c.height);
        const auto image = jpegtest::Decode(jpegtest::DataOf(bytes, *read));
        ASSERT_TRUE(image.has_value());
        // The samples lie inside the expected size only.
        ASSERT_EQ(image->width, c.width);
        ASSERT_EQ(image->height, c.height);
        for (const Sample& sample : c.samples) {
            for (int ch = 0; ch < 3; ++ch) {
                // The margin is wider than for a flat image, because a compressed block that holds
                // a quadrant edge spreads some error over its other pixels.
                EXPECT_NEAR(image->At(sample.x, sample.y)[ch], sample.colour[ch], 12)
                    << "at " << sample.x << ", " << sample.y << ", channel " << ch;
            }
        }
    }
}

TEST_F(JpegBlt, ABitmapWithAnEmptySourceRectangleGoesToUnidrv)
{
    auto source = standin::GdiSurface::Bitmap(64, 64, BMF_24BPP);
    RECTL destination{0, 0, 64, 64};
    // Left equals right, so the rectangle has no width although it is 35 rows high; one empty side
    // is enough.
    RECTL empty{5, 5, 5, 40};
    // The null source point leaves the hook without a region to take from the bitmap, and this
    // call too is handed on.
    EXPECT_TRUE(DrvCopyBits(surface(), source->get(), nullptr, nullptr, &destination, nullptr));
    EXPECT_TRUE(DrvStretchBlt(surface(), source->get(), nullptr, nullptr, nullptr, nullptr, nullptr, &destination,
                              &empty, nullptr, 3));
    // Neither record is cleared between the two calls, so this list also shows that each was
    // handed on once and in order.
    EXPECT_EQ(Unidrv().Functions(), (std::vector<std::string>{"DrvCopyBits", "DrvStretchBlt"}));
    EXPECT_TRUE(helper_.writes.empty());
}

// Regions that hold no pixel of the bitmap, or that the JPEG could not hold as they are named.
TEST_F(JpegBlt, ARegionWithoutPixelsOfTheBitmapGoesToUnidrv)
{
    enum class Hook { BitBlt, CopyBits, StretchBlt, StretchBltRop };
    // The edges are not treated alike. A region that runs past the right or bottom edge is cut,
    // but one that starts before the bitmap is handed on whole: {-8, 0, 32, 32} covers 32 real
    // columns and still goes to Unidrv. At source column 64 of a 64-wide bitmap, 64 - 64 = 0
    // columns are left.
    const struct {
        const char* what;
        Hook hook;
        POINTL from;
        RECTL target;
        RECTL sourceRect;
        const char* function;
    } cases[] = {
        {"BitBlt from the right edge", Hook::BitBlt, {64, 0}, {0, 0, 10, 10}, {}, "DrvBitBlt"},
        {"CopyBits from the bottom edge", Hook::CopyBits, {0, 64}, {0, 0, 10, 10}, {}, "DrvCopyBits"},
        {"BitBlt into a target of no width", Hook::BitBlt, {8, 8}, {10, 10, 10, 40}, {}, "DrvBitBlt"},
        {"CopyBits from before the first row", Hook::CopyBits, {0, -4}, {0, 0, 10, 10}, {}, "DrvCopyBits"},
        {"StretchBlt from right of the bitmap", Hook::StretchBlt, {}, {0, 0, 40, 40}, {70, 0, 90, 20},
         "DrvStretchBlt"},
        {"StretchBlt from before the first pixel", Hook::StretchBlt, {}, {0, 0, 40, 40}, {-8, 0, 32, 32},
         "DrvStretchBlt"},
        {"StretchBltROP with its corners swapped", Hook::StretchBltRop, {}, {0, 0, 40, 40}, {40, 40, 8, 8},
         "DrvStretchBltROP"},
    };
    // The surface is left unpainted, since no case may send its pixels.
    auto source = standin::GdiSurface::Bitmap(64, 64, BMF_24BPP);
    SURFOBJ* so = source->get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        helper_.writes.clear();
        Unidrv().calls.clear();
        POINTL from = c.from;
        RECTL target = c.target;
        RECTL sourceRect = c.sourceRect;
        switch (c.hook) {
        case Hook::BitBlt:
            EXPECT_TRUE(DrvBitBlt(surface(), so, nullptr, nullptr, nullptr, &target, &from, nullptr, nullptr, nullptr,
                                  0xCCCC));
            break;
        case Hook::CopyBits:
            EXPECT_TRUE(DrvCopyBits(surface(), so, nullptr, nullptr, &target, &from));
            break;
        case Hook::StretchBlt:
            EXPECT_TRUE(DrvStretchBlt(surface(), so, nullptr, nullptr, nullptr, nullptr, nullptr, &target, &sourceRect,
                                      nullptr, 3));
            break;
        case Hook::StretchBltRop:
            EXPECT_TRUE(DrvStretchBltROP(surface(), so, nullptr, nullptr, nullptr, nullptr, nullptr, &target,
                                         &sourceRect, nullptr, 3, nullptr, 0xCCCC));
            break;
        }
        // The name must be that of the hook called: DrvStretchBltROP, for one, may not be handed
        // on as a plain DrvStretchBlt.
        EXPECT_EQ(Unidrv().Functions(), std::vector<std::string>{c.function});
        EXPECT_TRUE(helper_.writes.empty());
    }
}

TEST_F(JpegBlt, AFailedCompressionLeavesTheBitmapToUnidrvQuietly)
{
    // Wider than the JPEG library takes; its bits would otherwise compress to almost nothing.
    auto source = standin::GdiSurface::Bitmap(65501, 1, BMF_24BPP);
    ::testing::internal::CaptureStderr();
    // The target is as wide as the bitmap, so the region is not cut to a width the library would
    // accept. The bits are at least 65501 * 3 = 196503 bytes, so the weighing of sizes is not what
    // turns the bitmap away.
    EXPECT_TRUE(CopyBits(source->get(), RECTL{0, 0, 65501, 1}));
    // libjpeg's standard error manager prints its messages to stderr; an empty capture shows that
    // the failure stayed silent.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Unidrv().Functions(), std::vector<std::string>{"DrvCopyBits"});
    EXPECT_TRUE(helper_.writes.empty());
}

TEST_F(JpegBlt, AJpegSourceGoesOutUnchanged)
{
    const std::vector<BYTE> jpeg = jpegtest::MakeJpeg({40, 30, JCS_GRAYSCALE, false, 1, 300, 300});
    auto source = standin::GdiSurface::Jpeg(jpeg);
    // The destination is twice the JPEG's 40 x 30. The checks below expect the source size and the
    // drawn size to be declared apart, with the JPEG itself untouched.
    EXPECT_TRUE(CopyBits(source->get(), RECTL{0, 0, 80, 60}));
    EXPECT_TRUE(Unidrv().calls.empty());
    const std::vector<BYTE> bytes = helper_.Bytes();
    const std::vector<pxl::Operator> operators = jpegtest::ReadOperators(bytes);
    // The fixed positions used below rest on this sequence: counting from 0, SetColorSpace is
    // operator 6, BeginImage 7 and ReadImage 8. A mismatch therefore stops the test here.
    ASSERT_EQ(jpegtest::OperatorNames(operators),
              "PushGS SetClipToPage SetCursor SetPatternTxMode SetSourceTxMode SetROP SetColorSpace BeginImage "
              "ReadImage EndImage PopGS");
    EXPECT_EQ(operators[6].Find("ColorSpace")->value.Int(), 1);
    EXPECT_EQ(operators[7].Find("SourceWidth")->value.Int(), 40);
    EXPECT_EQ(operators[7].Find("SourceHeight")->value.Int(), 30);
    EXPECT_EQ(operators[7].Find("DestinationSize")->value.Int(0), 80);
    EXPECT_EQ(operators[7].Find("DestinationSize")->value.Int(1), 60);
    // Comparing every byte also catches an image that was decoded and compressed again, which
    // could look the same and have the same size.
    EXPECT_EQ(jpegtest::DataOf(bytes, operators[8]), jpeg);
}

// DrvBitBlt names only a target: the printer decodes the JPEG's whole frame, so the image is
// declared at the frame's size and drawn into the target, whatever the target's size.
TEST_F(JpegBlt, ABitBltJpegIsDeclaredAtItsOwnSize)
{
    // Only the target and the source point vary. The source point {4, 4} of the last case must
    // leave no trace in the declared size, as the frame is always sent from its first pixel.
    const struct {
        const char* what;
        RECTL target;
        POINTL from;
    } cases[] = {
        {"a target as large as the JPEG", {10, 20, 50, 50}, {0, 0}},
        {"a target lower than the JPEG", {0, 0, 40, 8}, {0, 0}},
        {"a target larger than the JPEG", {100, 100, 180, 220}, {0, 0}},
        {"a mirrored target from another source point", {60, 0, 0, 12}, {4, 4}},
    };
    const std::vector<BYTE> jpeg = jpegtest::MakeJpeg({40, 30, JCS_GRAYSCALE, false, 1, 300, 300});
    auto source = standin::GdiSurface::Jpeg(jpeg);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        helper_.writes.clear();
        RECTL target = c.target;
        POINTL from = c.from;
        EXPECT_TRUE(DrvBitBlt(surface(), source->get(), nullptr, nullptr, nullptr, &target, &from, nullptr, nullptr,
                              nullptr, 0xCCCC));
        EXPECT_TRUE(Unidrv().calls.empty());
        const std::vector<BYTE> bytes = helper_.Bytes();
        const std::vector<pxl::Operator> operators = jpegtest::ReadOperators(bytes);
        // Eleven is the length of the operator sequence for a JPEG source; with it checked,
        // positions 7 and 8 can be read.
        ASSERT_EQ(operators.size(), 11u);
        const pxl::Operator& begin = operators[7];
        const pxl::Operator& read = operators[8];
        ASSERT_EQ(begin.name, "BeginImage");
        ASSERT_EQ(read.name, "ReadImage");
        EXPECT_EQ(begin.Find("SourceWidth")->value.Int(), 40);
        EXPECT_EQ(begin.Find("SourceHeight")->value.Int(), 30);
        // The block keeps the frame's 30 rows even where the target is only 8 or 12 high.
        EXPECT_EQ(read.Find("BlockHeight")->value.Int(), 30);
        // The mirrored target {60, 0, 0, 12} is declared as 60 x 12.
        EXPECT_EQ(begin.Find("DestinationSize")->value.Int(0), std::abs(c.target.right - c.target.left));
        EXPECT_EQ(begin.Find("DestinationSize")->value.Int(1), std::abs(c.target.bottom - c.target.top));
        // What the printer decodes is what it was told.
        EXPECT_EQ(jpegtest::DataOf(bytes, read), jpeg);
        // Decoding the sent data takes the frame size from the JPEG itself, so the declared 40 x
        // 30 is checked against what a decoder really finds.
        const auto decoded = jpegtest::Decode(jpegtest::DataOf(bytes, read));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width, 40);
        EXPECT_EQ(decoded->height, 30);
    }
}

TEST_F(JpegBlt, AJpegWhoseSizeCannotBeSentGoesToUnidrv)
{
    // DrvStretchBlt with an empty source rectangle: no PCL XL image can have width 0.
    const std::vector<BYTE> jpeg = jpegtest::MakeJpeg({40, 30, JCS_GRAYSCALE, false, 0, 1, 1});
    auto source = standin::GdiSurface::Jpeg(jpeg);
    RECTL destination{0, 0, 80, 60};
    // Both sides come to 5 - 5 = 0. The destination is a normal 80 x 60, so the source rectangle
    // alone rules the image out.
    RECTL empty{5, 5, 5, 5};
    EXPECT_TRUE(DrvStretchBlt(surface(), source->get(), nullptr, nullptr, nullptr, nullptr, nullptr, &destination,
                              &empty, nullptr, 3));
    EXPECT_EQ(Unidrv().Functions(), std::vector<std::string>{"DrvStretchBlt"});
    // The size has to be refused before the first operator goes out, or the stream would hold the
    // start of an image that Unidrv then draws.
    EXPECT_TRUE(helper_.writes.empty());
}

TEST_F(JpegBlt, DeviceSupportTakesWhatTheHeaderCheckTakes)
{
    // The grey pair sets the resolution limit between 300 and 301 dpi. The colour pair shows that
    // three components are accepted as RGB but not as YCbCr.
    const struct {
        const char* what;
        jpegtest::JpegSpec spec;
        BOOL answer;
    } cases[] = {
        {"grey at 300 dpi", {16, 16, JCS_GRAYSCALE, false, 1, 300, 300}, TRUE},
        {"RGB", {16, 16, JCS_RGB, true, 0, 1, 1}, TRUE},
        {"grey at 301 dpi", {16, 16, JCS_GRAYSCALE, false, 1, 301, 301}, FALSE},
        {"JFIF colour", {16, 16, JCS_YCbCr, false, 0, 1, 1}, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> jpeg = jpegtest::MakeJpeg(c.spec);
        EXPECT_EQ(DrvQueryDeviceSupport(surface(), nullptr, nullptr, QDS_CHECKJPEGFORMAT,
                                        static_cast<ULONG>(jpeg.size()), jpeg.data(), 0, nullptr),
                  c.answer);
    }
    // A refused JPEG is answered with FALSE by the hook itself; the question is not passed on to
    // Unidrv in either case.
    EXPECT_TRUE(Unidrv().calls.empty());
}

}  // namespace
