// The keyword-list pairs: each value's keyword and back, the text for other values, the compare
// rule and what an unknown keyword does.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "codec_test_support.h"
#include "settings/codec/option_keyword_choice_pairs.h"
#include "settings/codec/option_keyword_colour_pairs.h"
#include "settings/codec/option_keyword_resolution_pair.h"
#include "settings/devmode/private_devmode.h"

namespace {

using codec_test::Get;
using codec_test::KeywordBuffer;
using codec_test::Put;

using TextSide = void (*)(char*, const PrivateDevmode*);
using ValueSide = void (*)(const char*, PrivateDevmode*);

// Checks the setting pairs that map a small number in the private DEVMODE to a keyword and back.
// One table row describes each pair, and the ChoicePair tests run every row through the text side,
// the value side, the compare rule and unknown keywords. They reach the field by byte offset and
// width rather than by member name, so a shifted record layout fails as well. Pairs with rules
// that the table cannot express have their own tests under ChoicePairRules.
struct ChoiceCase {
    const char* feature;
    TextSide get;
    ValueSide set;
    std::size_t offset;
    std::size_t width;
    std::vector<std::pair<int, const char*>> keywords;  // as the text side writes them
    int outside;                                        // a value not in the list
    const char* fallback;                               // its text
    bool anyCase;
};

// GoogleTest finds this overload by argument type and prints the feature name for a failing row
// instead of a dump of its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.feature; }

// Shared by the rows for images, graphics and text, which differ only in their functions and
// offset.
const std::vector<std::pair<int, const char*>> kCcRgbKeywords = {
    {0, "USEPRINTER"}, {1, "sRGB_DISPLAY"}, {2, "sRGB_VIVID"}, {3, "VIVID"}, {4, "OFF"}, {5, "DISPLAY_TRUE_BLACK"}};

// For example, the JobNUpBorders row says that the byte at 6114 reads as "None" for 0 and "Solid"
// for 1, that any value outside the list, tried here with 2, reads as "Solid", and that keywords
// must match in case. The outside value must fit the field width and be absent from the list.
// Functions that take a third argument are wrapped in lambdas that pass null for the public
// DEVMODE or the model, so these rows test the plain keyword list.
const ChoiceCase kChoiceCases[] = {
    {"GPDTonerDarkness", GetGPDTonerDarknessKeyword, SetGPDTonerDarknessFromKeyword, 5977, 1,
     {{0, "AUTO"}, {1, "VALUE"}}, 2, "AUTO", false},
    {"JobPQPresets", GetJobPQPresetsKeyword, SetJobPQPresetsFromKeyword, 5978, 1,
     {{0, "PQLEVEL2"}, {1, "PQLEVEL1"}, {2, "PQLEVEL3"}, {3, "PQCUSTOM"}}, 7, "PQCUSTOM", false},
    {"JobNUpBorders", GetJobNUpBordersKeyword, SetJobNUpBordersFromKeyword, 6114, 1, {{0, "None"}, {1, "Solid"}}, 2,
     "Solid", false},
    {"JobColorCorrection", GetJobColorCorrectionKeyword, SetJobColorCorrectionFromKeyword, 5822, 1,
     {{0, "USEPRINTER"}, {1, "OFF"}, {2, "AUTO"}, {3, "MANUAL"}}, 4, "USEPRINTER", true},
    {"JobCcRgbImages", GetJobCcRgbImagesKeyword, SetJobCcRgbImagesFromKeyword, 5823, 1, kCcRgbKeywords, 6,
     "USEPRINTER", true},
    {"JobCcRgbGraphics", GetJobCcRgbGraphicsKeyword, SetJobCcRgbGraphicsFromKeyword, 5824, 1, kCcRgbKeywords, 6,
     "USEPRINTER", true},
    {"JobCcRgbText", GetJobCcRgbTextKeyword, SetJobCcRgbTextFromKeyword, 5825, 1, kCcRgbKeywords, 6, "USEPRINTER",
     true},
    {"JobCcCmykImgGphTxt", GetJobCcCmykImgGphTxtKeyword, SetJobCcCmykImgGphTxtFromKeyword, 5826, 1,
     {{0, "USEPRINTER"}, {1, "US_CMYK"}, {2, "EURO_CMYK"}, {3, "VIVID_CMYK"}, {4, "OFF"}}, 5, "USEPRINTER", true},
    {"JobColorBalance", GetJobColorBalanceKeyword, SetJobColorBalanceFromKeyword, 5829, 1,
     {{0, "USEPRINTER"}, {1, "MANUAL"}}, 2, "USEPRINTER", true},
    {"JobRGBCorrection", GetJobRGBCorrectionKeyword, SetJobRGBCorrectionFromKeyword, 5976, 1,
     {{0, "USEPRINTER"}, {1, "MANUAL"}}, 2, "USEPRINTER", true},
    {"JobGreyCorrection", GetJobGreyCorrectionKeyword, SetJobGreyCorrectionFromKeyword, 5840, 1,
     {{0, "USEPRINTER"}, {1, "OFF"}, {2, "MANUAL"}}, 3, "USEPRINTER", true},
    {"JobHolePunch", GetJobHolePunchKeyword, SetJobHolePunchFromKeyword, 6162, 1,
     {{0, "LEFTEDGE"}, {1, "RIGHTEDGE"}, {2, "TOPEDGE"}, {3, "BOTTOMEDGE"}}, 4, "LEFTEDGE", true},
    {"NumberOfHolePunch", GetNumberOfHolePunchKeyword, SetNumberOfHolePunchFromKeyword, 6163, 1,
     {{0, "USEPRINTER"}, {1, "4"}, {2, "3"}, {3, "2"}, {4, "NONE"}}, 5, "USEPRINTER", true},
    {"JobFinisherFold", GetJobFinisherFoldKeyword, SetJobFinisherFoldFromKeyword, 6164, 1,
     {{0, "Off"}, {1, "FOLD"}, {2, "FOLDANDSTAPLE"}, {3, "FOLDINDIVIDUALPAGES"}, {4, "TRIFOLD"}}, 5, "Off", false},
    // JobPSInApplication reads every keyword but "ON" as 1: its own test below.
    {"JobMetafileSpooling", GetJobMetafileSpoolingKeyword, SetJobMetafileSpoolingFromKeyword, 6488, 1,
     {{0, "AUTO"}, {1, "OFF"}, {2, "ON"}}, 3, "AUTO", true},
    {"JobPrintQualityPresets", GetJobPrintQualityPresetsKeyword, SetJobPrintQualityPresetsFromKeyword, 6489, 1,
     {{0, "AUTO"}, {1, "DRAFT"}, {2, "NORMAL"}, {3, "BEST"}}, 4, "AUTO", false},
    {"PrintQuality", GetPrintQualityKeyword, SetPrintQualityFromKeyword, 6490, 1,
     {{0, "AUTO_QUALITY"}, {1, "DRAFT_QUALITY"}, {2, "NORMAL_QUALITY"}, {3, "BEST_QUALITY"}}, 4, "AUTO_QUALITY",
     false},
    {"JobColorPreference", GetJobColorPreferenceKeyword,
     [](const char* k, PrivateDevmode* r) { SetJobColorPreferenceFromKeyword(k, nullptr, r); }, 6492, 1,
     {{0, "AUTO"}, {1, "NATURAL"}, {2, "VIVID"}}, 3, "AUTO", false},
    {"JobAdvancedColorOptions", GetJobAdvancedColorOptionsKeyword,
     [](const char* k, PrivateDevmode* r) { SetJobAdvancedColorOptionsFromKeyword(k, nullptr, r); }, 6493, 1,
     {{0, "AUTO"}, {1, "ICC_TEST"}}, 2, "AUTO", false},
    {"JobColorOutput", GetJobColorOutputKeyword, SetJobColorOutputFromKeyword, 6494, 1,
     {{0, "COLOR"}, {1, "BLACKANDWHITE"}}, 2, "COLOR", false},
    {"JobBlackInkToUse", GetJobBlackInkToUseKeyword, SetJobBlackInkToUseFromKeyword, 6495, 1,
     {{0, "AUTO"}, {1, "BLACKANDCOLOR"}, {2, "BLACKONLY"}}, 3, "AUTO", false},
    {"JobColorInkToUse", GetJobColorInkToUseKeyword, SetJobColorInkToUseFromKeyword, 6496, 1,
     {{0, "AUTO"}, {1, "COLORANDBLACK"}, {2, "COLORONLY"}}, 3, "AUTO", false},
    {"JobDryTimeDelay", GetJobDryTimeDelayKeyword, SetJobDryTimeDelayFromKeyword, 6497, 1,
     {{0, "USEPRINTER"}, {1, "NORMAL"}, {2, "MEDIUM"}, {3, "EXTENDED"}}, 4, "USEPRINTER", false},
    {"JobPaperSizeSubstitutionPolicy", GetJobPaperSizeSubstitutionPolicyKeyword,
     SetJobPaperSizeSubstitutionPolicyFromKeyword, 1912, 1,
     {{0, "ERROR"},
      {1, "DEFAULT"},
      {2, "PROMPT"},
      {3, "FITNEAREST"},
      {4, "FITNEXTLARGER"},
      {5, "NEAREST"},
      {6, "NEXTLARGER"},
      {7, "PAPERTRAY"}},
     9, "ERROR", false},
    {"PageScaling", GetPageScalingKeyword, SetPageScalingFromKeyword, 6586, 1,
     {{0, "FITTOPAPER"}, {1, "CUSTOM"}, {2, "ACTUALSIZE"}}, 3, "ACTUALSIZE", false},
    {"JobBindAllDocumentsBindingEdge", GetJobBindAllDocumentsBindingEdgeKeyword,
     SetJobBindAllDocumentsBindingEdgeFromKeyword, 6590, 1, {{0, "Left"}, {1, "Right"}}, 9, "Left", true},
    // 32 bits wide: 0x101 would read as 1 ("Qnd600dpi") if only its low byte were looked at.
    {"JobEnhancedPageResolution",
     [](char* b, const PrivateDevmode* r) { GetJobEnhancedPageResolutionKeyword(b, r, nullptr); },
     [](const char* k, PrivateDevmode* r) { SetJobEnhancedPageResolutionFromKeyword(k, r, nullptr); }, 6596, 4,
     {{0, "Qnd300dpi"}, {1, "Qnd600dpi"}, {2, "Qnd1200dpi"}, {3, "Qnd1200IQ"}, {4, "Qnd2400IQ"}, {5, "Qnd4800CQ"}},
     0x101, "Qnd300dpi", false},
    {"JobExpressMode", GetJobExpressModeKeyword, SetJobExpressModeFromKeyword, 6600, 1,
     {{0, "USEPRINTER"}, {1, "OFF"}, {2, "ON"}}, 3, "USEPRINTER", true},
    {"JobImageCompressionMethods", GetJobImageCompressionMethodsKeyword, SetJobImageCompressionMethodsFromKeyword,
     9607, 1, {{0, "LZW"}, {1, "NONE"}, {2, "JPEG"}}, 3, "LZW", true},
};

// Turns "Off" into "oFF" and "sRGB_VIVID" into "Srgb_vivid"; digits and underscores stay, so "4"
// comes back unchanged.
std::string SwapCase(const char* text)
{
    std::string swapped = text;
    for (char& c : swapped) {
        // The character functions are undefined for negative values, which a plain char may hold.
        const auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
    }
    return swapped;
}

// GoogleTest builds a new fixture for each test and row, so the record starts zeroed every time.
// Within one test it is shared by all keywords of the row, which is why the loops set the field
// again before each call.
class ChoicePair : public ::testing::TestWithParam<ChoiceCase> {
protected:
    PrivateDevmode record{};
    unsigned long long Field() { return Get(record, GetParam().offset, GetParam().width); }
    void SetField(long long value) { Put(record, GetParam().offset, GetParam().width, value); }
};

TEST_P(ChoicePair, TextSideWritesTheKeywordOfEachValueAndTheFallbackForOthers)
{
    const ChoiceCase& c = GetParam();
    for (const auto& [value, keyword] : c.keywords) {
        SetField(value);
        // Each value gets a new buffer, which starts with the text "untouched", so a text side
        // that writes nothing cannot pass on the keyword of the previous value.
        KeywordBuffer buffer;
        c.get(buffer.text, &record);
        EXPECT_EQ(buffer.str(), keyword) << value;
    }
    // The fallback need not be the keyword of 0: an unlisted PageScaling of 3 reads as
    // "ACTUALSIZE", which is the keyword of 2.
    SetField(c.outside);
    KeywordBuffer buffer;
    c.get(buffer.text, &record);
    EXPECT_EQ(buffer.str(), c.fallback);
}

TEST_P(ChoicePair, ValueSideReadsEachKeyword)
{
    const ChoiceCase& c = GetParam();
    for (const auto& [value, keyword] : c.keywords) {
        // Starting from an unlisted value proves that the setter wrote the field. From a zeroed
        // record, a keyword for 0 would pass even if nothing were stored.
        SetField(c.outside);
        c.set(keyword, &record);
        EXPECT_EQ(Field(), static_cast<unsigned long long>(value)) << keyword;
    }
}

// Feeds each keyword with its case swapped. A pair that ignores case must still store the value,
// while an exact pair must treat the text as unknown and keep what was there.
TEST_P(ChoicePair, CompareRuleDecidesWhetherCaseCounts)
{
    const ChoiceCase& c = GetParam();
    for (const auto& [value, keyword] : c.keywords) {
        const std::string other = SwapCase(keyword);
        // Such a keyword, like "4" of NumberOfHolePunch, would match under either rule and tell
        // nothing.
        if (other == keyword) {
            continue;  // no letters
        }
        // Another listed value, which every pair keeps for a keyword it does not know.
        const int before = c.keywords.size() > 1 ? c.keywords[value == c.keywords[0].first ? 1 : 0].first : c.outside;
        SetField(before);
        c.set(other.c_str(), &record);
        // For JobHolePunch, "leftedge" starts from 1 and must store 0. For JobFinisherFold, "oFF"
        // also starts from 1 but must leave 1, because that pair compares exactly.
        EXPECT_EQ(Field(), static_cast<unsigned long long>(c.anyCase ? value : before)) << other;
    }
}

// Starts from a listed value because some pairs correct an unlisted one when the keyword is
// unknown, as the toner darkness test below shows.
TEST_P(ChoicePair, UnknownKeywordLeavesAListedValue)
{
    const ChoiceCase& c = GetParam();
    const int listed = c.keywords.back().first;
    // The two padded forms show that spaces are not trimmed: JobMetafileSpooling starts from 2,
    // and a trimmed " AUTO" would store 0.
    for (const char* unknown : {"NO_SUCH_OPTION", "", " AUTO", "AUTO "}) {
        SetField(listed);
        c.set(unknown, &record);
        EXPECT_EQ(Field(), static_cast<unsigned long long>(listed)) << '"' << unknown << '"';
    }
}

// The generator names each instance after its feature, as in
// Pairs/ChoicePair.ValueSideReadsEachKeyword/JobHolePunch. GoogleTest needs these names to be
// unique and made of letters and digits, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Pairs, ChoicePair, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.feature); });

// An unknown keyword is not a plain no-op here: a stored 0 or 1 survives, but anything else is
// reset to 0.
TEST(ChoicePairRules, TonerDarknessModeUnknownKeywordKeepsOnly0And1)
{
    PrivateDevmode record{};
    // The pairs are the byte before the call and the byte expected after it, so 200 must become 0.
    for (const auto& [stored, expected] : {std::pair{0, 0}, {1, 1}, {2, 0}, {200, 0}}) {
        record.TonerDarknessMode = static_cast<BYTE>(stored);
        SetGPDTonerDarknessFromKeyword("MANUAL", &record);
        EXPECT_EQ(record.TonerDarknessMode, expected) << stored;
    }
    record.TonerDarknessMode = 1;
    // The lower-case text counts as unknown, so the 1 stays; a match would have stored 0.
    SetGPDTonerDarknessFromKeyword("auto", &record);  // exact
    EXPECT_EQ(record.TonerDarknessMode, 1);
}

// The numbers run against intuition: 0 means "ON", and every other byte reads as "OFF". The value
// side has no unknown keywords, since whatever is not "ON" stores 1, which is why this pair is not
// in the table above.
TEST(ChoicePairRules, PostScriptInApplicationOnIsZeroAndAnythingElseOne)
{
    PrivateDevmode record{};
    // 1 is the default.
    for (const auto& [value, keyword] : {std::pair{0, "ON"}, {1, "OFF"}, {2, "OFF"}, {255, "OFF"}}) {
        record.JobPSInApplication = static_cast<BYTE>(value);
        KeywordBuffer buffer;
        GetJobPSInApplicationKeyword(buffer.text, &record);
        EXPECT_EQ(buffer.str(), keyword) << value;
    }
    for (const char* on : {"ON", "on"}) {
        // Starts from the opposite value, so that the 0 must come from the call.
        record.JobPSInApplication = 1;
        SetJobPSInApplicationFromKeyword(on, &record);
        EXPECT_EQ(record.JobPSInApplication, 0) << on;
    }
    // Even an empty keyword stores 1, where the pairs in the table would keep the old value.
    for (const char* other : {"OFF", "", "YES"}) {
        record.JobPSInApplication = 0;
        SetJobPSInApplicationFromKeyword(other, &record);
        EXPECT_EQ(record.JobPSInApplication, 1) << '"' << other << '"';
    }
}

// The value side accepts more keywords than the text side writes: "Shadow" is stored as 1, and 1
// reads back as "Solid", so the original keyword does not survive a round trip.
TEST(ChoicePairRules, NUpBordersReadsShadowKindsAsSolid)
{
    PrivateDevmode record{};
    for (const char* keyword : {"Shadow", "SolidShadow"}) {
        record.JobNUpBorders = 0;
        SetJobNUpBordersFromKeyword(keyword, &record);
        EXPECT_EQ(record.JobNUpBorders, 1) << keyword;
    }
    record.JobNUpBorders = 0;
    // In the wrong case the extra keyword is unknown, and the 0 stays.
    SetJobNUpBordersFromKeyword("shadow", &record);  // exact
    EXPECT_EQ(record.JobNUpBorders, 0);
}

// One keyword stands for three bytes, but the table row watches only the images byte at 5826, so
// the other two are checked here.
TEST(ChoicePairRules, CmykKeywordSetsAllThreeBytesAndTextSideReadsImagesOnly)
{
    PrivateDevmode record{};
    // Three different start values, none of them 3, so each byte shows on its own whether it was
    // written.
    record.JobCcCmykImages = 0;
    record.JobCcCmykGraphics = 1;
    record.JobCcCmykText = 2;
    // A second keyword for 3, in lower case; the text side writes "VIVID_CMYK" for that value.
    SetJobCcCmykImgGphTxtFromKeyword("vivid", &record);
    EXPECT_EQ(record.JobCcCmykImages, 3);
    EXPECT_EQ(record.JobCcCmykGraphics, 3);
    EXPECT_EQ(record.JobCcCmykText, 3);

    SetJobCcCmykImgGphTxtFromKeyword("NO_SUCH_OPTION", &record);
    EXPECT_EQ(record.JobCcCmykGraphics, 3);

    // If graphics or text were consulted, their unlisted 9 would lead to "USEPRINTER" instead of
    // the "OFF" that 4 stands for.
    record.JobCcCmykImages = 4;
    record.JobCcCmykGraphics = 9;
    record.JobCcCmykText = 9;
    KeywordBuffer buffer;
    GetJobCcCmykImgGphTxtKeyword(buffer.text, &record);
    EXPECT_EQ(buffer.str(), "OFF");
}

TEST(ChoicePairRules, WithoutRecordOrKeywordNothingChanges)
{
    KeywordBuffer buffer;
    GetJobPQPresetsKeyword(buffer.text, nullptr);
    GetJobColorPreferenceKeyword(buffer.text, nullptr);
    GetJobEnhancedPageResolutionKeyword(buffer.text, nullptr, nullptr);
    // This is the text a KeywordBuffer starts with, so none of the three calls wrote to it.
    EXPECT_EQ(buffer.str(), "untouched");

    // Nothing can be compared afterwards; the call only has to return without touching the null
    // record.
    SetJobPQPresetsFromKeyword("PQLEVEL1", nullptr);
    PrivateDevmode record{};
    record.JobPQPresets = 2;
    // 0 is the telling start value, because a null keyword must be ignored while an empty one
    // stores 1.
    record.JobPSInApplication = 0;
    SetJobPQPresetsFromKeyword(nullptr, &record);
    SetJobPSInApplicationFromKeyword(nullptr, &record);  // would otherwise set 1
    EXPECT_EQ(record.JobPQPresets, 2);
    EXPECT_EQ(record.JobPSInApplication, 0);
}

}  // namespace
