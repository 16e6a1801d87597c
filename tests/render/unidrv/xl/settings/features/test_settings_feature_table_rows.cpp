// The feature table's rows: the FeatureId of every setting (its row, also its lock bit) with the
// GPD keyword the row names, the settings kept only in the DEVMODE, and the terminator.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "settings/features/feature_table.h"

namespace {

// Row by row: the keyword, or null for a setting without a GPD feature.
constexpr const char* kKeywords[146] = {
    "PaperSize", "PageScaling", "FitToPageSize", "Scaling", "InputBin",  // 0-4
    "MediaType", "UseMultipleInputSources", "FrontCoverDifferent", "FrontCoverInputBin",
    "FrontCoverMediaType",  // 5-9
    "FirstPageDifferent", "FirstPageInputBin", "FirstPageMediaType", "LastPageDifferent",
    "LastPageInputBin",  // 10-14
    "LastPageMediaType", "BackCoverDifferent", "BackCoverInputBin", "BackCoverMediaType",
    "Orientation",  // 15-19
    "PageRotate180", "JobGreyBrightness", "JobGreyContrast", "JobRGBCorrection", "JobRGBBrightness",  // 20-24
    "JobRGBContrast", "JobRGBSaturation", "JobColorCorrection", "JobCcRgbImages", "JobCcRgbText",     // 25-29
    "JobCcRgbGraphics", "JobCcCmykImgGphTxt", "JobColorBalance", "JobCbRedCyn", "JobCbGrnMag",       // 30-34
    "JobCbBluYel", "JobCbWhtBlk", "JobColorSaver", "JobColorMatching", "JobPrtTxtAsBlk",             // 35-39
    "JobEnhanceFineLines", "GPDTonerDarkness", "ColorTonerDarknessValue", "MonoTonerDarknessValue",
    "Resolution",  // 40-44
    "JobSharpenOutput", "JobDuplexSupport", "Duplex", "JobQndDuplexInstructions", "OutputBin",  // 45-49
    "JobStapleAllDocuments", "NumberOfHolePunch", "JobJobOffset", "JobFinisherFold", "PrintInBW",  // 50-54
    "TrueTypeFormat", nullptr, "Collate", "ReverseOrderPrinting", "JobPrintErrorInformation",     // 55-59
    "JobPSInApplication", "JobOptimizeOutputFormat", "JobPSLanguageLevel", "JobNUpAllDocumentsContiguously",
    "JobNUpBorders",  // 60-64
    "JobBookletCover", "JobBookletFFrontCover", "JobBookletBFrontCover", "JobBookletFBackCover",
    "JobBookletBBackCover",  // 65-69
    "MaintainOriginalBookletSize", "BookletCoverMediaType", "BookletCoverInputBin", "JobPrintFoldmark",
    "JobBindAllDocumentsSheetsPerBundle",  // 70-74
    "PagePosterEnabled", "PagePoster", "PagePosterCropMarks", "PagePosterOverlap", nullptr,  // 75-79
    nullptr, nullptr, nullptr, nullptr, nullptr,                                             // 80-84
    nullptr, nullptr, nullptr, nullptr, nullptr,                                             // 85-89
    nullptr, nullptr, nullptr, nullptr, nullptr,                                             // 90-94
    nullptr, nullptr, nullptr, nullptr, nullptr,                                             // 95-99
    nullptr, nullptr, nullptr, nullptr, nullptr,                                             // 100-104
    "JobUsePrinterMargins", nullptr, nullptr, nullptr, nullptr,                              // 105-109
    nullptr, nullptr, nullptr, nullptr, nullptr,                                             // 110-114
    nullptr, nullptr, "JobMetafileSpooling", "JobPQPresets", "GraphicsMode",                 // 115-119
    nullptr, nullptr, nullptr, "Mirror", "JobBindAllDocuments",                              // 120-124
    "PageLayoutNormal", nullptr, "PageLayoutNUp", "JobColorMatchingType", "JobColorOutput",  // 125-129
    "JobColorPreference", "JobAdvancedColorOptions", "JobBlackInkToUse", "JobColorInkToUse",
    "JobDryTimeDelay",  // 130-134
    "JobPixelBoost", nullptr, "JobGreyCorrection", nullptr, "JobPrintQualityPresets",  // 135-139
    "JobContinuousImage", "JobRichBlack", "JobImageCompression", "JobImageCompressionQualityValue",
    "JobImageCompressionMethods",  // 140-144
    "JobMixedMediaDuplex",         // 145
};

// The table is checked by position: ids 0 to 145 serve as indexes into both FeatureTable and
// kKeywords. A row added or dropped in the middle therefore shifts the ones after it and fails at
// those ids as well, so the first failing id points to the place of the change.
TEST(FeatureTableRows, EveryRowNamesItsKeywordAndHasAHandler)
{
    // The loop stops before row 146. That row is the terminator, whose null handler and end marker
    // of -1 would fail the checks below.
    for (FeatureId id = 0; id < 146; ++id) {
        SCOPED_TRACE(id);
        const FeatureRecord& row = FeatureTable[id];
        // Null and the empty string mean different things here: null marks a setting without a GPD
        // feature, while the empty string belongs to the terminator.
        if (kKeywords[id] == nullptr) {
            EXPECT_EQ(row.keyword, nullptr);
        } else {
            // A missing keyword ends the whole test at this id, so later ids are not looked at in
            // that run. The other checks in the loop let it go on.
            ASSERT_NE(row.keyword, nullptr);
            EXPECT_STREQ(row.keyword, kKeywords[id]);
        }
        // Settings without a keyword need a handler too, so this check stands outside the branch.
        EXPECT_NE(row.copyHandler, nullptr);
        EXPECT_EQ(row.reserved1, 0);
        EXPECT_EQ(row.reserved2, 0);
        EXPECT_EQ(row.endMarker, 0);
    }
}

// Builds the set of ids without a keyword by hand and compares it with the set read from the
// table. This states the ranges independently of kKeywords, so a wrong null entered in both the
// table and that list is still noticed.
TEST(FeatureTableRows, TheFortyFourDevmodeOnlySettingsHaveNoKeyword)
{
    // The single ids come first, then the ranges 79 to 104 (26 ids), 106 to 116 (11) and 120 to
    // 122 (3): 4 + 26 + 11 + 3 = 44. Id 105 lies between two ranges because it has the keyword
    // JobUsePrinterMargins.
    std::set<FeatureId> expected = {56, 126, 136, 138};
    for (FeatureId id = 79; id <= 104; ++id) {
        expected.insert(id);
    }
    for (FeatureId id = 106; id <= 116; ++id) {
        expected.insert(id);
    }
    for (FeatureId id = 120; id <= 122; ++id) {
        expected.insert(id);
    }
    // Guards the test's own list: an overlapping or mistyped range would change the count before
    // the table is even compared.
    ASSERT_EQ(expected.size(), 44u);

    std::set<FeatureId> withoutKeyword;
    for (FeatureId id = 0; id < 146; ++id) {
        if (FeatureTable[id].keyword == nullptr) {
            withoutKeyword.insert(id);
        }
    }
    // Comparing whole sets catches both directions, a keyword that went missing and one that was
    // added.
    EXPECT_EQ(withoutKeyword, expected);
}

TEST(FeatureTableRows, TerminatorHasNoHandlerAnEmptyKeywordAndEndMarker)
{
    // Ids count from 0, so the 146 settings end at 145 and the terminator has the next index.
    const FeatureRecord& row = FeatureTable[146];
    EXPECT_EQ(row.copyHandler, nullptr);
    EXPECT_EQ(row.reserved1, 0);
    EXPECT_EQ(row.reserved2, 0);
    // The marker is what sets this row apart: ordinary rows hold 0 in the same field.
    EXPECT_EQ(row.endMarker, -1);
    ASSERT_NE(row.keyword, nullptr);
    EXPECT_STREQ(row.keyword, "");
    // 146 settings and one terminator. A new setting changes this number, the terminator's index
    // and the loop bounds above together.
    EXPECT_EQ(kFeatureTableRows, 147u);
}

TEST(FeatureTableRows, RowsThatShareAHandler)
{
    // The recipient and sender flags live in one byte.
    EXPECT_EQ(FeatureTable[102].copyHandler, FeatureTable[103].copyHandler);
    // The account and department lists of the settings document copy nothing.
    EXPECT_EQ(FeatureTable[108].copyHandler, FeatureTable[115].copyHandler);
    EXPECT_EQ(FeatureTable[108].copyHandler, FeatureTable[116].copyHandler);
    // The counterpart to the equal pairs: the handler shared by 102 and 103 does not extend to the
    // row just before them.
    EXPECT_NE(FeatureTable[101].copyHandler, FeatureTable[102].copyHandler);
}

}  // namespace
