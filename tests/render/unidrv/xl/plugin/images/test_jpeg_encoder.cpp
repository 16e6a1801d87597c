// Compression of 24- and 32-bit bitmaps into JPEG: the image decoded back (row order, mirroring,
// channel order, row distance), the quality bounds, and bitmaps that cannot be compressed.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "jpeg_test_images.h"
#include "plugin/images/jpeg_encoder.h"

namespace {

using Rgb = std::array<int, 3>;

// Any two of these colours differ by at least 180 in some channel, so the tolerance of 20 in
// ExpectColour cannot take one quadrant for another.
constexpr Rgb kRed{230, 20, 20};
constexpr Rgb kGreen{20, 230, 20};
constexpr Rgb kBlue{20, 20, 230};
constexpr Rgb kGrey{200, 200, 200};

// A bitmap in memory as a surface holds it: rows padded past their pixels, top-down (positive
// row distance) or bottom-up (negative, the first row last in memory).
struct Bitmap {
    int width = 0;
    int height = 0;
    int pixelBytes = 3;
    // The signed distance in bytes from one shown row to the next; it goes to the encoder as it
    // is.
    LONG delta = 0;
    std::vector<BYTE> bytes;
    // Points into bytes at the first shown row. A Bitmap can be moved, since the vector keeps its
    // memory, but a copy would still point at the bytes of the original.
    BYTE* scan0 = nullptr;

    Bitmap(int w, int h, bool is32Bit, bool topDown) : width(w), height(h), pixelBytes(is32Bit ? 4 : 3)
    {
        // Rows are rounded up to 4 bytes and then given 8 more: 45 pixels of 24 bits take 135
        // bytes, rounded to 136, and 144 with the padding. The 0x5A filler would show up as wrong
        // pixels if the encoder stepped by the pixel width instead of delta.
        const int rowBytes = (width * pixelBytes + 3) / 4 * 4 + 8;
        bytes.assign(static_cast<std::size_t>(rowBytes) * height, 0x5A);
        delta = topDown ? rowBytes : -rowBytes;
        // Bottom-up, the first shown row is the last in memory, so scan0 starts height - 1 rows in
        // and the negative delta leads back to the start of bytes.
        scan0 = topDown ? bytes.data() : bytes.data() + static_cast<std::size_t>(rowBytes) * (height - 1);
    }
    // The product is formed in a signed, pointer-sized type because delta is negative for
    // bottom-up bitmaps.
    BYTE* Pixel(int x, int y) { return scan0 + static_cast<std::ptrdiff_t>(y) * delta + x * pixelBytes; }
    // memoryOrder: the three bytes as they lie in memory.
    void Fill(int x0, int y0, int x1, int y1, const Rgb& memoryOrder)
    {
        // x1 and y1 are exclusive, so neighbouring fills that share an edge do not overlap.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                BYTE* p = Pixel(x, y);
                for (int c = 0; c < 3; ++c) {
                    p[c] = static_cast<BYTE>(memoryOrder[c]);
                }
                if (pixelBytes == 4) {
                    // The unused fourth byte gets a value of its own, so that an encoder taking it
                    // for a colour would give a visibly wrong picture.
                    p[3] = 0x77;
                }
            }
        }
    }
};

Rgb Reversed(const Rgb& rgb) { return Rgb{rgb[2], rgb[1], rgb[0]}; }

// Quadrants red, green (top), blue, grey (bottom), 16 pixels each way; in memory as blue, green,
// red when the encoder is to swap the channels.
Bitmap Quadrants(bool is32Bit, bool topDown, bool memoryIsBgr)
{
    Bitmap bitmap(32, 32, is32Bit, topDown);
    const Rgb colours[] = {kRed, kGreen, kBlue, kGrey};
    for (int q = 0; q < 4; ++q) {
        // The low bit of q picks the column and the high bit the row: q = 2, blue, starts at (0,
        // 16). At 16 pixels a side, no 8 x 8 luminance block mixes two colours.
        const int x = (q % 2) * 16;
        const int y = (q / 2) * 16;
        bitmap.Fill(x, y, x + 16, y + 16, memoryIsBgr ? Reversed(colours[q]) : colours[q]);
    }
    return bitmap;
}

