// Which JPEG files the printer takes as they are, judged from the header: colour space, density,
// and damaged or cut-short data refused quietly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jpeg_test_images.h"
#include "plugin/images/jpeg_pass_through.h"

namespace {

using jpegtest::JpegSpec;
using jpegtest::MakeJpeg;

// Differs from every colour space expected below (1, 2 and 0x7FFF), so finding it afterwards shows
// that the check left the output alone.
constexpr DWORD kUntouched = 0xABCD;

// The verdict and the colour space are kept apart because a refused file can still report one:
// grey at 301 dpi is refused but gives 1.
struct HeaderCase {
    const char* what;
    JpegSpec spec;
    bool taken;
    DWORD colorSpace;
};

TEST(JpegPassThrough, TakesGreyAndRgbUpTo300DotsPerInch)
{
    // Each spec lists width, height, colour space, progressive, density unit, then density across
    // and down. Without a unit the density is no resolution, so even 5000 passes. Dots per
    // centimetre are held to the same limit: 118 x 2.54 is 299.72 and passes, 119 x 2.54 is 302.26
    // and does not. One direction over the limit is enough to refuse.
    const HeaderCase cases[] = {
        {"grey, no density unit", {16, 8, JCS_GRAYSCALE, false, 0, 1, 1}, true, 1},
        {"grey, no unit, any density", {16, 8, JCS_GRAYSCALE, false, 0, 5000, 5000}, true, 1},
        {"grey, 300 dpi", {16, 8, JCS_GRAYSCALE, false, 1, 300, 300}, true, 1},
        {"grey, 301 dpi across", {16, 8, JCS_GRAYSCALE, false, 1, 301, 300}, false, 1},
        {"grey, 301 dpi down", {16, 8, JCS_GRAYSCALE, false, 1, 300, 301}, false, 1},
        {"grey, 118 dots per cm", {16, 8, JCS_GRAYSCALE, false, 2, 118, 118}, true, 1},
        {"grey, 119 dots per cm", {16, 8, JCS_GRAYSCALE, false, 2, 119, 100}, false, 1},
        {"grey, progressive", {40, 30, JCS_GRAYSCALE, true, 1, 150, 150}, true, 1},
        {"grey, one pixel", {1, 1, JCS_GRAYSCALE, false, 0, 1, 1}, true, 1},
        {"grey, large", {2000, 1500, JCS_GRAYSCALE, false, 1, 300, 300}, true, 1},
        {"RGB", {33, 17, JCS_RGB, false, 0, 1, 1}, true, 2},
        {"RGB, progressive", {33, 17, JCS_RGB, true, 0, 1, 1}, true, 2},
        {"JFIF colour (YCbCr)", {16, 8, JCS_YCbCr, false, 1, 72, 72}, false, 0x7FFF},
        {"JFIF colour, progressive", {16, 8, JCS_YCbCr, true, 0, 1, 1}, false, 0x7FFF},
        {"CMYK", {16, 8, JCS_CMYK, false, 0, 1, 1}, false, 0x7FFF},
        {"YCCK", {16, 8, JCS_YCCK, false, 0, 1, 1}, false, 0x7FFF},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<unsigned char> jpeg = MakeJpeg(c.spec);
        // MakeJpeg returns nothing when the library fails; without this stop, a row that expects a
        // refusal could pass for the wrong reason.
        ASSERT_FALSE(jpeg.empty());
        DWORD colorSpace = kUntouched;
        EXPECT_EQ(CheckJpegPassThrough(jpeg.data(), static_cast<ULONG>(jpeg.size()), &colorSpace), c.taken);
        // Compared for refused files as well: as long as the header can be read, the colour space
        // is reported whatever the verdict.
        EXPECT_EQ(colorSpace, c.colorSpace);
    }
}

// The offset just past the start-of-scan segment: the end of the header.
std::size_t HeaderEnd(const std::vector<unsigned char>& jpeg)
{
    // Starts after the two bytes of the start-of-image marker, which has no length field, and then
    // goes from segment to segment.
    for (std::size_t i = 2; i + 3 < jpeg.size();) {
        if (jpeg[i] != 0xFF) {
            return 0;
        }
        // The length is stored high byte first and counts its own two bytes but not the marker's
        // two, hence the extra 2 in each step. A segment at offset 2 with length 16 is followed by
        // one at 2 + 2 + 16 = 20.
        const std::size_t length = (static_cast<std::size_t>(jpeg[i + 2]) << 8) | jpeg[i + 3];
        if (jpeg[i + 1] == 0xDA) {
            return i + 2 + length;
        }
        i += 2 + length;
    }
    // No start-of-scan was met. The caller's lower bound on the result turns this 0 into a test
    // failure.
    return 0;
}

class JpegQuietCheck : public ::testing::Test {
protected:
    // Runs the check with standard error captured; the check must print nothing.
    bool Check(const std::vector<unsigned char>& bytes, ULONG count, DWORD& colorSpace)
    {
        ::testing::internal::CaptureStderr();
        // The count is passed apart from the vector, so a test can announce fewer bytes than the
        // buffer holds, or announce some with a null pointer.
        const bool taken = CheckJpegPassThrough(bytes.empty() ? nullptr : bytes.data(), count, &colorSpace);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed, "");
        return taken;
    }
};

