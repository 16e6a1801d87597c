// The ON/OFF pairs of whole bytes and of single flag bits.
#include <gtest/gtest.h>

#include <string>

#include "codec_test_support.h"
#include "settings/codec/option_keyword_switch_pairs.h"
#include "settings/devmode/private_devmode.h"

namespace {

using codec_test::BytesOf;
using codec_test::KeywordBuffer;

using TextSide = void (*)(char*, const PrivateDevmode*);
using ValueSide = void (*)(const char*, PrivateDevmode*);

// Each row joins a getter and a setter to the byte they share and, for flags, to the bit within
// it. The parameterized tests run every row through both directions on the fixture's own record. A
// separate loop then takes the flag rows alone and checks that setting and clearing one bit keeps
// the other seven. The last test covers null arguments for one whole-byte pair and one flag pair.
struct SwitchCase {
    const char* feature;
    TextSide get;
    ValueSide set;
    std::size_t offset;
    unsigned char bit;  // 0: the whole byte
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.feature; }

// Bytes 6150 and 6116 are each shared by four rows with the masks 0x01, 0x02, 0x04 and 0x08, so a
// wrong mask there would change another feature's setting.
const SwitchCase kSwitchCases[] = {
    {"JobBookletCover", GetJobBookletCoverKeyword, SetJobBookletCoverFromKeyword, 6149, 0},
    {"JobBookletFFrontCover", GetJobBookletFFrontCoverKeyword, SetJobBookletFFrontCoverFromKeyword, 6150, 0x01},
    {"JobBookletBFrontCover", GetJobBookletBFrontCoverKeyword, SetJobBookletBFrontCoverFromKeyword, 6150, 0x04},
    {"JobBookletFBackCover", GetJobBookletFBackCoverKeyword, SetJobBookletFBackCoverFromKeyword, 6150, 0x02},
    {"JobBookletBBackCover", GetJobBookletBBackCoverKeyword, SetJobBookletBBackCoverFromKeyword, 6150, 0x08},
    {"MaintainOriginalBookletSize", GetMaintainOriginalBookletSizeKeyword, SetMaintainOriginalBookletSizeFromKeyword,
     5981, 0},
    {"JobPrintFoldmark", GetJobPrintFoldmarkKeyword, SetJobPrintFoldmarkFromKeyword, 6160, 0},
    {"FrontCoverDifferent", GetFrontCoverDifferentKeyword, SetFrontCoverDifferentFromKeyword, 6116, 0x01},
    {"FirstPageDifferent", GetFirstPageDifferentKeyword, SetFirstPageDifferentFromKeyword, 6116, 0x04},
    {"LastPageDifferent", GetLastPageDifferentKeyword, SetLastPageDifferentFromKeyword, 6116, 0x08},
    {"BackCoverDifferent", GetBackCoverDifferentKeyword, SetBackCoverDifferentFromKeyword, 6116, 0x02},
    {"JobSharpenOutput", GetJobSharpenOutputKeyword, SetJobSharpenOutputFromKeyword, 6491, 0},
    {"JobUsePrinterMargins", GetJobUsePrinterMarginsKeyword, SetJobUsePrinterMarginsFromKeyword, 2452, 0},
    {"JobContinuousImage", GetJobContinuousImageKeyword, SetJobContinuousImageFromKeyword, 6503, 0},
};

// GoogleTest builds a new fixture object for each test, so the record starts zeroed for every row.
class SwitchPair : public ::testing::TestWithParam<SwitchCase> {
protected:
    PrivateDevmode record{};
    // Returns a reference into the record, so the tests can both assign the byte and read what a
    // setter left there.
    unsigned char& Byte() { return BytesOf(record)[GetParam().offset]; }
    // Takes a fresh buffer on each call, so an "ON" from an earlier call cannot pass for a new
    // result.
    std::string Text()
    {
        KeywordBuffer buffer;
        GetParam().get(buffer.text, &record);
        return buffer.str();
    }
};

TEST_P(SwitchPair, TextSideWritesOnForAnySetValueOrBit)
{
    const SwitchCase& c = GetParam();
    if (c.bit == 0) {
        for (unsigned char stored : {1, 2, 255}) {
            Byte() = stored;
            EXPECT_EQ(Text(), "ON") << int{stored};
        }
        Byte() = 0;
        EXPECT_EQ(Text(), "OFF");
    } else {
        Byte() = c.bit;
        EXPECT_EQ(Text(), "ON");
        // The operator ~ yields an int, so the cast cuts it back to a byte: for 0x04 this stores
        // 0xFB.
        Byte() = static_cast<unsigned char>(~c.bit);  // every other bit set
        EXPECT_EQ(Text(), "OFF");
    }
}

TEST_P(SwitchPair, ValueSideSetsOnInAnyCaseAndClearsForAnyOtherText)
{
    const SwitchCase& c = GetParam();
    // A whole-byte setter must store exactly 1, although the getter accepts any non-zero value. A
    // flag setter adds just its mask to the zeroed byte.
    const unsigned char on = c.bit == 0 ? 1 : c.bit;
    for (const char* keyword : {"ON", "on", "oN"}) {
        Byte() = 0;
        c.set(keyword, &record);
        EXPECT_EQ(Byte(), on) << keyword;
    }
    // "ON " and "1" count as off: the whole text must match, and numbers have no meaning here.
    for (const char* keyword : {"OFF", "", "YES", "ON ", "1"}) {
        Byte() = on;
        c.set(keyword, &record);
        EXPECT_EQ(Byte(), 0) << '"' << keyword << '"';
    }
}

// The feature becomes the test name, so it must be unique in the table and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, SwitchPair, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.feature); });

TEST(SwitchPairRules, BitPairsLeaveTheOtherBitsOfTheirByte)
{
    for (const SwitchCase& c : kSwitchCases) {
        if (c.bit == 0) {
            continue;
        }
        // All rows run inside one test here, so the trace is what names the failing feature.
        SCOPED_TRACE(c.feature);
        PrivateDevmode record{};
        unsigned char& flags = BytesOf(record)[c.offset];
        // For 0x04 the byte goes from 0xFB to 0xFF with "ON" and back to 0xFB with "OFF". A setter
        // that assigned the whole byte would fail at the first step.
        flags = static_cast<unsigned char>(~c.bit);
        c.set("ON", &record);
        EXPECT_EQ(flags, 0xFF);
        c.set("OFF", &record);
        EXPECT_EQ(flags, static_cast<unsigned char>(~c.bit));
    }
}

TEST(SwitchPairRules, WithoutRecordOrKeywordNothingChanges)
{
    KeywordBuffer buffer;
    GetJobSharpenOutputKeyword(buffer.text, nullptr);
    GetFirstPageDifferentKeyword(buffer.text, nullptr);
    EXPECT_EQ(buffer.str(), "untouched");

    SetJobSharpenOutputFromKeyword("ON", nullptr);
    PrivateDevmode record{};
    // Both settings start as on, since a null keyword handled like any other text would switch
    // them off. 0x04 is the mask of FirstPageDifferent.
    record.JobSharpenOutput = 1;
    record.ExtraPaperFlags = 0x04;
    SetJobSharpenOutputFromKeyword(nullptr, &record);
    SetFirstPageDifferentFromKeyword(nullptr, &record);
    EXPECT_EQ(record.JobSharpenOutput, 1);
    EXPECT_EQ(record.ExtraPaperFlags, 0x04);
}

}  // namespace
