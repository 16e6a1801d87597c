// Decoding of single PCL XL elements: every data type, attribute ids, operators and embedded data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pxl/spool_reader.h"
#include "pxl/value_format.h"
#include "pxl_reader_bytes.h"

namespace {

using pxltest::B;
using pxltest::kShortHeader;

// Expected offsets are written as kData + n, where n is the index of a byte in the binary string
// handed to ReadOperators. They hold only for a header of 18 bytes, line feed included.
constexpr std::size_t kData = 18;  // first binary byte after kShortHeader

// Checks with EXPECT because the ASSERT macros need a function that returns void. On a failed read
// the caller still gets a vector, empty if no stream was found, so each caller asserts the size
// before it indexes. Only the first stream's operators are returned.
std::vector<pxl::Operator> ReadOperators(const std::string& binary, const std::string& header = kShortHeader) {
    pxl::SpoolFile file = pxl::ReadSpool(header + binary);
    EXPECT_TRUE(file.Ok()) << (file.error ? pxl::Describe(*file.error) : "");
    return file.streams.empty() ? std::vector<pxl::Operator>{} : file.streams[0].operators;
}

struct ValueCase {
    const char* label;
    // Begins with the data type tag. Numbers of more than one byte follow low byte first, which is
    // the order kShortHeader announces.
    std::string bytes;  // the value, without the attribute id
    const char* type;
    // A double holds every 32-bit integer exactly, and the fractions used in the table (1.5 and
    // 0.5) are exact in binary too, so the vectors can be compared with plain equality.
    std::vector<double> elements;
    const char* shown;
};

class PxlValueDecoding : public testing::TestWithParam<ValueCase> {};

TEST_P(PxlValueDecoding, DecodesTypeElementsAndText) {
    // A value cannot stand alone in a stream: it needs an attribute id and then an operator. The
    // bytes F8 26 supply the id and 43 the operator, so every case ends up as the sole attribute
    // of one operator.
    const ValueCase& c = GetParam();
    // MediaSource, then BeginPage to take it.
    std::vector<pxl::Operator> ops = ReadOperators(c.bytes + B({0xF8, 0x26, 0x43}));
    ASSERT_EQ(ops.size(), 1u);
    ASSERT_EQ(ops[0].attributes.size(), 1u);
    const pxl::Value& value = ops[0].attributes[0].value;
    EXPECT_EQ(value.TypeName(), c.type);
    EXPECT_EQ(value.elements, c.elements);
    EXPECT_EQ(pxl::FormatValue(value), c.shown);
}

// The low three bits of a tag choose the element type and the high bits the shape: C0 to C5 single
// values, C8 to CD arrays, D0 to D5 pairs, E0 to E5 boxes. An array has its own tagged length, so
// C8 C1 02 00 01 02 is a uint16 length of 2, then the elements 1 and 2. Printable bytes are shown
// as quoted text, other arrays as a list that stops after eight elements. Labels become test
// names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryDataType, PxlValueDecoding,
    testing::Values(
        ValueCase{"ubyte", B({0xC0, 0x05}), "ubyte", {5}, "5"},
        ValueCase{"uint16", B({0xC1, 0x34, 0x12}), "uint16", {4660}, "4660"},
        ValueCase{"uint32", B({0xC2, 0x78, 0x56, 0x34, 0x12}), "uint32", {305419896}, "305419896"},
        ValueCase{"sint16", B({0xC3, 0xFF, 0xFF}), "sint16", {-1}, "-1"},
        ValueCase{"sint32", B({0xC4, 0xFE, 0xFF, 0xFF, 0xFF}), "sint32", {-2}, "-2"},
        ValueCase{"real32", B({0xC5, 0x00, 0x00, 0xC0, 0x3F}), "real32", {1.5}, "1.5"},
        ValueCase{"ubyte_array_text", B({0xC8, 0xC0, 0x03, 'A', 'B', 'C'}), "ubyte_array", {65, 66, 67}, "\"ABC\""},
        ValueCase{"ubyte_array_uint16_length", B({0xC8, 0xC1, 0x02, 0x00, 0x01, 0x02}), "ubyte_array", {1, 2},
                  "[1, 2]"},
        ValueCase{"ubyte_array_empty", B({0xC8, 0xC0, 0x00}), "ubyte_array", {}, "[]"},
        ValueCase{"uint16_array", B({0xC9, 0xC0, 0x02, 0x34, 0x12, 0xFF, 0xFF}), "uint16_array", {4660, 65535},
                  "[4660, 65535]"},
        ValueCase{"uint32_array", B({0xCA, 0xC0, 0x01, 0x01, 0x00, 0x00, 0x80}), "uint32_array", {2147483649},
                  "[2147483649]"},
        ValueCase{"sint16_array", B({0xCB, 0xC0, 0x02, 0xFF, 0xFF, 0x02, 0x00}), "sint16_array", {-1, 2}, "[-1, 2]"},
        ValueCase{"sint32_array", B({0xCC, 0xC0, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}), "sint32_array", {-1}, "[-1]"},
        ValueCase{"real32_array", B({0xCD, 0xC0, 0x01, 0x00, 0x00, 0x80, 0xBF}), "real32_array", {-1}, "[-1]"},
        ValueCase{"long_array_cut", B({0xC8, 0xC0, 0x0A, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "ubyte_array",
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "[1, 2, 3, 4, 5, 6, 7, 8, ...]"},
        ValueCase{"ubyte_xy", B({0xD0, 0x01, 0x02}), "ubyte_xy", {1, 2}, "(1, 2)"},
        ValueCase{"uint16_xy", B({0xD1, 0x58, 0x02, 0xB0, 0x04}), "uint16_xy", {600, 1200}, "(600, 1200)"},
        ValueCase{"uint32_xy", B({0xD2, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00}), "uint32_xy", {65537, 2},
                  "(65537, 2)"},
        ValueCase{"sint16_xy", B({0xD3, 0xFF, 0xFF, 0x02, 0x00}), "sint16_xy", {-1, 2}, "(-1, 2)"},
        ValueCase{"sint32_xy", B({0xD4, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}), "sint32_xy", {-1, 65536},
                  "(-1, 65536)"},
        ValueCase{"real32_xy", B({0xD5, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0}), "real32_xy", {1, -2},
                  "(1, -2)"},
        ValueCase{"ubyte_box", B({0xE0, 1, 2, 3, 4}), "ubyte_box", {1, 2, 3, 4}, "(1, 2, 3, 4)"},
        ValueCase{"uint16_box", B({0xE1, 1, 0, 2, 0, 3, 0, 0xFF, 0xFF}), "uint16_box", {1, 2, 3, 65535},
                  "(1, 2, 3, 65535)"},
        ValueCase{"uint32_box", B({0xE2, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 1}), "uint32_box",
                  {1, 2, 3, 16777216}, "(1, 2, 3, 16777216)"},
        // The bounding box (-1, 2, 70000, 3) as the encoder writes it: low 16 bits of each value.
        ValueCase{"sint16_box", B({0xE3, 0xFF, 0xFF, 0x02, 0x00, 0x70, 0x11, 0x03, 0x00}), "sint16_box",
                  {-1, 2, 4464, 3}, "(-1, 2, 4464, 3)"},
        ValueCase{"sint32_box", B({0xE4, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0x70, 0x11, 0x01, 0, 3, 0, 0, 0}),
                  "sint32_box", {-1, 2, 70000, 3}, "(-1, 2, 70000, 3)"},
        ValueCase{"real32_box",
                  B({0xE5, 0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x3F, 0, 0, 0x20, 0x41}),
                  "real32_box", {0, 1, 0.5, 10}, "(0, 1, 0.5, 10)"}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.label); });

// Three attributes pile up before a single BeginPage, which takes them all in stream order.
TEST(PxlAttributeIds, NamedUnnamedAndTwoByteIds) {
    // MediaSource (named), id 0x77 (no published name), two-byte id 0x0126, then BeginPage.
    std::vector<pxl::Operator> ops = ReadOperators(
        B({0xC0, 0x05, 0xF8, 0x26, 0xC0, 0x01, 0xF8, 0x77, 0xC0, 0x02, 0xF9, 0x26, 0x01, 0x43}));
    ASSERT_EQ(ops.size(), 1u);
    const std::vector<pxl::Attribute>& attrs = ops[0].attributes;
    ASSERT_EQ(attrs.size(), 3u);
    EXPECT_EQ(attrs[0].id, 0x26);
    EXPECT_EQ(attrs[0].name, "MediaSource");
    // An attribute's offset is that of its value tag, the first byte of the pair, not that of the
    // id after it.
    EXPECT_EQ(attrs[0].offset, kData);
    EXPECT_EQ(pxl::FormatTypedAttribute(attrs[0]), "MediaSource=ubyte 5");
    EXPECT_EQ(attrs[1].id, 0x77);
    EXPECT_EQ(attrs[1].name, "");
    EXPECT_EQ(pxl::FormatAttribute(attrs[1]), "attr#0x77=1");
    // The id bytes 26 01 are read low byte first. Their low byte alone is the id of MediaSource,
    // so a reader that dropped the high byte would give this attribute the wrong name.
    EXPECT_EQ(attrs[2].id, 0x0126);
    EXPECT_TRUE(attrs[2].wideId);
    EXPECT_EQ(pxl::FormatAttribute(attrs[2]), "attr#0x0126=2");
    // Find returns a pointer into the operator's own attribute list, by name or by id, and nullptr
    // when there is no match. Comparing addresses shows that it picked that very entry, not an
    // equal one.
    EXPECT_EQ(ops[0].Find("MediaSource"), &attrs[0]);
    EXPECT_EQ(ops[0].Find(std::uint16_t{0x77}), &attrs[1]);
    EXPECT_EQ(ops[0].Find("DuplexPageMode"), nullptr);
}

// The value takes five bytes and its id two, so the BeginSession byte lies at index 7, PopGS at 8
// and PushGS at 9.
TEST(PxlOperators, TakeThePrecedingAttributesAndKeepOffsets) {
    // BeginSession with UnitsPerMeasure, then PopGS and PushGS without attributes.
    std::vector<pxl::Operator> ops = ReadOperators(B({0xD1, 0x58, 0x02, 0x58, 0x02, 0xF8, 0x89, 0x41, 0x60, 0x61}));
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].name, "BeginSession");
    EXPECT_EQ(ops[0].code, 0x41);
    // start is where the operator's first attribute begins, offset where the operator byte itself
    // lies. Without attributes, start is the operator byte.
    EXPECT_EQ(ops[0].start, kData);
    EXPECT_EQ(ops[0].offset, kData + 7);
    ASSERT_EQ(ops[0].attributes.size(), 1u);
    EXPECT_EQ(ops[0].attributes[0].name, "UnitsPerMeasure");
    EXPECT_EQ(ops[1].name, "PopGS");
    EXPECT_EQ(ops[1].start, kData + 8);
    EXPECT_TRUE(ops[1].attributes.empty());
    EXPECT_EQ(ops[2].name, "PushGS");
}

