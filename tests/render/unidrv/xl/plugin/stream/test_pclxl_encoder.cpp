// The byte form of every PCL XL writer, over the page buffer and over the spool stream.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "recording_driver_helper.h"
#include "plugin/device/driver_helper_adapter.h"
#include "plugin/stream/pclxl_buffer_writers.h"
#include "plugin/stream/pclxl_spool_writers.h"
#include "plugin/stream/xl_output_buffer.h"
#include "plugin/device/xl_pdev.h"

namespace {

// Runs the PCL XL writers against two sinks and compares the bytes they leave: the page buffer
// inside XlPdev, and the spool stream, which goes through a DriverHelperAdapter into the recording
// helper. The EncoderTest fixture sets up both sinks for each test, and the parameterized suites
// derive from it and take their cases from tables. Multi-byte values are expected low byte first,
// and an attribute ends in 0xF8 and its id. Refused elements must leave both sinks untouched,
// since half an element would spoil the stream after it.
std::vector<BYTE> B(std::initializer_list<int> bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<BYTE> Concat(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> all;
    for (const auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

class EncoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The writers get only the DEVOBJ, so this link is how they reach the page buffer in
        // pdev_; it has to be in place before a writer runs.
        device_.pdevOEM = &pdev_;
        ASSERT_TRUE(XlBufferCreate(pdev_));
        adapter_ = new DriverHelperAdapter();
        // The adapter is handed a plain pointer to a fixture member. TearDown releases the adapter
        // while helper_ still exists, because members are destroyed only after TearDown.
        adapter_->SetUnidrvHelper(&helper_);
    }
    void TearDown() override
    {
        // The adapter is reference counted, so the reference taken by new is given back with
        // Release and not with delete.
        adapter_->Release();
        XlBufferFree(pdev_);
    }

    // Copies just the pending part, the first xlBufferLength bytes; the rest of the capacity is
    // not output.
    std::vector<BYTE> Buffered() const { return {pdev_.xlBuffer, pdev_.xlBuffer + pdev_.xlBufferLength}; }

    XlPdev pdev_{};
    DEVOBJ device_{};
    xltest::RecordingDriverHelper helper_;
    DriverHelperAdapter* adapter_ = nullptr;
};

// Writers that exist in both families must produce the same bytes.
struct TwinCase {
    const char* name;
    std::function<void(PDEVOBJ)> buffered;
    std::function<HRESULT(PDEVOBJ, DriverHelperAdapter*)> spooled;
    std::vector<BYTE> expected;
    // The number of DrvWriteSpoolBuf calls expected, which pins how the spooled writer splits its
    // element; the buffered side has no such count.
    std::size_t spoolWrites;
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure message, where
// it would otherwise dump the raw bytes of the struct.
void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.name; }

class TwinWriters : public EncoderTest, public ::testing::WithParamInterface<TwinCase> {};

TEST_P(TwinWriters, BothSinksGetTheSameBytes)
{
    const TwinCase& c = GetParam();
    // The two writers share the device but not the sink, so the spooled call adds nothing to the
    // bytes already compared in the buffer.
    c.buffered(&device_);
    EXPECT_EQ(Buffered(), c.expected);
    EXPECT_EQ(c.spooled(&device_, adapter_), S_OK);
    EXPECT_EQ(helper_.Bytes(), c.expected);
    EXPECT_EQ(helper_.writes.size(), c.spoolWrites);
}

const char kQnd[] = "QND";
// The same three letters as kQnd in the other pointer type: the buffered array writer takes BYTE
// data and the spooled one takes char data. Both calls pass the length 3, so the terminator of
// kQnd is not written.
const BYTE kQndBytes[] = {'Q', 'N', 'D'};

// Worked values: 1200 is 0x04B0 and goes out as B0 04, 600 is 0x0258 and goes out as 58 02, and -2
// becomes FE FF in two's complement. The three-letter array takes 1 + 3 + 1 = 5 spool writes, the
// empty one 1 + 0 + 1 = 2. A null pointer is accepted there because the length is 0.
INSTANTIATE_TEST_SUITE_P(
    Table, TwinWriters,
    ::testing::Values(
        TwinCase{"Operator", [](PDEVOBJ d) { XlWriteOperator(d, 0x41); },
                 [](PDEVOBJ d, DriverHelperAdapter* a) { return XlSpoolOperator(d, a, 0x41); }, B({0x41}), 1},
        TwinCase{"UByte", [](PDEVOBJ d) { XlWriteAttrUByte(d, 0x26, 5); },
                 [](PDEVOBJ d, DriverHelperAdapter* a) { return XlSpoolAttrUByte(d, a, 0x26, 5); },
                 B({0xC0, 0x05, 0xF8, 0x26}), 1},
        TwinCase{"UInt16", [](PDEVOBJ d) { XlWriteAttrUInt16(d, 0x31, 0x0203); },
                 [](PDEVOBJ d, DriverHelperAdapter* a) { return XlSpoolAttrUInt16(d, a, 0x31, 0x0203); },
                 B({0xC1, 0x03, 0x02, 0xF8, 0x31}), 1},
        TwinCase{"UInt16Xy", [](PDEVOBJ d) { XlWriteAttrUInt16Xy(d, 0x89, 1200, 600); },
                 [](PDEVOBJ d, DriverHelperAdapter* a) { return XlSpoolAttrUInt16Xy(d, a, 0x89, 1200, 600); },
                 B({0xD1, 0xB0, 0x04, 0x58, 0x02, 0xF8, 0x89}), 1},
        TwinCase{"PointAndSInt16Xy", [](PDEVOBJ d) { XlWritePoint(d, -2, 3); },
                 [](PDEVOBJ d, DriverHelperAdapter* a) { return XlSpoolAttrSInt16Xy(d, a, 0x4C, -2, 3); },
                 B({0xD3, 0xFE, 0xFF, 0x03, 0x00, 0xF8, 0x4C}), 1},
        // Spooled arrays: header, one write per byte, trailer.
        TwinCase{"UByteArray", [](PDEVOBJ d) { XlWriteAttrUByteArray(d, 0xA8, kQndBytes, 3); },
                 [](PDEVOBJ d, DriverHelperAdapter* a) { return XlSpoolAttrUByteArray(d, a, 0xA8, kQnd, 3); },
                 B({0xC8, 0xC0, 0x03, 'Q', 'N', 'D', 0xF8, 0xA8}), 5},
        TwinCase{"EmptyUByteArray", [](PDEVOBJ d) { XlWriteAttrUByteArray(d, 0xA8, nullptr, 0); },
                 [](PDEVOBJ d, DriverHelperAdapter* a) { return XlSpoolAttrUByteArray(d, a, 0xA8, nullptr, 0); },
                 B({0xC8, 0xC0, 0x00, 0xF8, 0xA8}), 2},
        TwinCase{"DataLength", [](PDEVOBJ d) { XlWriteDataLength(d, 0x01020304); },
                 [](PDEVOBJ d, DriverHelperAdapter* a) { return XlSpoolDataLength(d, a, 0x01020304); },
                 B({0xFA, 0x04, 0x03, 0x02, 0x01}), 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Writers of the buffered family only.
struct BufferCase {
    const char* name;
    std::function<void(PDEVOBJ)> write;
    std::vector<BYTE> expected;
};
void PrintTo(const BufferCase& c, std::ostream* os) { *os << c.name; }

class BufferWriters : public EncoderTest, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(BufferWriters, WriteTheirBytes)
{
    GetParam().write(&device_);
    EXPECT_EQ(Buffered(), GetParam().expected);
}

// Two palette entries of four bytes each, colours first and a reserved byte last. White gives (5 +
// 9 + 2) * 255 / 16 = 255, so the weights add up to full scale, and black gives 0.
const BYTE kWhiteBlack[] = {255, 255, 255, 0, 0, 0, 0, 0};
// Red, green and blue weigh 5, 9 and 2 sixteenths.
const BYTE kRedGreen[] = {16, 0, 0, 0x77, 0, 16, 0, 0x77};
// 0xEE marks the reserved fourth bytes; if one showed up in the output, the writer would have
// copied whole entries.
const BYTE kTwoRgb[] = {1, 2, 3, 0xEE, 4, 5, 6, 0xEE};
const WORD kCodes[] = {0x0141, 0x0020};
const SHORT kSpacing[] = {-1, 2};

// The Real32 arguments are bit patterns, not numbers: 0x3F800000 is 1.0f and passes through
// unchanged as 00 00 80 3F. In the bounding box, 70000 is 0x11170, so its low 16 bits, 0x1170, go
// out as 70 11. The weights case gives 16 * 5 / 16 = 5 and 16 * 9 / 16 = 9, with the 0x77 bytes
// ignored. The RGB palette's length is 2 * 3 = 6 bytes, not 2 entries.
INSTANTIATE_TEST_SUITE_P(
    Table, BufferWriters,
    ::testing::Values(
        BufferCase{"PatternId", [](PDEVOBJ d) { XlWriteAttrPatternId(d, 0x69); },
                   B({0xC3, 0x00, 0x04, 0xF8, 0x69})},
        BufferCase{"CharBoldValue", [](PDEVOBJ d) { XlWriteCharBoldValue(d, 0x3F800000); },
                   B({0xC5, 0x00, 0x00, 0x80, 0x3F, 0xF8, 0xB1})},
        BufferCase{"Real32Xy", [](PDEVOBJ d) { XlWriteAttrReal32Xy(d, 0xA4, 0x3F800000, 0x40000000); },
                   B({0xD5, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0xF8, 0xA4})},
        BufferCase{"BoundingBoxKeepsLow16Bits",
                   [](PDEVOBJ d) { XlWriteBoundingBox(d, RECTL{-1, 2, 70000, 3}); },
                   B({0xE3, 0xFF, 0xFF, 0x02, 0x00, 0x70, 0x11, 0x03, 0x00, 0xF8, 0x42})},
        BufferCase{"GrayPaletteWhiteBlack", [](PDEVOBJ d) { XlWriteGrayPalette(d, kWhiteBlack); },
                   B({0xC8, 0xC0, 0x02, 0xFF, 0x00, 0xF8, 0x06})},
        BufferCase{"GrayPaletteWeights", [](PDEVOBJ d) { XlWriteGrayPalette(d, kRedGreen); },
                   B({0xC8, 0xC0, 0x02, 0x05, 0x09, 0xF8, 0x06})},
        BufferCase{"RgbPaletteSkipsReservedByte", [](PDEVOBJ d) { XlWriteRgbPalette(d, 0x06, kTwoRgb, 2); },
                   B({0xC8, 0xC0, 0x06, 1, 2, 3, 4, 5, 6, 0xF8, 0x06})},
        BufferCase{"TextData", [](PDEVOBJ d) { XlWriteTextData(d, kCodes, 2); },
                   B({0xC9, 0xC0, 0x02, 0x41, 0x01, 0x20, 0x00, 0xF8, 0xAB})},
        BufferCase{"SInt16Array", [](PDEVOBJ d) { XlWriteAttrSInt16Array(d, 0xAF, kSpacing, 2); },
                   B({0xCB, 0xC0, 0x02, 0xFF, 0xFF, 0x02, 0x00, 0xF8, 0xAF})}),
    [](const auto& info) { return std::string(info.param.name); });

// Array lengths: ubyte below 256 elements, uint16 up to 65535, refused beyond.
struct LengthCase {
    const char* name;
    std::size_t count;
    std::vector<BYTE> header;  // empty: the element is refused
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class ArrayLengths : public EncoderTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ArrayLengths, UByteArrayOverBothSinks)
{
    const LengthCase& c = GetParam();
    std::vector<BYTE> data(c.count, 0x5A);
    XlWriteAttrUByteArray(&device_, 0xA8, data.data(), data.size());
    const HRESULT spooled = XlSpoolAttrUByteArray(&device_, adapter_, 0xA8,
                                                  reinterpret_cast<const char*>(data.data()), data.size());
    // A refusal has to be complete: no header in the buffer, no spool call, and a failure code
    // from the spooled writer. The buffered writer's result is not looked at, so the unchanged
    // length is the evidence.
    if (c.header.empty()) {
        EXPECT_EQ(pdev_.xlBufferLength, 0u);
        EXPECT_TRUE(helper_.writes.empty());
        EXPECT_TRUE(FAILED(spooled));
        return;
    }
    const std::vector<BYTE> expected = Concat({c.header, data, B({0xF8, 0xA8})});
    EXPECT_EQ(Buffered(), expected);
    EXPECT_EQ(spooled, S_OK);
    EXPECT_EQ(helper_.Bytes(), expected);
}

TEST_P(ArrayLengths, TextDataInTheBuffer)
{
    const LengthCase& c = GetParam();
    std::vector<WORD> codes(c.count, 0x0102);
    XlWriteTextData(&device_, codes.data(), codes.size());
    if (c.header.empty()) {
        EXPECT_EQ(pdev_.xlBufferLength, 0u);
        return;
    }
    std::vector<BYTE> header = c.header;
    // The table's headers are for ubyte arrays. Text data is an array of 16-bit codes, so only the
    // type byte differs; the length still counts elements, not bytes, and keeps the same form.
    header[0] = 0xC9;
    const std::vector<BYTE> out = Buffered();
    // Two bytes for each code, plus 0xF8 and the attribute id. This is an ASSERT because the
    // indexing below relies on the size.
    ASSERT_EQ(out.size(), header.size() + 2 * c.count + 2);
    EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + header.size()), header);
    // The code 0x0102 goes out low byte first, as 02 01.
    EXPECT_EQ(out[header.size()], 0x02);
    EXPECT_EQ(out[header.size() + 1], 0x01);
    EXPECT_EQ(std::vector<BYTE>(out.end() - 2, out.end()), B({0xF8, 0xAB}));
}

// The cases sit on both sides of each limit. 255 fits the one-byte length as FF; 256 is 0x0100 and
// needs the two-byte form, 00 01; 65535 is the last that fits, and 65536 would wrap to 0.
INSTANTIATE_TEST_SUITE_P(Table, ArrayLengths,
                         ::testing::Values(LengthCase{"Elements255", 255, B({0xC8, 0xC0, 0xFF})},
                                           LengthCase{"Elements256", 256, B({0xC8, 0xC1, 0x00, 0x01})},
                                           LengthCase{"Elements65535", 65535, B({0xC8, 0xC1, 0xFF, 0xFF})},
                                           LengthCase{"Elements65536Refused", 65536, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The RGB palette's length is its byte count: a ubyte up to 85 entries (255 bytes).
struct PaletteCase {
    const char* name;
    std::size_t entries;
    std::vector<BYTE> header;  // empty: refused
};
void PrintTo(const PaletteCase& c, std::ostream* os) { *os << c.name; }

class RgbPaletteLengths : public EncoderTest, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(RgbPaletteLengths, LengthFormFollowsTheByteCount)
{
    const PaletteCase& c = GetParam();
    // Four bytes in for each entry, three bytes out: the reserved byte is dropped, which is why
    // the size below uses 3 * entries.
    std::vector<BYTE> entries(c.entries * 4, 7);
    XlWriteRgbPalette(&device_, 0x06, entries.data(), c.entries);
    if (c.header.empty()) {
        EXPECT_EQ(pdev_.xlBufferLength, 0u);
        return;
    }
    const std::vector<BYTE> out = Buffered();
    ASSERT_EQ(out.size(), c.header.size() + 3 * c.entries + 2);
    EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + c.header.size()), c.header);
}

// 85 * 3 = 255 still fits a ubyte; 86 * 3 = 258 is 0x0102, written 02 01. 21845 * 3 = 65535 is the
// largest uint16 length, and 21846 * 3 = 65538 is past it. A limit applied to the entry count
// would let that last case through.
INSTANTIATE_TEST_SUITE_P(Table, RgbPaletteLengths,
                         ::testing::Values(PaletteCase{"Entries85", 85, B({0xC8, 0xC0, 0xFF})},
                                           PaletteCase{"Entries86", 86, B({0xC8, 0xC1, 0x02, 0x01})},
                                           PaletteCase{"Entries21845", 21845, B({0xC8, 0xC1, 0xFF, 0xFF})},
                                           PaletteCase{"Entries21846Refused", 21846, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EncoderTest, SpoolWritersAnswerTheAdaptersResult)
{
    // This adapter is given no helper, so its own E_NOTIMPL must come back through the writer
    // unchanged. With no adapter at all, only some failure code is required.
    DriverHelperAdapter* bare = new DriverHelperAdapter();
    EXPECT_EQ(XlSpoolOperator(&device_, bare, 0x41), E_NOTIMPL);
    bare->Release();
    EXPECT_TRUE(FAILED(XlSpoolOperator(&device_, nullptr, 0x41)));
}

TEST_F(EncoderTest, MissingArrayDataIsRefused)
{
    // Null data is refused here because the length is 3; the same pointer with length 0 is a valid
    // empty array in the table above. The gray palette takes no length, so null is refused
    // outright.
    XlWriteAttrUByteArray(&device_, 0xA8, nullptr, 3);
    XlWriteGrayPalette(&device_, nullptr);
    EXPECT_EQ(pdev_.xlBufferLength, 0u);
    EXPECT_TRUE(FAILED(XlSpoolAttrUByteArray(&device_, adapter_, 0xA8, nullptr, 3)));
    EXPECT_TRUE(helper_.writes.empty());
}

}  // namespace
