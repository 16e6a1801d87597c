// The number pairs: decimal text for valid values and the fallback text for others; the leading
// number of a keyword read modulo 256, as a signed byte for the signed fields, and checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec_test_support.h"
#include "settings/codec/option_keyword_number_pairs.h"
#include "settings/devmode/private_devmode.h"
#include "support/case_names.h"

namespace {

using codec_test::BytesOf;
using codec_test::KeywordBuffer;

using TextSide = void (*)(char*, const PrivateDevmode*);
using ValueSide = void (*)(const char*, PrivateDevmode*);

// Table rows drive the codec in both directions: one table stores a byte and compares the text a
// getter writes, the other passes a keyword to a setter and compares the byte it leaves. Both
// reach the field by its raw byte offset in a zeroed record, so a getter and setter that agree
// with each other but use the wrong byte still fail. PagesPerSheet has rows for the setter only.
// Two plain tests at the end cover what a table cannot: the length limit on the keyword, and null
// arguments.
struct TextCase {
    const char* feature;
    TextSide get;
    std::size_t offset;
    int stored;  // as a byte: negative values are stored in two's complement
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase. Feature and stored value together occur once in the table, which keeps the printed
// cases distinct; a new row should keep that so.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.feature << " " << c.stored; }

// The rows sit at and just beyond the limits, and the fallback differs by feature: 4 for the
// colour toner, 8 for the mono toner, 0 for the others. For the sheets per bundle a stored 0 is
// valid and gives "Max", while the invalid 4 gives "0", so the two texts must not be merged.
const TextCase kTextCases[] = {
    {"ColorTonerDarknessValue", GetColorTonerDarknessValueKeyword, 6498, 1, "1"},
    {"ColorTonerDarknessValue", GetColorTonerDarknessValueKeyword, 6498, 5, "5"},
    {"ColorTonerDarknessValue", GetColorTonerDarknessValueKeyword, 6498, 0, "4"},
    {"ColorTonerDarknessValue", GetColorTonerDarknessValueKeyword, 6498, 6, "4"},
    {"MonoTonerDarknessValue", GetMonoTonerDarknessValueKeyword, 6499, 10, "10"},
    {"MonoTonerDarknessValue", GetMonoTonerDarknessValueKeyword, 6499, 11, "8"},
    {"MonoTonerDarknessValue", GetMonoTonerDarknessValueKeyword, 6499, 0, "8"},
    {"JobCbRedCyn", GetJobCbRedCynKeyword, 5830, -3, "-3"},
    {"JobCbRedCyn", GetJobCbRedCynKeyword, 5830, -6, "0"},
    {"JobCbGrnMag", GetJobCbGrnMagKeyword, 5831, 5, "5"},
    {"JobCbGrnMag", GetJobCbGrnMagKeyword, 5831, 6, "0"},
    {"JobCbBluYel", GetJobCbBluYelKeyword, 5832, -5, "-5"},
    {"JobCbWhtBlk", GetJobCbWhtBlkKeyword, 5833, 2, "2"},
    {"JobCbWhtBlk", GetJobCbWhtBlkKeyword, 5833, 200, "0"},
    {"JobBindAllDocumentsSheetsPerBundle", GetJobBindAllDocumentsSheetsPerBundleKeyword, 6161, 0, "Max"},
    {"JobBindAllDocumentsSheetsPerBundle", GetJobBindAllDocumentsSheetsPerBundleKeyword, 6161, 8, "8"},
    {"JobBindAllDocumentsSheetsPerBundle", GetJobBindAllDocumentsSheetsPerBundleKeyword, 6161, 16, "16"},
    {"JobBindAllDocumentsSheetsPerBundle", GetJobBindAllDocumentsSheetsPerBundleKeyword, 6161, 4, "0"},
    {"JobRGBBrightness", GetJobRGBBrightnessKeyword, 5837, -6, "-6"},
    {"JobRGBBrightness", GetJobRGBBrightnessKeyword, 5837, 7, "0"},
    {"JobRGBContrast", GetJobRGBContrastKeyword, 5838, 5, "5"},
    {"JobRGBContrast", GetJobRGBContrastKeyword, 5838, 255, "0"},  // unsigned: 255, not -1
    {"JobRGBSaturation", GetJobRGBSaturationKeyword, 5839, 3, "3"},
    {"JobRGBSaturation", GetJobRGBSaturationKeyword, 5839, 6, "0"},
    {"JobGreyBrightness", GetJobGreyBrightnessKeyword, 6167, -1, "-1"},
    {"JobGreyBrightness", GetJobGreyBrightnessKeyword, 6167, -7, "0"},
    {"JobGreyContrast", GetJobGreyContrastKeyword, 6168, 0, "0"},
    {"JobGreyContrast", GetJobGreyContrastKeyword, 6168, 6, "0"},
};

class NumberText : public ::testing::TestWithParam<TextCase> {};

// Each row gets its own record and buffer, so no result depends on the order of the rows.
TEST_P(NumberText, WritesTheNumberOrTheFallback)
{
    const TextCase& c = GetParam();
    PrivateDevmode record{};
    // The cast keeps the low eight bits: -3 is stored as 253, which a signed field reads as -3
    // again. In the same way 200 in JobCbWhtBlk reads as -56 and falls back to "0".
    BytesOf(record)[c.offset] = static_cast<unsigned char>(c.stored);
    // The buffer starts out as "untouched", which no row expects, so a getter that writes nothing
    // fails.
    KeywordBuffer buffer;
    c.get(buffer.text, &record);
    EXPECT_EQ(buffer.str(), c.expected);
}

// Makes one test of each row, so a new row needs no further code. GoogleTest requires the
// generated names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Pairs, NumberText, ::testing::ValuesIn(kTextCases),
                                            testsupport::PrintedName());

struct ValueCase {
    const char* feature;
    ValueSide set;
    std::size_t offset;
    const char* keyword;
    int expected;  // the byte afterwards, read as the field's type
    // Must match the signedness of the field: the byte 0xFF compares as -1 when this is true and
    // as 255 when it is false.
    bool isSigned;
};

// The quotes make an empty keyword and leading blanks visible in the output.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.feature << " \"" << c.keyword << '"'; }

// The number is reduced before its range is checked, so large input can be valid: 261 - 256 = 5,
// -254 + 256 = 2, and 1000000003 gives 3 because 1000000000 is a multiple of 256. Leading blanks
// and a plus sign are accepted, and reading stops at the first other character, so "\t1x5" gives
// 1. In "- 3" no digit follows the sign directly, so it counts as 0 and falls back to 4. "Max" has
// no digits either, but there 0 is a valid value.
const ValueCase kValueCases[] = {
    {"ColorTonerDarknessValue", SetColorTonerDarknessValueFromKeyword, 6498, "3", 3, false},
    {"ColorTonerDarknessValue", SetColorTonerDarknessValueFromKeyword, 6498, "7", 4, false},
    {"ColorTonerDarknessValue", SetColorTonerDarknessValueFromKeyword, 6498, "abc", 4, false},
    {"ColorTonerDarknessValue", SetColorTonerDarknessValueFromKeyword, 6498, "261", 5, false},  // modulo 256
    {"ColorTonerDarknessValue", SetColorTonerDarknessValueFromKeyword, 6498, "", 4, false},
    {"ColorTonerDarknessValue", SetColorTonerDarknessValueFromKeyword, 6498, "  +2", 2, false},
    {"ColorTonerDarknessValue", SetColorTonerDarknessValueFromKeyword, 6498, "\t1x5", 1, false},
    {"ColorTonerDarknessValue", SetColorTonerDarknessValueFromKeyword, 6498, "-254", 2, false},  // -254 mod 256
    {"ColorTonerDarknessValue", SetColorTonerDarknessValueFromKeyword, 6498, "1000000003", 3, false},
    {"ColorTonerDarknessValue", SetColorTonerDarknessValueFromKeyword, 6498, "- 3", 4, false},
    {"MonoTonerDarknessValue", SetMonoTonerDarknessValueFromKeyword, 6499, "10", 10, false},
    {"MonoTonerDarknessValue", SetMonoTonerDarknessValueFromKeyword, 6499, "0", 8, false},
    {"MonoTonerDarknessValue", SetMonoTonerDarknessValueFromKeyword, 6499, "11", 8, false},
    {"JobCbRedCyn", SetJobCbRedCynFromKeyword, 5830, "-5", -5, true},
    {"JobCbRedCyn", SetJobCbRedCynFromKeyword, 5830, "-6", 0, true},
    {"JobCbRedCyn", SetJobCbRedCynFromKeyword, 5830, "255", -1, true},  // a signed byte
    {"JobCbGrnMag", SetJobCbGrnMagFromKeyword, 5831, "5", 5, true},
    {"JobCbGrnMag", SetJobCbGrnMagFromKeyword, 5831, "6", 0, true},
    {"JobCbBluYel", SetJobCbBluYelFromKeyword, 5832, "-1", -1, true},
    {"JobCbWhtBlk", SetJobCbWhtBlkFromKeyword, 5833, "x", 0, true},
    {"JobBindAllDocumentsSheetsPerBundle", SetJobBindAllDocumentsSheetsPerBundleFromKeyword, 6161, "Max", 0, false},
    {"JobBindAllDocumentsSheetsPerBundle", SetJobBindAllDocumentsSheetsPerBundleFromKeyword, 6161, "0", 0, false},
    {"JobBindAllDocumentsSheetsPerBundle", SetJobBindAllDocumentsSheetsPerBundleFromKeyword, 6161, "5", 5, false},
    {"JobBindAllDocumentsSheetsPerBundle", SetJobBindAllDocumentsSheetsPerBundleFromKeyword, 6161, "16", 16, false},
    {"JobBindAllDocumentsSheetsPerBundle", SetJobBindAllDocumentsSheetsPerBundleFromKeyword, 6161, "4", 0, false},
    {"JobRGBBrightness", SetJobRGBBrightnessFromKeyword, 5837, "-6", -6, true},
    {"JobRGBBrightness", SetJobRGBBrightnessFromKeyword, 5837, "7", 0, true},
    {"JobRGBContrast", SetJobRGBContrastFromKeyword, 5838, "5", 5, false},
    {"JobRGBContrast", SetJobRGBContrastFromKeyword, 5838, "-1", 0, false},  // 255 unsigned
    {"JobRGBSaturation", SetJobRGBSaturationFromKeyword, 5839, "6", 0, false},
    {"JobRGBSaturation", SetJobRGBSaturationFromKeyword, 5839, "2", 2, false},
    {"JobGreyBrightness", SetJobGreyBrightnessFromKeyword, 6167, "6", 6, true},
    {"JobGreyBrightness", SetJobGreyBrightnessFromKeyword, 6167, "-7", 0, true},
    {"JobGreyContrast", SetJobGreyContrastFromKeyword, 6168, "4", 4, false},
    {"JobGreyContrast", SetJobGreyContrastFromKeyword, 6168, "9", 0, false},
    {"PagesPerSheet", SetPagesPerSheetFromKeyword, 6487, "3", 3, false},
    {"PagesPerSheet", SetPagesPerSheetFromKeyword, 6487, "16", 16, false},
    {"PagesPerSheet", SetPagesPerSheetFromKeyword, 6487, "5", 1, false},
    {"PagesPerSheet", SetPagesPerSheetFromKeyword, 6487, "272", 16, false},  // 272 mod 256
    {"PagesPerSheet", SetPagesPerSheetFromKeyword, 6487, "abc", 1, false},
};

class NumberValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NumberValue, ReadsTheNumberOrFallsBack)
{
    const ValueCase& c = GetParam();
    PrivateDevmode record{};
    BytesOf(record)[c.offset] = 0x77;  // a value no case expects
    c.set(c.keyword, &record);
    const unsigned char stored = BytesOf(record)[c.offset];
    // Both branches widen to int before the comparison: a stored 0xFB becomes -5 for a signed
    // field and 251 for an unsigned one.
    EXPECT_EQ(c.isSigned ? static_cast<signed char>(stored) : stored, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Pairs, NumberValue, ::testing::ValuesIn(kValueCases),
                                             testsupport::PrintedName());

// Keywords are read from the codec's 260-byte buffers: digits beyond them are not read.
TEST(NumberValueRules, ReadsNoFurtherThanTheKeywordBuffer)
{
    PrivateDevmode record{};
    // With 259 zeros in front, the 3 is character 260, at index 259: the last one that is read.
    // The setter may not reserve that place for a terminator.
    std::string within(259, '0');
    within += "3";
    SetColorTonerDarknessValueFromKeyword(within.c_str(), &record);
    EXPECT_EQ(record.ColorTonerDarknessValue, 3);

    // One more zero moves the 3 to index 260, just past the limit, so only zeros are read.
    std::string beyond(260, '0');
    beyond += "3";
    // The record still holds 3 from the first call, so the 4 expected next proves that the
    // fallback was written and not that the field was left alone.
    SetColorTonerDarknessValueFromKeyword(beyond.c_str(), &record);
    EXPECT_EQ(record.ColorTonerDarknessValue, 4);  // read as 0: outside 1..5
}

TEST(NumberValueRules, WithoutRecordOrKeywordNothingChanges)
{
    // Both getters share one buffer, so a write by either of them shows in the single check.
    KeywordBuffer buffer;
    GetColorTonerDarknessValueKeyword(buffer.text, nullptr);
    GetJobBindAllDocumentsSheetsPerBundleKeyword(buffer.text, nullptr);
    EXPECT_EQ(buffer.str(), "untouched");

    // There is nothing to compare here: the call passes by returning without touching the null
    // record.
    SetColorTonerDarknessValueFromKeyword("3", nullptr);
    PrivateDevmode record{};
    // 9 and 7 differ from the fallbacks 4 and 1, so a null keyword handled like unreadable text
    // would change both fields and fail.
    record.ColorTonerDarknessValue = 9;
    record.PagesPerSheet = 7;
    SetColorTonerDarknessValueFromKeyword(nullptr, &record);
    SetPagesPerSheetFromKeyword(nullptr, &record);
    EXPECT_EQ(record.ColorTonerDarknessValue, 9);
    EXPECT_EQ(record.PagesPerSheet, 7);
}

}  // namespace