void ExpectColour(const jpegtest::Decoded& image, int x, int y, const Rgb& want, const char* where)
{
    SCOPED_TRACE(where);
    // This assertion leaves only this helper, not the calling test, which goes on with its next
    // sample.
    ASSERT_EQ(image.components, 3);
    const unsigned char* p = image.At(x, y);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(p[c], want[c], 20) << "channel " << c;
    }
}

// The flags describe both the stored bitmap and the encoder call. The four colours are what the
// decoded image must show, not what lies in memory.
struct RoundTrip {
    const char* what;
    bool is32Bit;
    bool topDown;
    bool flip;
    bool mirror;
    bool swap;
    Rgb topLeft, topRight, bottomLeft, bottomRight;
};

TEST(JpegEncoder, BitmapsDecodeBackAsDrawn)
{
    // Worked through for flipped and mirrored: red green over blue grey becomes blue grey over red
    // green by the flip, then grey blue over green red by the mirroring. Bottom-up storage alone
    // leaves the picture as it is.
    const RoundTrip cases[] = {
        {"24-bit", false, true, false, false, true, kRed, kGreen, kBlue, kGrey},
        {"32-bit", true, true, false, false, true, kRed, kGreen, kBlue, kGrey},
        {"24-bit bottom-up", false, false, false, false, true, kRed, kGreen, kBlue, kGrey},
        {"32-bit bottom-up", true, false, false, false, true, kRed, kGreen, kBlue, kGrey},
        {"flipped", false, true, true, false, true, kBlue, kGrey, kRed, kGreen},
        {"mirrored", true, true, false, true, true, kGreen, kRed, kGrey, kBlue},
        {"flipped and mirrored, bottom-up", false, false, true, true, true, kGrey, kBlue, kGreen, kRed},
        {"channels kept", false, true, false, false, false, kRed, kGreen, kBlue, kGrey},
        {"32-bit channels kept, mirrored", true, true, false, true, false, kGreen, kRed, kGrey, kBlue},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.what);
        // c.swap also chooses the order in memory, so the colours shown are the same whether or
        // not the encoder swaps channels.
        Bitmap bitmap = Quadrants(c.is32Bit, c.topDown, c.swap);
        JpegEncoder encoder(95);
        const ULONG size =
            encoder.EncodeBitmap(bitmap.scan0, 32, 32, bitmap.delta, c.is32Bit, c.flip, c.mirror, c.swap);
        ASSERT_GT(size, 0u);
        ASSERT_EQ(encoder.size(), size);
        const auto image = jpegtest::Decode(encoder.data(), encoder.size());
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 32);
        EXPECT_EQ(image->height, 32);
        // The samples lie in the middle of each quadrant, 8 pixels from its edges, where the
        // neighbouring colour has the least effect.
        ExpectColour(*image, 8, 8, c.topLeft, "top left");
        ExpectColour(*image, 24, 8, c.topRight, "top right");
        ExpectColour(*image, 8, 24, c.bottomLeft, "bottom left");
        ExpectColour(*image, 24, 24, c.bottomRight, "bottom right");
    }
}

// What libjpeg makes of the pixels as they are to be shown, red first, one row after the other:
// the bytes the encoder has always given, taken from its source rows in their own order instead.
std::vector<BYTE> ReferenceJpeg(Bitmap& bitmap, bool flip, bool mirror, bool swap, int quality)
{
    std::vector<BYTE> rgb(static_cast<std::size_t>(bitmap.width) * bitmap.height * 3);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // Flip and mirror choose the source pixel: in a mirrored 45-pixel row, output column 0
            // is read from column 44. Pixel already accounts for bottom-up storage.
            const BYTE* p = bitmap.Pixel(mirror ? bitmap.width - 1 - x : x, flip ? bitmap.height - 1 - y : y);
            BYTE* out = rgb.data() + (static_cast<std::size_t>(y) * bitmap.width + x) * 3;
            for (int c = 0; c < 3; ++c) {
                out[c] = p[swap ? 2 - c : c];
            }
        }
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before jpeg_create_compress, which may itself report an
    // error through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* output = nullptr;
    unsigned long size = 0;
    // Starting from a null pointer and size 0 makes libjpeg allocate the buffer and enlarge it as
    // needed.
    jpeg_mem_dest(&info, &output, &size);
    info.image_width = static_cast<JDIMENSION>(bitmap.width);
    info.image_height = static_cast<JDIMENSION>(bitmap.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. The quality comes after them,
    // because jpeg_set_defaults would put back its own quantizer tables.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < bitmap.height; ++y) {
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(y) * bitmap.width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Pointer and size are final only after jpeg_finish_compress, and the bytes must be copied
    // before the buffer is freed.
    std::vector<BYTE> bytes(output, output + size);
    jpeg_destroy_compress(&info);
    // jpeg_destroy_compress does not release a buffer made by jpeg_mem_dest; that is left to the
    // caller.
    std::free(output);
    return bytes;
}