// The skipped bytes still count towards offsets: the value tag is at index 1 and the operator at
// index 7. The leading NUL is not part of the operator's start.
TEST(PxlOperators, WhitespaceBetweenElementsIsSkipped) {
    // NUL, LF and space around a ubyte attribute and its operator.
    std::vector<pxl::Operator> ops = ReadOperators(B({0x00, 0xC0, 0x05, 0x0A, 0xF8, 0x26, 0x20, 0x43}));
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].start, kData + 1);
    EXPECT_EQ(ops[0].offset, kData + 7);
    EXPECT_EQ(ops[0].attributes[0].value.Int(), 5);
}

TEST(PxlEmbeddedData, BothLengthFormsAttachToTheOperatorBefore) {
    // ReadImage with 3 bytes (uint32 length), then ReadChar with 2 bytes (ubyte length), then EndImage.
    std::vector<pxl::Operator> ops =
        ReadOperators(B({0xB1, 0xFA, 0x03, 0x00, 0x00, 0x00, 0xAA, 0xBB, 0xCC, 0x53, 0xFB, 0x02, 0x01, 0x02, 0xB2}));
    ASSERT_EQ(ops.size(), 3u);
    ASSERT_TRUE(ops[0].data.has_value());
    // offset points to the data tag and dataOffset to the first byte after the length. The long
    // form has one tag byte and four length bytes, so the data begins at 1 + 5 = 6. The short form
    // has a single length byte, so there it begins at 10 + 2 = 12.
    EXPECT_EQ(ops[0].data->offset, kData + 1);
    EXPECT_EQ(ops[0].data->dataOffset, kData + 6);
    EXPECT_EQ(ops[0].data->length, 3u);
    EXPECT_FALSE(ops[0].data->shortForm);
    ASSERT_TRUE(ops[1].data.has_value());
    EXPECT_EQ(ops[1].data->offset, kData + 10);
    EXPECT_EQ(ops[1].data->dataOffset, kData + 12);
    EXPECT_EQ(ops[1].data->length, 2u);
    EXPECT_TRUE(ops[1].data->shortForm);
    EXPECT_FALSE(ops[2].data.has_value());
}

