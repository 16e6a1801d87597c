// Pairs that consult the printer model: a keyword the model's feature lacks is replaced by the
// feature's default option, for the enhanced resolution and the two public colour-matching fields.
#include <gtest/gtest.h>

#include <string>

#include "codec_test_support.h"
#include "settings/codec/option_keyword_colour_pairs.h"
#include "settings/codec/option_keyword_resolution_pair.h"
#include "settings/devmode/private_devmode.h"

namespace {

using codec_test::KeywordBuffer;
using codec_test::ModelSnapshot;

// Checks how setters and the resolution text side use the model's capabilities. If the model has
// the feature but not the keyword as an option, its default option takes the keyword's place; if
// the feature or the default is missing, or no model is given, the keyword stands. The tests build
// each case by filling the snapshot's features, options and defaults, and then read the resulting
// number or text.
constexpr const char* kResolution = "JobEnhancedPageResolution";

class ModelPairs : public ::testing::Test {
protected:
    ModelSnapshot snapshot;
    ModelSnapshot* model = &snapshot;
    PrivateDevmode record{};
    DEVMODEW publicDm{};

    // The parameter hides the member of the same name, so a test can pass null to see the text
    // without any model.
    std::string ResolutionText(GdlSnapshot* snapshot)
    {
        KeywordBuffer buffer;
        GetJobEnhancedPageResolutionKeyword(buffer.text, &record, snapshot);
        return buffer.str();
    }
};

TEST_F(ModelPairs, ResolutionKeywordTheModelLacksIsReplacedByItsDefault)
{
    model->features.insert(kResolution);
    model->defaultOptions[kResolution] = "Qnd600dpi";

    // The feature exists but lists no options, so "Qnd2400IQ" gives way to "Qnd600dpi", stored as
    // 1. The next call has no model and stores its own 4.
    SetJobEnhancedPageResolutionFromKeyword("Qnd2400IQ", &record, model);
    EXPECT_EQ(record.JobEnhancedPageResolution, 1u);
    SetJobEnhancedPageResolutionFromKeyword("Qnd2400IQ", &record, nullptr);
    EXPECT_EQ(record.JobEnhancedPageResolution, 4u);

    // The text side replaces as well: 5 stands for "Qnd4800CQ", which this model lacks.
    record.JobEnhancedPageResolution = 5;
    EXPECT_EQ(ResolutionText(model), "Qnd600dpi");
    EXPECT_EQ(ResolutionText(nullptr), "Qnd4800CQ");
}

TEST_F(ModelPairs, ResolutionKeywordIsKeptWhenTheModelHasItOrLacksTheFeature)
{
    model->defaultOptions[kResolution] = "Qnd600dpi";
    record.JobEnhancedPageResolution = 4;
    EXPECT_EQ(ResolutionText(model), "Qnd2400IQ");  // no such feature
    SetJobEnhancedPageResolutionFromKeyword("Qnd1200dpi", &record, model);
    EXPECT_EQ(record.JobEnhancedPageResolution, 2u);

    model->features.insert(kResolution);
    // Now the option is listed, so the default of "Qnd600dpi" must not be used.
    model->options.insert({kResolution, "Qnd1200dpi"});
    SetJobEnhancedPageResolutionFromKeyword("Qnd1200dpi", &record, model);
    EXPECT_EQ(record.JobEnhancedPageResolution, 2u);
    EXPECT_EQ(ResolutionText(model), "Qnd1200dpi");
}

TEST_F(ModelPairs, ResolutionKeywordOutsideTheListTakesTheModelDefault)
{
    model->features.insert(kResolution);
    model->defaultOptions[kResolution] = "Qnd1200IQ";
    record.JobEnhancedPageResolution = 0;
    // Without a model this unknown keyword would leave the 0; here the default "Qnd1200IQ" is
    // stored as 3.
    SetJobEnhancedPageResolutionFromKeyword("Qnd9600", &record, model);
    EXPECT_EQ(record.JobEnhancedPageResolution, 3u);
}

TEST_F(ModelPairs, WithoutAModelDefaultTheKeywordStands)
{
    model->features.insert(kResolution);  // lacks every option and has no default
    record.JobEnhancedPageResolution = 4;
    EXPECT_EQ(ResolutionText(model), "Qnd2400IQ");
    SetJobEnhancedPageResolutionFromKeyword("Qnd300dpi", &record, model);
    EXPECT_EQ(record.JobEnhancedPageResolution, 0u);

    // Starts from 0 so that the 3 of "ON" must come from the call.
    publicDm.dmICMMethod = 0;
    model->features.insert("JobColorMatching");
    SetJobColorMatchingFromKeyword("ON", &publicDm, model);
    EXPECT_EQ(publicDm.dmICMMethod, 3u);  // not the 1 of an empty keyword
}

// One keyword is given to both setters, and each field shows how its own setter reads it.
struct PublicCase {
    const char* keyword;
    DWORD method;  // dmICMMethod after SetJobColorMatchingFromKeyword, starting from 9
    DWORD intent;  // dmICMIntent after SetJobColorMatchingTypeFromKeyword, starting from 9
};

// The method setter knows "ON" and "SYSTEM" and stores 1 for any other text tried, even an empty
// one. The intent setter knows the three type names and otherwise keeps the 9. Both ignore case.
const PublicCase kPublicCases[] = {
    {"ON", 3, 9},           {"on", 3, 9},         {"SYSTEM", 2, 9},   {"System", 2, 9},
    {"Contrast", 1, 2},     {"CONTRAST", 1, 2},   {"Saturation", 1, 1}, {"saturation", 1, 1},
    {"Colorimetric", 1, 3}, {"colorimetric", 1, 3}, {"OFF", 1, 9},    {"", 1, 9},
};

TEST_F(ModelPairs, ColourMatchingFieldsOfThePublicDevmode)
{
    for (const PublicCase& c : kPublicCases) {
        publicDm.dmICMMethod = 9;
        publicDm.dmICMIntent = 9;
        SetJobColorMatchingFromKeyword(c.keyword, &publicDm, nullptr);
        SetJobColorMatchingTypeFromKeyword(c.keyword, &publicDm, nullptr);
        EXPECT_EQ(publicDm.dmICMMethod, c.method) << '"' << c.keyword << '"';
        EXPECT_EQ(publicDm.dmICMIntent, c.intent) << '"' << c.keyword << '"';
    }
    // These two calls only have to return without a public DEVMODE to write to.
    SetJobColorMatchingFromKeyword("ON", nullptr, nullptr);
    SetJobColorMatchingTypeFromKeyword("Contrast", nullptr, model);
    publicDm.dmICMMethod = 9;
    SetJobColorMatchingFromKeyword(nullptr, &publicDm, nullptr);
    EXPECT_EQ(publicDm.dmICMMethod, 9u);
}

// The matching feature lists "SYSTEM" alone, so "ON" becomes "SYSTEM" and stores 2 instead of 3.
// The type feature lists nothing, so "Contrast" becomes "Saturation" and stores 1 instead of 2.
TEST_F(ModelPairs, ColourMatchingKeywordTheModelLacksIsReplacedByItsDefault)
{
    model->features.insert("JobColorMatching");
    model->features.insert("JobColorMatchingType");
    model->options.insert({"JobColorMatching", "SYSTEM"});
    model->defaultOptions["JobColorMatching"] = "SYSTEM";
    model->defaultOptions["JobColorMatchingType"] = "Saturation";

    SetJobColorMatchingFromKeyword("ON", &publicDm, model);
    EXPECT_EQ(publicDm.dmICMMethod, 2u);
    SetJobColorMatchingFromKeyword("SYSTEM", &publicDm, model);
    EXPECT_EQ(publicDm.dmICMMethod, 2u);
    SetJobColorMatchingTypeFromKeyword("Contrast", &publicDm, model);
    EXPECT_EQ(publicDm.dmICMIntent, 1u);
}

}  // namespace