// No expected colours are needed here, as ReferenceJpeg takes the same flags and works out the
// expected bytes.
struct SameBytes {
    const char* what;
    bool is32Bit;
    bool topDown;
    bool flip;
    bool mirror;
    bool swap;
    int quality;
};

TEST(JpegEncoder, GivesLibjpegsBytesForTheRowsAsShown)
{
    const SameBytes cases[] = {
        {"24-bit, blue first", false, true, false, false, true, 80},
        {"24-bit, red first", false, true, false, false, false, 80},
        {"32-bit, blue first", true, true, false, false, true, 80},
        {"32-bit, red first", true, true, false, false, false, 80},
        {"24-bit bottom-up, flipped", false, false, true, false, true, 80},
        {"24-bit mirrored", false, true, false, true, true, 80},
        {"32-bit bottom-up, flipped and mirrored", true, false, true, true, true, 80},
        {"32-bit mirrored, red first", true, true, false, true, false, 80},
        {"24-bit at quality 5", false, true, false, false, true, 5},
        {"32-bit at quality 100", true, false, false, false, true, 100},
    };
    for (const SameBytes& c : cases) {
        SCOPED_TRACE(c.what);
        // Odd sizes, so that the last block row and column are partial; every pixel different.
        Bitmap bitmap(45, 29, c.is32Bit, c.topDown);
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                BYTE* p = bitmap.Pixel(x, y);
                // The three formulas stay within a byte over the whole bitmap: the last pixel, x =
                // 44 and y = 28, gets 248, 224 and 67. The gradients therefore have no jumps from
                // wrapping.
                p[0] = static_cast<BYTE>(x * 5 + y);
                p[1] = static_cast<BYTE>(y * 8 + (x * y) % 7);
                p[2] = static_cast<BYTE>(255 - x * 3 - y * 2);
            }
        }
        JpegEncoder encoder(c.quality);
        const ULONG size = encoder.EncodeBitmap(bitmap.scan0, bitmap.width, bitmap.height, bitmap.delta, c.is32Bit,
                                                c.flip, c.mirror, c.swap);
        ASSERT_GT(size, 0u);
        const std::vector<BYTE> got(encoder.data(), encoder.data() + encoder.size());
        // Equal bytes ask for more than equal pixels: headers, quantizer tables and channel
        // sampling must match libjpeg's defaults too.
        EXPECT_EQ(got, ReferenceJpeg(bitmap, c.flip, c.mirror, c.swap, c.quality));
    }
}

TEST(JpegEncoder, OnePixelOf32BitsCarriesItsFirstThreeBytes)
{
    const BYTE pixel[4] = {10, 200, 90, 0xEE};
    JpegEncoder encoder(90);
    // Without the swap the bytes are read as red, green, blue. The row distance of 4 is just one
    // pixel, the smallest the 32-bit format allows.
    ASSERT_GT(encoder.EncodeBitmap(pixel, 1, 1, 4, true, false, false, false), 0u);
    const auto image = jpegtest::Decode(encoder.data(), encoder.size());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 1);
    EXPECT_EQ(image->height, 1);
    ExpectColour(*image, 0, 0, Rgb{10, 200, 90}, "the pixel");
}

