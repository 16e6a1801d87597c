// Malformed input: every fault is reported with its byte offset; nothing is read past the input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pxl/spool_reader.h"
#include "pxl_reader_bytes.h"

namespace {

using pxl::ErrorKind;
using pxltest::B;
using pxltest::kEnterXl;
using pxltest::kExit;

// In the cases built on H, byte n of the binary part lies at offset 18 + n. After H, the bytes 41
// C6 therefore put the bad tag at 19.
const std::string H = pxltest::kShortHeader;  // the binary part starts at offset 18

struct MalformedCase {
    const char* label;
    // The complete input, header included, since some cases break the part before the binary data.
    std::string input;
    ErrorKind kind;
    // Marks the element at fault, not the place where the bytes ran out: a uint16 with one byte
    // missing is reported at its tag, 18. A value that never gets an id is reported at the value,
    // not at the operator that exposes it.
    std::size_t offset;
};

class PxlMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(PxlMalformed, ReportsKindAndOffset) {
    const MalformedCase& c = GetParam();
    // An exact-size copy, so that the sanitizer sees any read past the end.
    std::vector<std::uint8_t> bytes = pxltest::ExactBytes(c.input);
    pxl::SpoolFile file = pxl::ReadSpool(bytes);
    // Has to stop the test when no fault was found, because the checks below dereference the
    // error.
    ASSERT_TRUE(file.error.has_value());
    // Comparing the names makes a failure show both kinds in words.
    EXPECT_EQ(pxl::ErrorKindName(file.error->kind), pxl::ErrorKindName(c.kind)) << file.error->message;
    EXPECT_EQ(file.error->offset, c.offset) << file.error->message;
    EXPECT_FALSE(file.error->message.empty());
}

// Cut elements are short by a countable amount: three uint16 elements need 6 bytes and the case
// supplies 4. The length FF FF FF FF guards the bounds check against wrapping: the data would
// start at 24, and 24 + 4294967295 is 23 in 32 bits, which would look as if it fitted. A data
// block needs an operator directly before it, so an attribute in between, a second block or a
// missing operator is a fault, even with a length of zero. Cases that start with kEnterXl fail at
// 26, the length of that line, because a stream header must come next.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PxlMalformed,
    testing::Values(
        MalformedCase{"unknown_tag", H + B({0xFF}), ErrorKind::UnknownTag, 18},
        MalformedCase{"undefined_data_type_after_operator", H + B({0x41, 0xC6}), ErrorKind::UnknownTag, 19},
        MalformedCase{"escape_that_is_no_exit", H + B({0x41, 0x1B, 0x25}), ErrorKind::UnknownTag, 19},
        MalformedCase{"operator_byte_without_name", H + B({0x45}), ErrorKind::UnknownOperator, 18},
        MalformedCase{"truncated_uint16", H + B({0xC1, 0x01}), ErrorKind::TruncatedValue, 18},
        MalformedCase{"truncated_real32_xy", H + B({0x41, 0xD5, 0x00, 0x00, 0x80, 0x3F, 0x00}),
                      ErrorKind::TruncatedValue, 19},
        MalformedCase{"truncated_box", H + B({0xE3, 0x01, 0x00, 0x02}), ErrorKind::TruncatedValue, 18},
        MalformedCase{"array_without_length", H + B({0xC8}), ErrorKind::TruncatedArray, 18},
        MalformedCase{"array_length_cut", H + B({0xC8, 0xC1, 0x05}), ErrorKind::TruncatedArray, 18},
        MalformedCase{"array_elements_cut", H + B({0xC9, 0xC0, 0x03, 0x01, 0x00, 0x02, 0x00}),
                      ErrorKind::TruncatedArray, 18},
        MalformedCase{"array_length_of_sint16", H + B({0xC8, 0xC3, 0x01, 0x00}), ErrorKind::BadArrayLength, 19},
        MalformedCase{"value_without_id_before_operator", H + B({0xC0, 0x01, 0x43}),
                      ErrorKind::ValueWithoutAttributeId, 18},
        MalformedCase{"two_values_one_id", H + B({0xC0, 0x01, 0xC0, 0x02, 0xF8, 0x26, 0x43}),
                      ErrorKind::ValueWithoutAttributeId, 18},
        MalformedCase{"value_at_end_of_file", H + B({0xC0, 0x05}), ErrorKind::ValueWithoutAttributeId, 18},
        MalformedCase{"attribute_tag_without_value", H + B({0xF8, 0x26, 0x43}), ErrorKind::AttributeIdWithoutValue,
                      18},
        MalformedCase{"attribute_id_cut", H + B({0xC0, 0x01, 0xF8}), ErrorKind::TruncatedAttributeId, 20},
        MalformedCase{"wide_attribute_id_cut", H + B({0xC0, 0x01, 0xF9, 0x26}), ErrorKind::TruncatedAttributeId, 20},
        MalformedCase{"attribute_without_operator_at_end", H + B({0x41, 0xC0, 0x05, 0xF8, 0x26}),
                      ErrorKind::AttributeWithoutOperator, 19},
        MalformedCase{"attribute_without_operator_before_exit", H + B({0xC0, 0x05, 0xF8, 0x26}) + kExit,
                      ErrorKind::AttributeWithoutOperator, 18},
        MalformedCase{"data_before_any_operator", H + B({0xFA, 0x00, 0x00, 0x00, 0x00}),
                      ErrorKind::EmbeddedDataWithoutOperator, 18},
        MalformedCase{"data_after_an_attribute", H + B({0x41, 0xC0, 0x01, 0xF8, 0x26, 0xFA, 0x00, 0x00, 0x00, 0x00}),
                      ErrorKind::EmbeddedDataWithoutOperator, 23},
        MalformedCase{"second_data_block", H + B({0xB1, 0xFB, 0x01, 0xAA, 0xFB, 0x01, 0xBB}),
                      ErrorKind::EmbeddedDataWithoutOperator, 22},
        MalformedCase{"data_length_cut", H + B({0xB1, 0xFA, 0x01, 0x00}), ErrorKind::TruncatedDataLength, 19},
        MalformedCase{"short_data_length_missing", H + B({0xB1, 0xFB}), ErrorKind::TruncatedDataLength, 19},
        MalformedCase{"data_past_end", H + B({0xB1, 0xFA, 0x05, 0x00, 0x00, 0x00, 0x01, 0x02}),
                      ErrorKind::EmbeddedDataPastEnd, 19},
        MalformedCase{"data_length_at_limit", H + B({0xB1, 0xFA, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}),
                      ErrorKind::EmbeddedDataPastEnd, 19},
        MalformedCase{"short_data_past_end", H + B({0xB1, 0xFB, 0x03, 0x01}), ErrorKind::EmbeddedDataPastEnd, 19},
        MalformedCase{"no_header_after_enter", kEnterXl + B({0x41}), ErrorKind::MissingStreamHeader, 26},
        MalformedCase{"exit_right_after_enter", kEnterXl + kExit, ErrorKind::MissingStreamHeader, 26},
        MalformedCase{"enter_at_end_of_file", kEnterXl, ErrorKind::MissingStreamHeader, 26},
        MalformedCase{"header_without_line_feed", kEnterXl + ") HP-PCL XL;2;1", ErrorKind::MissingStreamHeader, 26},
        MalformedCase{"header_without_space", kEnterXl + ")HP-PCL XL;2;1\n", ErrorKind::MissingStreamHeader, 26},
        MalformedCase{"ascii_binding", kEnterXl + "' HP-PCL XL;2;1\n", ErrorKind::UnsupportedBinding, 26},
        MalformedCase{"pjl_line_without_line_feed", kExit + "@PJL EOJ", ErrorKind::UnterminatedPjlLine, 9},
        MalformedCase{"text_outside_pjl", kExit + "PCL", ErrorKind::UnexpectedByte, 9},
        MalformedCase{"cut_exit_sequence", std::string("\x1b%-123"), ErrorKind::UnexpectedByte, 0}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.label); });