TEST_F(JpegQuietCheck, EveryCutInsideTheHeaderIsRefused)
{
    const std::vector<unsigned char> jpeg = MakeJpeg({24, 24, JCS_GRAYSCALE, false, 1, 200, 200});
    const std::size_t end = HeaderEnd(jpeg);
    // Keeps the loop below from passing without testing anything, as it would if HeaderEnd had
    // returned 0.
    ASSERT_GT(end, 100u);
    for (std::size_t cut = 1; cut < end; ++cut) {
        SCOPED_TRACE(cut);
        DWORD colorSpace = kUntouched;
        // The rest of the file still lies in memory behind the cut, so only the count tells the
        // check where to stop.
        EXPECT_FALSE(Check(jpeg, static_cast<ULONG>(cut), colorSpace));
        // Unlike a complete header that is refused, a header that cannot be read to its end must
        // leave the output as it was.
        EXPECT_EQ(colorSpace, kUntouched);
    }
}

using Damage = void (*)(std::vector<unsigned char>&);

// Offset of the first marker with that code (the byte after 0xFF).
std::size_t MarkerAt(const std::vector<unsigned char>& jpeg, unsigned char code)
{
    // The result is the offset of the 0xFF byte, so +2 and +3 are the segment length and +4 is the
    // first byte of its content.
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == code) {
            return i;
        }
    }
    // Marks the test as failed but still returns a usable offset, because the callers index with
    // the result at once.
    ADD_FAILURE() << "no marker " << static_cast<int>(code);
    return 0;
}

// The damage is a plain function pointer, so the lambdas in the table cannot capture anything.
struct DamageCase {
    const char* what;
    Damage damage;
};

TEST_F(JpegQuietCheck, DamagedHeadersAreRefused)
{
    // Each row breaks one thing in a good file. Component 9 is not in the grey frame, and turning
    // the frame marker 0xC0 into 0xEF makes it an application segment, so the scan arrives with no
    // frame declared.
    const DamageCase cases[] = {
        {"not a JPEG at all", [](std::vector<unsigned char>& j) { j.assign({'G', 'I', 'F', '8', '9', 'a', 0, 0}); }},
        {"no start of image", [](std::vector<unsigned char>& j) { j[1] = 0x00; }},
        {"start and end of image only", [](std::vector<unsigned char>& j) { j.assign({0xFF, 0xD8, 0xFF, 0xD9}); }},
        {"frame of height 0",
         [](std::vector<unsigned char>& j) {
             // After the marker and the length come one byte of sample precision at +4 and the
             // height at +5 and +6, high byte first.
             const std::size_t sof = MarkerAt(j, 0xC0);
             j[sof + 5] = 0;
             j[sof + 6] = 0;
         }},
        {"frame of 7-bit samples", [](std::vector<unsigned char>& j) { j[MarkerAt(j, 0xC0) + 4] = 7; }},
        {"segment longer than the file",
         [](std::vector<unsigned char>& j) {
             // Sets the segment length to 0xFFF0, 65520 bytes, far beyond the end of this small
             // file.
             const std::size_t app0 = MarkerAt(j, 0xE0);
             j[app0 + 2] = 0xFF;
             j[app0 + 3] = 0xF0;
         }},
        {"scan of a component the frame lacks",
         [](std::vector<unsigned char>& j) { j[MarkerAt(j, 0xDA) + 5] = 9; }},
        {"scan before any frame", [](std::vector<unsigned char>& j) { j[MarkerAt(j, 0xC0) + 1] = 0xEF; }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each row so that damage does not add up. It must stay non-progressive: the
        // rows look for the frame marker 0xC0, and a progressive file uses 0xC2.
        std::vector<unsigned char> jpeg = MakeJpeg({16, 8, JCS_GRAYSCALE, false, 0, 1, 1});
        c.damage(jpeg);
        DWORD colorSpace = kUntouched;
        EXPECT_FALSE(Check(jpeg, static_cast<ULONG>(jpeg.size()), colorSpace));
        EXPECT_EQ(colorSpace, kUntouched);
    }
}

TEST_F(JpegQuietCheck, NoBytesAreRefusedUnread)
{
    const std::vector<unsigned char> jpeg = MakeJpeg({16, 8, JCS_GRAYSCALE, false, 0, 1, 1});
    DWORD colorSpace = kUntouched;
    EXPECT_FALSE(Check(jpeg, 0, colorSpace));
    // Check passes a null pointer for an empty vector, so this is the opposite case to the one
    // above: a count of 100 with no bytes behind it.
    EXPECT_FALSE(Check({}, 100, colorSpace));
    EXPECT_EQ(colorSpace, kUntouched);
}

}  // namespace