TEST(JpegEncoder, OddSizesKeepTheirDimensions)
{
    const struct {
        int width, height;
        bool is32Bit;
    } sizes[] = {{37, 5, false}, {5, 37, true}, {3000, 2, false}, {1, 300, true}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        // The pixels keep the constructor's filler, since only the dimensions are compared.
        Bitmap bitmap(s.width, s.height, s.is32Bit, false);
        JpegEncoder encoder(75);
        ASSERT_GT(encoder.EncodeBitmap(bitmap.scan0, s.width, s.height, bitmap.delta, s.is32Bit, false, false, true),
                  0u);
        const auto image = jpegtest::Decode(encoder.data(), encoder.size());
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, s.width);
        EXPECT_EQ(image->height, s.height);
    }
}

TEST(JpegEncoder, AJpegOfManyGrowthStepsComesOutWhole)
{
    // Noise at quality 100 takes far more than the 16 KiB of the first output step.
    Bitmap bitmap(256, 256, true, false);
    // A fixed seed gives the same noise, and so the same JPEG size, in each run.
    unsigned seed = 12345;
    for (BYTE& b : bitmap.bytes) {
        seed = seed * 1103515245u + 12345u;
        // Bits 16 to 23 are used because the lowest bits of such a generator repeat after a few
        // steps and would make the noise easier to compress.
        b = static_cast<BYTE>(seed >> 16);
    }
    JpegEncoder encoder(100);
    const ULONG size = encoder.EncodeBitmap(bitmap.scan0, 256, 256, bitmap.delta, true, true, true, true);
    // Four steps of 0x4000 make 65536 bytes, so output beyond that has outgrown the first step
    // several times over.
    ASSERT_GT(size, 4u * 0x4000);
    const auto image = jpegtest::Decode(encoder.data(), encoder.size());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 256);
    EXPECT_EQ(image->height, 256);
}

TEST(JpegEncoder, QualityIsHeldBetween0And100)
{
    // The first luminance quantizer of the standard table is 16; quality 50 keeps it, quality 0
    // (the library's 1) scales it by 50 and baseline holds that to 255, quality 100 makes every
    // quantizer 1.
    const struct {
        // The last two values are the ends of a signed 16-bit number; they must be held to 0 and
        // 100 like the milder -5 and 250.
        LONG quality;
        UINT16 dcQuantizer;
    } cases[] = {{-5, 255}, {50, 16}, {250, 1}, {-32768, 255}, {32767, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        Bitmap bitmap(16, 16, false, true);
        JpegEncoder encoder(c.quality);
        ASSERT_GT(encoder.EncodeBitmap(bitmap.scan0, 16, 16, bitmap.delta, false, false, false, true), 0u);
        const auto image = jpegtest::Decode(encoder.data(), encoder.size());
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->dcQuantizer, c.dcQuantizer);
    }
}

// The start-of-frame marker of a JPEG file (0xC0 baseline, 0xC1 extended sequential, ...); 0 when
// the segments end before one.
int FrameMarker(const std::vector<unsigned char>& file)
{
    std::size_t at = 2;  // after the start-of-image marker
    // A marker and its length take four bytes, so all four must be inside the file before any of
    // them is read.
    while (at + 4 <= file.size() && file[at] == 0xFF) {
        const int marker = file[at + 1];
        // 0xC4, 0xC8 and 0xCC lie in the same range but start no frame: they are the Huffman
        // tables, a reserved marker and the arithmetic coding settings.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            return marker;
        }
        // The stored length counts its own two bytes but not the marker's. A segment at 2 with
        // length 16 is followed by one at 2 + 2 + 16 = 20.
        at += 2 + (static_cast<std::size_t>(file[at + 2]) << 8 | file[at + 3]);
    }
    return 0;
}

TEST(JpegEncoder, EveryQualityGivesABaselineFrame)
{
    // Below quality 24 the scaled tables pass 255, which only an extended-sequential frame can hold
    // unless they are held to 8 bits.
    for (LONG quality : {0, 5, 23, 24, 90, 100}) {
        SCOPED_TRACE(quality);
        Bitmap bitmap = Quadrants(false, true, true);
        // Qualities 23 and 24 sit on either side of the limit. The largest standard luminance
        // quantizer, 121, scales by 208 percent to 252 at quality 24 and by 217 percent to 263 at
        // quality 23.
        JpegEncoder encoder(quality);
        ASSERT_GT(encoder.EncodeBitmap(bitmap.scan0, 32, 32, bitmap.delta, false, false, false, true), 0u);
        const std::vector<unsigned char> file(encoder.data(), encoder.data() + encoder.size());
        ASSERT_GE(file.size(), 2u);
        EXPECT_EQ(file[0], 0xFF);
        EXPECT_EQ(file[1], 0xD8);
        EXPECT_EQ(FrameMarker(file), 0xC0);
        const auto image = jpegtest::Decode(file);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 32);
        EXPECT_LE(image->dcQuantizer, 255);
    }
}