TEST(PxlMalformedStream, KeepsWhatCameBeforeTheFault) {
    pxl::SpoolFile file = pxl::ReadSpool(kEnterXl + H + B({0x41, 0x43, 0xFF, 0x44}));
    ASSERT_TRUE(file.error.has_value());
    // The ENTER line takes 26 bytes, the header 18, and the two good operators one each, so the
    // bad tag is at 46. The operator after it is not read, and the stream's end is set to the
    // offset of the fault.
    EXPECT_EQ(file.error->offset, 26u + 18u + 2u);
    ASSERT_EQ(file.streams.size(), 1u);
    EXPECT_EQ(file.streams[0].operators.size(), 2u);
    EXPECT_EQ(file.streams[0].end, 26u + 18u + 2u);
    EXPECT_EQ(file.PjlLines(), (std::vector<std::string>{"@PJL ENTER LANGUAGE=PCLXL"}));
}

// A job with every element family, cut at each length and with single bytes replaced: the reader
// must stop with an offset inside the input, never read past it.
std::string RichJob() {
    // The job has to stay well formed, because the cut test first asserts that it reads without a
    // fault. The two arrays, one with a ubyte length and one with a uint16 length, both belong to
    // the operator A8. The four data bytes 1B 25 FA F8 look like the start of an exit sequence and
    // two tags, so a reader that loses count of the data goes astray there.
    return kExit + "@PJL JOB\n" + kEnterXl + pxltest::kHeaderLine + pxltest::SessionStart600() +
           B({0xC0, 0x05, 0xF8, 0x26, 0xD1, 0x6F, 0x08, 0xEA, 0x0A, 0xF8, 0x2F, 0x43,  //
              0xCB, 0xC0, 0x02, 0x01, 0x00, 0x02, 0x00, 0xF8, 0xAF,                    //
              0xC9, 0xC1, 0x01, 0x00, 0x41, 0x00, 0xF8, 0xAB, 0xA8,                    //
              0xE3, 0xFF, 0xFF, 0x02, 0x00, 0x70, 0x11, 0x03, 0x00, 0xF8, 0x42, 0xA1,  //
              0xC5, 0x00, 0x00, 0xC0, 0x3F, 0xF9, 0x26, 0x01, 0x61,                    //
              0xB1, 0xFA, 0x04, 0x00, 0x00, 0x00, 0x1B, 0x25, 0xFA, 0xF8,              //
              0x53, 0xFB, 0x01, 0x00, 0xC1, 0x01, 0x00, 0xF8, 0x31, 0x44, 0x42}) +
           kExit + "@PJL EOJ\n" + kExit;
}

