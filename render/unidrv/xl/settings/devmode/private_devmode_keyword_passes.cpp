/*
 * Puts fields of the private record through a round trip of text: the first function of a row
 * writes a keyword into a stack buffer, and one of the row's other two reads that buffer back into
 * the same record. RunPass does one trip, RunPasses walks a table from top to bottom, and the
 * functions at the end pick a table or build a single row. Nothing is kept between rows but the
 * record, so a row sees what the rows before it stored. The public DEVMODE reaches only the
 * quality and ink table.
 */
#include "settings/devmode/private_devmode_keyword_passes.h"

#include "settings/codec/option_keyword_choice_pairs.h"
#include "settings/codec/option_keyword_codec.h"
#include "settings/codec/option_keyword_colour_pairs.h"
#include "settings/codec/option_keyword_number_pairs.h"
#include "settings/codec/option_keyword_poster_pair.h"
#include "settings/codec/option_keyword_resolution_pair.h"
#include "settings/codec/option_keyword_rules.h"
#include "settings/codec/option_keyword_switch_pairs.h"
#include "settings/devmode/private_devmode.h"

namespace {

using TextSide = void (*)(char*, const PrivateDevmode*);
using ValueSide = void (*)(const char*, PrivateDevmode*);
using PublicValueSide = void (*)(const char*, DEVMODEW*, PrivateDevmode*);

// One row of a table. The text side must be set, and exactly one of the other two: RunPass looks
// at publicValue first and otherwise calls value without a null check.
struct KeywordPass {
    TextSide text;
    ValueSide value;                 // or:
    PublicValueSide publicValue;     // a value side that is also given the public DEVMODE
};

// Each row leaves publicValue null, so the null public DEVMODE that RunPasses defaults to is not
// handed to a setter from here.
constexpr KeywordPass kToneAndColour[] = {
    {GetGPDTonerDarknessKeyword, SetGPDTonerDarknessFromKeyword, nullptr},
    {GetColorTonerDarknessValueKeyword, SetColorTonerDarknessValueFromKeyword, nullptr},
    {GetMonoTonerDarknessValueKeyword, SetMonoTonerDarknessValueFromKeyword, nullptr},
    {GetJobPQPresetsKeyword, SetJobPQPresetsFromKeyword, nullptr},
    {GetJobColorCorrectionKeyword, SetJobColorCorrectionFromKeyword, nullptr},
    {GetJobCcRgbImagesKeyword, SetJobCcRgbImagesFromKeyword, nullptr},
    {GetJobCcRgbTextKeyword, SetJobCcRgbTextFromKeyword, nullptr},
    {GetJobCcRgbGraphicsKeyword, SetJobCcRgbGraphicsFromKeyword, nullptr},
    {GetJobCcCmykImgGphTxtKeyword, SetJobCcCmykImgGphTxtFromKeyword, nullptr},
    {GetJobColorBalanceKeyword, SetJobColorBalanceFromKeyword, nullptr},
    {GetJobCbRedCynKeyword, SetJobCbRedCynFromKeyword, nullptr},
    {GetJobCbGrnMagKeyword, SetJobCbGrnMagFromKeyword, nullptr},
    {GetJobCbBluYelKeyword, SetJobCbBluYelFromKeyword, nullptr},
    {GetJobCbWhtBlkKeyword, SetJobCbWhtBlkFromKeyword, nullptr},
};

// The validation sets a PosterOverlapAmount above 200 to 0 just before it runs this table, and
// checks the page counts right after it.
constexpr KeywordPass kAdjustmentAndLayout[] = {
    {GetJobRGBCorrectionKeyword, SetJobRGBCorrectionFromKeyword, nullptr},
    {GetJobRGBBrightnessKeyword, SetJobRGBBrightnessFromKeyword, nullptr},
    {GetJobRGBContrastKeyword, SetJobRGBContrastFromKeyword, nullptr},
    {GetJobRGBSaturationKeyword, SetJobRGBSaturationFromKeyword, nullptr},
    {GetJobGreyCorrectionKeyword, SetJobGreyCorrectionFromKeyword, nullptr},
    {GetJobGreyBrightnessKeyword, SetJobGreyBrightnessFromKeyword, nullptr},
    {GetJobGreyContrastKeyword, SetJobGreyContrastFromKeyword, nullptr},
    {GetJobBookletFFrontCoverKeyword, SetJobBookletFFrontCoverFromKeyword, nullptr},
    {GetJobBookletBFrontCoverKeyword, SetJobBookletBFrontCoverFromKeyword, nullptr},
    {GetJobBookletFBackCoverKeyword, SetJobBookletFBackCoverFromKeyword, nullptr},
    {GetJobBookletBBackCoverKeyword, SetJobBookletBBackCoverFromKeyword, nullptr},
    {GetJobBindAllDocumentsSheetsPerBundleKeyword, SetJobBindAllDocumentsSheetsPerBundleFromKeyword, nullptr},
    {GetJobBindAllDocumentsBindingEdgeKeyword, SetJobBindAllDocumentsBindingEdgeFromKeyword, nullptr},
    {GetFrontCoverDifferentKeyword, SetFrontCoverDifferentFromKeyword, nullptr},
    {GetFirstPageDifferentKeyword, SetFirstPageDifferentFromKeyword, nullptr},
    {GetLastPageDifferentKeyword, SetLastPageDifferentFromKeyword, nullptr},
    {GetBackCoverDifferentKeyword, SetBackCoverDifferentFromKeyword, nullptr},
    {GetPagePosterOverlapKeyword, SetPagePosterOverlapFromKeyword, nullptr},
};

constexpr KeywordPass kFinishing[] = {
    {GetJobHolePunchKeyword, SetJobHolePunchFromKeyword, nullptr},
    {GetNumberOfHolePunchKeyword, SetNumberOfHolePunchFromKeyword, nullptr},
    {GetJobFinisherFoldKeyword, SetJobFinisherFoldFromKeyword, nullptr},
};

// The validation never hands the resolution pair a snapshot.
void GetEnhancedResolutionWithoutModel(char* buffer, const PrivateDevmode* record)
{
    // The pair's functions take a third argument, which the two-argument pointers of KeywordPass
    // cannot carry; this wrapper and the next supply it as null so that the pair fits in a row.
    GetJobEnhancedPageResolutionKeyword(buffer, record, nullptr);
}

void SetEnhancedResolutionWithoutModel(const char* keyword, PrivateDevmode* record)
{
    SetJobEnhancedPageResolutionFromKeyword(keyword, record, nullptr);
}

// The colour preference and advanced colour rows use the third column because their setters also
// take the public DEVMODE. That pointer is passed on as the validation got it, so it may be null.
constexpr KeywordPass kQualityAndInk[] = {
    {GetJobMetafileSpoolingKeyword, SetJobMetafileSpoolingFromKeyword, nullptr},
    {GetJobPrintQualityPresetsKeyword, SetJobPrintQualityPresetsFromKeyword, nullptr},
    {GetEnhancedResolutionWithoutModel, SetEnhancedResolutionWithoutModel, nullptr},
    {GetPrintQualityKeyword, SetPrintQualityFromKeyword, nullptr},
    {GetJobSharpenOutputKeyword, SetJobSharpenOutputFromKeyword, nullptr},
    {GetJobColorPreferenceKeyword, nullptr, SetJobColorPreferenceFromKeyword},
    {GetJobAdvancedColorOptionsKeyword, nullptr, SetJobAdvancedColorOptionsFromKeyword},
    {GetJobColorOutputKeyword, SetJobColorOutputFromKeyword, nullptr},
    {GetJobBlackInkToUseKeyword, SetJobBlackInkToUseFromKeyword, nullptr},
    {GetJobColorInkToUseKeyword, SetJobColorInkToUseFromKeyword, nullptr},
    {GetJobDryTimeDelayKeyword, SetJobDryTimeDelayFromKeyword, nullptr},
    {GetJobExpressModeKeyword, SetJobExpressModeFromKeyword, nullptr},
};

void RunPass(const KeywordPass& pass, PrivateDevmode& record, DEVMODEW* publicDevmode)
{
    // The text side is given no length, so whatever it writes must fit in kOptionKeywordBufferSize
    // with its terminator.
    char buffer[kOptionKeywordBufferSize];
    // A text side that writes nothing then leaves an empty string for the value side, not
    // indeterminate stack bytes.
    buffer[0] = '\0';
    pass.text(buffer, &record);
    if (pass.publicValue != nullptr) {
        pass.publicValue(buffer, publicDevmode, &record);
    } else {
        pass.value(buffer, &record);
    }
}

// N is deduced from the table, so a row added to one is run without a count to update. A table
// with publicValue rows needs its caller to pass publicDevmode, or those setters get null.
template <std::size_t N>
void RunPasses(const KeywordPass (&passes)[N], PrivateDevmode& record, DEVMODEW* publicDevmode = nullptr)
{
    for (const KeywordPass& pass : passes) {
        RunPass(pass, record, publicDevmode);
    }
}

}  // namespace