TEST(JpegEncoder, ASecondBitmapReplacesTheFirst)
{
    Bitmap first = Quadrants(false, true, true);
    // The second bitmap is smaller and has another pixel format, so output or settings left over
    // from the first would show in the size, the width or the colour.
    Bitmap second(8, 8, true, true);
    second.Fill(0, 0, 8, 8, Reversed(kBlue));
    JpegEncoder encoder(90);
    ASSERT_GT(encoder.EncodeBitmap(first.scan0, 32, 32, first.delta, false, false, false, true), 0u);
    const ULONG size = encoder.EncodeBitmap(second.scan0, 8, 8, second.delta, true, false, false, true);
    ASSERT_GT(size, 0u);
    EXPECT_EQ(encoder.size(), size);
    const auto image = jpegtest::Decode(encoder.data(), encoder.size());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 8);
    ExpectColour(*image, 4, 4, kBlue, "the second bitmap");
}

struct Refusal {
    const char* what;
    bool withBits;
    LONG width;
    LONG height;
    LONG delta;
    bool is32Bit;
};

TEST(JpegEncoder, BitmapsThatCannotBeCompressedGiveNothingAndPrintNothing)
{
    // These 280000 bytes cover the widest case, which needs 65501 * 3 = 196503, so even that one
    // describes memory that really exists.
    std::vector<BYTE> bits(70000 * 4, 0x40);
    // The row distance is judged by its magnitude: 10 pixels need 30 bytes at 24 bits, so 29 is
    // refused, and 40 at 32 bits, so -39 is refused as well.
    const Refusal cases[] = {
        {"no bits", false, 4, 4, 12, false},
        {"width 0", true, 0, 4, 12, false},
        {"height 0", true, 4, 0, 12, false},
        {"negative width", true, -4, 4, 12, false},
        {"negative height", true, 4, -4, 12, false},
        {"rows closer than 24-bit pixels", true, 10, 4, 29, false},
        {"rows closer than 32-bit pixels, bottom-up", true, 10, 4, -39, true},
        {"row distance 0", true, 4, 4, 0, false},
        // The library refuses images wider than 65500 pixels.
        {"too wide for the library", true, 65501, 1, 65501 * 3, false},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        JpegEncoder encoder(80);
        ::testing::internal::CaptureStderr();
        // Bottom-up rows lie below the first one: start in the middle of the bits.
        const BYTE* scan0 = c.withBits ? bits.data() + (c.delta < 0 ? bits.size() / 2 : 0) : nullptr;
        const ULONG size = encoder.EncodeBitmap(scan0, c.width, c.height, c.delta, c.is32Bit, false, false, true);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(size, 0u);
        // After a refusal the accessors must agree with the returned 0, so that a caller reading
        // them finds no output.
        EXPECT_EQ(encoder.size(), 0u);
        EXPECT_EQ(encoder.data(), nullptr);
    }
}

TEST(JpegEncoder, AfterALibraryErrorTheEncoderAnswersNothing)
{
    std::vector<BYTE> bits(65501 * 3, 0x40);
    JpegEncoder encoder(80);
    // The width passes the encoder's own argument checks and fails inside libjpeg, which is the
    // kind of failure this test needs; a null pointer or a zero width would be turned away
    // earlier.
    ASSERT_EQ(encoder.EncodeBitmap(bits.data(), 65501, 1, 65501 * 3, false, false, false, true), 0u);
    // The compress object is gone; the encoder must not use it again.
    EXPECT_EQ(encoder.EncodeBitmap(bits.data(), 8, 8, 24, false, false, false, true), 0u);
    // The 8 x 8 bitmap is valid by itself, with rows of 8 * 3 = 24 bytes, so its refusal comes
    // from the earlier error. An encoder that has failed in the library stays unusable, and
    // another bitmap needs a new one.
    EXPECT_EQ(encoder.data(), nullptr);
}

}  // namespace