TEST(PxlEmbeddedData, BytesThatLookLikeElementsOrAnExitStayData) {
    // The data of ReadImage holds an exit sequence and operator bytes; EndImage follows it.
    std::string data = pxltest::kExit;
    // The length 0x0B covers the 9 bytes of the exit sequence and the two operator bytes 41 and
    // 44. If the reader looked inside the data, the stream would end early and EndImage would not
    // be its second operator.
    std::vector<pxl::Operator> ops = ReadOperators(B({0xB1, 0xFA, 0x0B, 0x00, 0x00, 0x00}) + data + B({0x41, 0x44, 0xB2}));
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].data->length, 11u);
    EXPECT_EQ(ops[1].name, "EndImage");
}

// The opening parenthesis at the start of the header selects this byte order. Read the other way
// round, the data length 00 00 00 02 would be 33554432, far past the end of the input, and the id
// 01 26 would become 0x2601.
TEST(PxlBinding, HighByteFirstStreamsDecodeInTheirOrder) {
    // uint16 0x1234, uint16 id 0x0126 and a uint32 data length of 2, all high byte first.
    std::vector<pxl::Operator> ops = ReadOperators(
        B({0xC1, 0x12, 0x34, 0xF8, 0x31, 0xC0, 0x01, 0xF9, 0x01, 0x26, 0x60, 0xB1, 0xFA, 0, 0, 0, 2, 9, 9}),
        "( HP-PCL XL;2;1;x\n");
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].attributes[0].value.Int(), 0x1234);
    EXPECT_EQ(ops[0].attributes[1].id, 0x0126);
    EXPECT_EQ(ops[1].data->length, 2u);
}

}  // namespace
