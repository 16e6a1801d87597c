// The PCL XL image that carries JPEG bytes, and the clip it is drawn in, as they reach the spool
// stream: the byte form of each element, the clip path read back, and images that cannot be
// described.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "hooks_fixture.h"
#include "jpeg_test_stream.h"
#include "plugin/images/jpeg_image_writer.h"
#include "plugin/stream/xl_spool_clip.h"
#include "standin/gdi_objects.h"

namespace {

using Bytes = std::vector<BYTE>;

// Not a real JPEG: the writer passes the bytes on unread.
const Bytes kJpeg = {0xFF, 0xD8, 0x01, 0x02, 0x03, 0xFF, 0xD9};

// Joins the parts in the order given, so that an expected stream can be written one element at a
// time and still be compared as one run of bytes.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Everything after the clip: cursor at (100, 250), grey image 64 x 48 drawn 200 x 150, then the data.
const Bytes kImageAfterClip = {
    0xD3, 0x64, 0x00, 0xFA, 0x00, 0xF8, 0x4C, 0x6B,        // Point (100, 250) SetCursor
    0xC0, 0x00, 0xF8, 0x2D, 0x78,                          // TxMode 0 SetPatternTxMode
    0xC0, 0x00, 0xF8, 0x2D, 0x7C,                          // TxMode 0 SetSourceTxMode
    0xC0, 0xCC, 0xF8, 0x2C, 0x7B,                          // ROP3 0xCC SetROP
    0xC0, 0x01, 0xF8, 0x03, 0x6A,                          // ColorSpace 1 SetColorSpace
    0xC0, 0x00, 0xF8, 0x64,                                // ColorMapping 0
    0xC0, 0x02, 0xF8, 0x62,                                // ColorDepth 2
    0xC1, 0x40, 0x00, 0xF8, 0x6C,                          // SourceWidth 64
    0xC1, 0x30, 0x00, 0xF8, 0x6B,                          // SourceHeight 48
    0xD1, 0xC8, 0x00, 0x96, 0x00, 0xF8, 0x67, 0xB0,        // DestinationSize (200, 150) BeginImage
    0xC1, 0x00, 0x00, 0xF8, 0x6D,                          // StartLine 0
    0xC1, 0x30, 0x00, 0xF8, 0x63,                          // BlockHeight 48
    0xC0, 0x02, 0xF8, 0x65, 0xB1,                          // CompressMode 2 ReadImage
    0xFA, 0x07, 0x00, 0x00, 0x00,                          // data length 7
    0xFF, 0xD8, 0x01, 0x02, 0x03, 0xFF, 0xD9,              // the JPEG bytes
    0xB2, 0x60,                                            // EndImage PopGS
};

// Fixture for the writer. helper_.writes keeps each write to the spool stream as its own byte
// vector, so a test can compare the whole stream through helper_.Bytes() and also ask, through
// WroteAsOne, how it was cut into writes. Writes pile up until a test clears them.
class JpegImageWriter : public hookstest::HookTest {
protected:
    // Destination given right to left and bottom to top: the image still starts at its top-left.
    bool Write(CLIPOBJ* clip, RECTL destination = {300, 400, 100, 250}, RECTL source = {0, 0, 64, 48})
    {
        // The default destination {300, 400, 100, 250} has its left edge right of its right edge
        // and its top below its bottom. The expected stream therefore needs the smaller edge of
        // each axis as the start, (100, 250), and the distances 200 and 150 as the size.
        return XlSpoolJpegImage(kJpeg.data(), static_cast<ULONG>(kJpeg.size()), surface(), &destination, &source,
                                clip, 1);
    }
    // True only if a single write equals the item exactly; an item spread over two writes, or sent
    // together with its neighbours, does not count. Comparing the joined stream cannot show that
    // difference.
    bool WroteAsOne(const Bytes& item) const
    {
        for (const Bytes& write : helper_.writes) {
            if (write == item) {
                return true;
            }
        }
        return false;
    }
    // Parses everything captured so far. A parse error is recorded as a test failure, but the
    // operators read up to then are still returned.
    std::vector<pxl::Operator> Operators() { return jpegtest::ReadOperators(helper_.Bytes()); }
    static std::string Names(const std::vector<pxl::Operator>& operators) { return jpegtest::OperatorNames(operators); }
};

TEST_F(JpegImageWriter, WithoutAClipTheImageIsClippedToThePage)
{
    auto trivial = standin::GdiClip::Trivial(RECTL{0, 0, 500, 500});
    CLIPOBJ* clips[] = {nullptr, trivial->get()};
    for (CLIPOBJ* clip : clips) {
        SCOPED_TRACE(clip == nullptr ? "no clip" : "trivial clip");
        // The second pass compares the whole stream again, so the first pass's bytes must go.
        helper_.writes.clear();
        ASSERT_TRUE(Write(clip));
        EXPECT_EQ(helper_.Bytes(), Concat({{0x61, 0x69}, kImageAfterClip}));  // PushGS SetClipToPage
        // The image data goes out in a write of its own, apart from the 0xFA length element in
        // front of it.
        EXPECT_TRUE(WroteAsOne(kJpeg));
    }
}

TEST_F(JpegImageWriter, ARectangleClipIsOneBoxItem)
{
    auto clip = standin::GdiClip::Rect(RECTL{-2, 20, 30, 70000});
    ASSERT_TRUE(Write(clip->get()));
    // Tag 0xE3, then left, top, right and bottom as 16-bit values, low byte first: -2 is FE FF, 20
    // is 14 00, 30 is 1E 00. 70000 is 0x11170, which keeps only 0x1170 and is sent as 70 11.
    const Bytes box = {0xE3, 0xFE, 0xFF, 0x14, 0x00, 0x1E, 0x00, 0x70, 0x11, 0xF8, 0x42};  // bottom cut to 16 bits
    EXPECT_EQ(helper_.Bytes(), Concat({{0x61},                          // PushGS
                                       {0xC0, 0x01, 0xF8, 0x54, 0x7F},  // ClipMode 1 SetClipMode
                                       {0x85},                          // NewPath
                                       box,
                                       {0xA1},                          // RectanglePath
                                       {0xC0, 0x00, 0xF8, 0x53, 0x62},  // ClipRegion 0 SetClipReplace
                                       kImageAfterClip}));
    // Tag, four coordinates and attribute id must leave in one write, not field by field.
    EXPECT_TRUE(WroteAsOne(box));
}

TEST_F(JpegImageWriter, AComplexClipIsItsPath)
{
    // Two separate rectangles cannot be sent as one box, so each must come out as a closed figure
    // of its own.
    auto clip = standin::GdiClip::Region({RECTL{10, 20, 30, 40}, RECTL{50, 60, 70, 80}});
    ASSERT_TRUE(Write(clip->get()));
    const std::vector<pxl::Operator> operators = Operators();
    // The indexes used below count from this list: 3 and 6 are the two SetCursor operators, each
    // followed by its LinePath, 1 is SetClipMode and 9 is SetClipReplace.
    EXPECT_EQ(Names(operators),
              "PushGS SetClipMode NewPath SetCursor LinePath CloseSubPath SetCursor LinePath CloseSubPath "
              "SetClipReplace SetCursor SetPatternTxMode SetSourceTxMode SetROP SetColorSpace BeginImage ReadImage "
              "EndImage PopGS");
    const Bytes bytes = helper_.Bytes();
    // Each row names the SetCursor that starts a figure, the corner it moves to, and the LinePath
    // data as x, y pairs of 16 bits, low byte first. For the first rectangle the cursor is at (10,
    // 20) and the line visits (30, 20), (30, 40) and (10, 40).
    const struct {
        std::size_t op;
        int x, y;
        Bytes points;
    } figures[] = {
        {3, 10, 20, {30, 0, 20, 0, 30, 0, 40, 0, 10, 0, 40, 0}},
        {6, 50, 60, {70, 0, 60, 0, 70, 0, 80, 0, 50, 0, 80, 0}},
    };
    for (const auto& f : figures) {
        const pxl::Operator& cursor = operators[f.op];
        // Fatal on purpose: the next lines dereference the attribute.
        ASSERT_NE(cursor.Find("Point"), nullptr);
        EXPECT_EQ(cursor.Find("Point")->value.Int(0), f.x);
        EXPECT_EQ(cursor.Find("Point")->value.Int(1), f.y);
        const pxl::Operator& line = operators[f.op + 1];
        ASSERT_NE(line.Find("NumberOfPoints"), nullptr);
        // Three points for four corners: the first corner is the cursor position, and CloseSubPath
        // draws the last side back to it.
        EXPECT_EQ(line.Find("NumberOfPoints")->value.Int(), 3);
        EXPECT_EQ(line.Find("PointType")->value.Int(), 3);
        EXPECT_EQ(jpegtest::DataOf(bytes, line), f.points);
        // One write per point.
        EXPECT_TRUE(WroteAsOne(Bytes(f.points.begin(), f.points.begin() + 4)));
    }
    EXPECT_EQ(operators[9].Find("ClipRegion")->value.Int(), 0);
    EXPECT_EQ(operators[1].Find("ClipMode")->value.Int(), 1);
}

TEST_F(JpegImageWriter, ImagesThatCannotBeDescribedWriteNothing)
{
    // The limits are on the size, not on the edges: 65536 is one more than a uint16 holds. In the
    // overflow row the true width is 4294967295; wrapped to 32 bits it would be -1 and could pass
    // for a width of 1.
    const struct {
        const char* what;
        RECTL destination;
        RECTL source;
    } cases[] = {
        {"destination of width 0", {10, 10, 10, 20}, {0, 0, 8, 8}},
        {"source of height 0", {10, 10, 20, 20}, {0, 0, 8, 0}},
        {"destination wider than uint16", {0, 0, 65536, 20}, {0, 0, 8, 8}},
        {"source taller than uint16", {0, 0, 20, 20}, {0, -65536, 8, 0}},
        {"edges whose difference overflows", {INT_MIN, 0, INT_MAX, 20}, {0, 0, 8, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Write(nullptr, c.destination, c.source));
        // Not even the opening PushGS may appear, so a refusal has to be decided before the first
        // write. This also holds from case to case, as nothing clears the writes.
        EXPECT_TRUE(helper_.writes.empty());
    }
    // The largest sizes that PCL XL can carry still go out.
    EXPECT_TRUE(Write(nullptr, RECTL{0, 0, 65535, 1}, RECTL{0, 65535, 1, 0}));
    // The source of that last call runs from 65535 up to 0, so its height counts as 65535
    // whichever way the edges are given.
    EXPECT_FALSE(helper_.writes.empty());
}

TEST_F(JpegImageWriter, ASurfaceWithoutDeviceRecordGetsNothing)
{
    RECTL destination{0, 0, 10, 10};
    RECTL source{0, 0, 10, 10};
    // Value-initialized, so every field is zero or null and there is no device record to be found
    // through it.
    SURFOBJ bare{};
    EXPECT_FALSE(XlSpoolJpegImage(kJpeg.data(), static_cast<ULONG>(kJpeg.size()), &bare, &destination, &source,
                                  nullptr, 2));
    EXPECT_FALSE(XlSpoolJpegImage(kJpeg.data(), static_cast<ULONG>(kJpeg.size()), nullptr, &destination, &source,
                                  nullptr, 2));
    // Here the surface is good and only the data length is zero; that alone is enough to refuse.
    EXPECT_FALSE(XlSpoolJpegImage(kJpeg.data(), 0, surface(), &destination, &source, nullptr, 2));
    // One check covers all three calls, because the writes are never cleared between them.
    EXPECT_TRUE(helper_.writes.empty());
}

// Adds no members; the separate name groups the tests that call XlSpoolClipPath directly. Their
// stream holds just the path, without PushGS, clip mode or image around it.
class JpegClipPathWriter : public JpegImageWriter {};

TEST_F(JpegClipPathWriter, PointsAreWholeDeviceUnitsCutTo16Bits)
{
    standin::GdiPath path;
    path.MoveTo(POINTFIX{-17, 33});  // 28.4: -1.0625 rounds down to -2, 2.0625 to 2
    // Coordinates round down, not to the nearest and not towards zero: 31 is 1.9375 and gives 1,
    // 47 is 2.9375 and gives 2, and -1 is -0.0625 and gives -1.
    path.BezierTo(POINTFIX{70000 * 16, -16}, POINTFIX{31, 47}, POINTFIX{-1, -1});
    ASSERT_TRUE(XlSpoolClipPath(&device_.device, path.get()));
    const std::vector<pxl::Operator> operators = Operators();
    ASSERT_EQ(Names(operators), "NewPath SetCursor BezierPath");
    EXPECT_EQ(operators[1].Find("Point")->value.Int(0), -2);
    EXPECT_EQ(operators[1].Find("Point")->value.Int(1), 2);
    // 70000 cut to 16 bits is 4464 (0x1170).
    EXPECT_EQ(jpegtest::DataOf(helper_.Bytes(), operators[2]),
              (Bytes{0x70, 0x11, 0xFF, 0xFF, 0x01, 0x00, 0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
    // The start point went out with SetCursor, so only the two control points and the end point
    // are counted: 3 points, 12 bytes.
    EXPECT_EQ(operators[2].Find("NumberOfPoints")->value.Int(), 3);
}

TEST_F(JpegClipPathWriter, ARunLongerThanAPointCountCanSayIsSplit)
{
    // One batch of 70000 line points: NumberOfPoints is a uint16, so the run goes as two paths.
    standin::GdiPath path;
    path.MoveTo(standin::FixPoint(0, 0));
    // Point i lies at (i % 1000, i / 1000), which is different for every i, so the bytes at the
    // split tell exactly which point comes first there.
    for (LONG i = 1; i <= 70000; ++i) {
        path.LineTo(standin::FixPoint(i % 1000, i / 1000));
    }
    ASSERT_TRUE(XlSpoolClipPath(&device_.device, path.get()));
    const std::vector<pxl::Operator> operators = Operators();
    // No second SetCursor stands between the two LinePath operators: the second run carries on
    // from where the first ended.
    ASSERT_EQ(Names(operators), "NewPath SetCursor LinePath LinePath");
    EXPECT_EQ(operators[2].Find("NumberOfPoints")->value.Int(), 65535);
    // A point takes 4 bytes, two 16-bit coordinates. The full run has 65535 points and the rest
    // has 70000 - 65535 = 4465, so no point is lost or sent twice.
    EXPECT_EQ(operators[2].data->length, 4u * 65535);
    EXPECT_EQ(operators[3].Find("NumberOfPoints")->value.Int(), 4465);
    EXPECT_EQ(operators[3].data->length, 4u * 4465);
    // The second path starts with point 65536 = (536, 65).
    const Bytes bytes = helper_.Bytes();
    // dataOffset is the place of the operator's data within the whole stream. 536 is 0x0218 and 65
    // is 0x41, hence 18 02 41 00.
    const std::size_t at = operators[3].data->dataOffset;
    EXPECT_EQ(Bytes(bytes.begin() + at, bytes.begin() + at + 4), (Bytes{0x18, 0x02, 0x41, 0x00}));
}

}  // namespace