TEST(PxlMalformedStream, EveryCutOfAJobStopsInsideTheInput) {
    const std::string job = RichJob();
    // Shows that the whole job is accepted, so any fault found in the loop comes from the cut.
    ASSERT_TRUE(pxl::ReadSpool(job).Ok());
    // Begins with the empty input and ends one byte short of the full job.
    for (std::size_t length = 0; length < job.size(); ++length) {
        std::vector<std::uint8_t> bytes = pxltest::ExactBytes(job.substr(0, length));
        pxl::SpoolFile file = pxl::ReadSpool(bytes);
        // A cut does not have to cause a fault: one that falls between complete PJL lines can
        // leave valid input. Only the bounds are checked here, not the kind of error.
        if (file.error) {
            // The offset may equal the length, since a fault can lie at the very end. A job cut
            // right after the ENTER line, for instance, lacks its header at that point.
            EXPECT_LE(file.error->offset, length) << "cut at " << length;
        }
        for (const pxl::XlStream& stream : file.streams) EXPECT_LE(stream.end, length) << "cut at " << length;
    }
}

TEST(PxlMalformedStream, EveryReplacedByteStopsInsideTheInput) {
    const std::string job = RichJob();
    // These values change how the bytes around them are read: whitespace, escape, an operator,
    // value and array tags, both attribute id tags, both data tags and an unknown tag. Inside a
    // length field, the large ones make it claim far more bytes than the job has.
    const unsigned replacements[] = {0x00, 0x1B, 0x41, 0xC1, 0xC8, 0xCA, 0xE5, 0xF8, 0xF9, 0xFA, 0xFB, 0xFF};
    for (std::size_t at = 0; at < job.size(); ++at) {
        for (unsigned replacement : replacements) {
            // A fresh copy for each round, so that exactly one position is overwritten at a time.
            // Where the replacement equals the original byte, the job stays valid and no error is
            // expected.
            std::string changed = job;
            changed[at] = static_cast<char>(replacement);
            std::vector<std::uint8_t> bytes = pxltest::ExactBytes(changed);
            pxl::SpoolFile file = pxl::ReadSpool(bytes);
            if (file.error) {
                // Stricter than for the cuts: the job keeps its full size, so a fault must name a
                // byte that exists.
                EXPECT_LT(file.error->offset, bytes.size()) << "byte " << at << " = " << replacement;
            }
        }
    }
}

}  // namespace