void RunToneAndColourPasses(PrivateDevmode& record) { RunPasses(kToneAndColour, record); }

void RunAdjustmentAndLayoutPasses(PrivateDevmode& record) { RunPasses(kAdjustmentAndLayout, record); }

void RunFinishingPasses(PrivateDevmode& record) { RunPasses(kFinishing, record); }

void RunQualityAndInkPasses(PrivateDevmode& record, DEVMODEW* publicDevmode)
{
    RunPasses(kQualityAndInk, record, publicDevmode);
}

// Kept out of the tables because the validation runs it alone, between the watermark and overlay
// checks and the held-job checks.
void RunPaperSizeSubstitutionPass(PrivateDevmode& record)
{
    // The row is a temporary bound to a const reference; it lives until RunPass returns, which is
    // long enough as RunPass does not keep it.
    RunPass({GetJobPaperSizeSubstitutionPolicyKeyword, SetJobPaperSizeSubstitutionPolicyFromKeyword, nullptr}, record,
            nullptr);
}

void RunPageScalingPass(PrivateDevmode& record)
{
    RunPass({GetPageScalingKeyword, SetPageScalingFromKeyword, nullptr}, record, nullptr);
}

// PagesPerSheet has no text side: its keyword is the number itself.
void RunPagesPerSheetPass(PrivateDevmode& record)
{
    char buffer[kOptionKeywordBufferSize] = {};
    // ValidatePageCounts has run by now in the validation, so a stored 5, which is not among its
    // counts, arrives here as 1, while a 4 arrives unchanged.
    FormatKeywordNumber(buffer, record.PagesPerSheet);
    SetPagesPerSheetFromKeyword(buffer, &record);
}
