/*
 * Gives each choice-type setting a getter that turns the record's value into keyword text and a
 * setter that turns a keyword back into a value. Nearly all are thin wrappers that pass a
 * ChoicePairId to ChoiceTextSide or ChoiceValueSide, so the id alone decides which setting is
 * handled. The exception is the setter for JobCcCmykImgGphTxt, which looks up the value itself
 * because it stores it in three fields. The functions share no state beyond the record passed in
 * and may be called in any order.
 */
#include "settings/codec/option_keyword_choice_pairs.h"

#include <optional>

#include "settings/codec/option_keyword_translators.h"
#include "settings/devmode/private_devmode.h"

using enum ChoicePairId;

// No buffer size is passed on, so the caller must supply room for the longest text this setting
// can give. Nothing is returned either, so success cannot be read from the call.
void GetGPDTonerDarknessKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(GPDTonerDarkness, buffer, record);
}

// Must name the same id as its getter, or text written by one would be read back into another
// setting. As the setter returns nothing, a caller that needs to know whether the keyword was
// accepted has to look at the record.
void SetGPDTonerDarknessFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(GPDTonerDarkness, keyword, record);
}

void GetJobPQPresetsKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobPQPresets, buffer, record);
}

void SetJobPQPresetsFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobPQPresets, keyword, record);
}

void GetJobNUpBordersKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobNUpBorders, buffer, record);
}

void SetJobNUpBordersFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobNUpBorders, keyword, record);
}

void GetJobColorCorrectionKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobColorCorrection, buffer, record);
}

void SetJobColorCorrectionFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobColorCorrection, keyword, record);
}

// Images, graphics and text each have their own id for RGB, so each takes its own keyword, unlike
// the CMYK settings below, which share one.
void GetJobCcRgbImagesKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobCcRgbImages, buffer, record);
}

void SetJobCcRgbImagesFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobCcRgbImages, keyword, record);
}

void GetJobCcRgbGraphicsKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobCcRgbGraphics, buffer, record);
}

void SetJobCcRgbGraphicsFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobCcRgbGraphics, keyword, record);
}

void GetJobCcRgbTextKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobCcRgbText, buffer, record);
}

void SetJobCcRgbTextFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobCcRgbText, keyword, record);
}

// One text stands for three record fields here. The setter below writes them together, so they
// agree after it has stored a value, but code that sets one of them directly can make them differ,
// and a single keyword cannot express that.
void GetJobCcCmykImgGphTxtKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobCcCmykImgGphTxt, buffer, record);
}

// One keyword for the images, graphics and text bytes alike.
void SetJobCcCmykImgGphTxtFromKeyword(const char* keyword, PrivateDevmode* record)
{
    // Checked here because this function uses the record directly instead of passing it to
    // ChoiceValueSide.
    if (record == nullptr || keyword == nullptr) {
        return;
    }
    // Uses the pair's own choices and comparison, so the keyword is matched by the rules set for
    // this id.
    const ChoicePair& pair = GetChoicePair(JobCcCmykImgGphTxt);
    // A keyword with no match gives an empty optional and leaves all three fields as they were; a
    // found value of 0 still counts as a match, since the test is for presence.
    if (const std::optional<DWORD> value = FindChoiceValue(pair.choices, pair.compare, keyword)) {
        // The fields are bytes, so a choice value must lie within 0 to 255 to survive the cast;
        // 256 would be stored as 0.
        record->JobCcCmykImages = static_cast<BYTE>(*value);
        record->JobCcCmykGraphics = static_cast<BYTE>(*value);
        record->JobCcCmykText = static_cast<BYTE>(*value);
    }
}

void GetJobColorBalanceKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobColorBalance, buffer, record);
}

void SetJobColorBalanceFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobColorBalance, keyword, record);
}

void GetJobRGBCorrectionKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobRGBCorrection, buffer, record);
}

void SetJobRGBCorrectionFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobRGBCorrection, keyword, record);
}

void GetJobGreyCorrectionKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobGreyCorrection, buffer, record);
}

void SetJobGreyCorrectionFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobGreyCorrection, keyword, record);
}

void GetJobHolePunchKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobHolePunch, buffer, record);
}

void SetJobHolePunchFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobHolePunch, keyword, record);
}

// A separate id from JobHolePunch, with its own getter and setter, so a caller that carries over
// the hole punch settings has to call both pairs.
void GetNumberOfHolePunchKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(NumberOfHolePunch, buffer, record);
}

void SetNumberOfHolePunchFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(NumberOfHolePunch, keyword, record);
}

void GetJobFinisherFoldKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobFinisherFold, buffer, record);
}

void SetJobFinisherFoldFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobFinisherFold, keyword, record);
}

void GetJobPSInApplicationKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobPSInApplication, buffer, record);
}

void SetJobPSInApplicationFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobPSInApplication, keyword, record);
}

void GetJobMetafileSpoolingKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobMetafileSpooling, buffer, record);
}

void SetJobMetafileSpoolingFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobMetafileSpooling, keyword, record);
}

// JobPrintQualityPresets, PrintQuality and JobPQPresets are separate ids with similar names. All
// have the same enum type, so a mix-up would still compile and would show only as the wrong
// setting being read or written.
void GetJobPrintQualityPresetsKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobPrintQualityPresets, buffer, record);
}

void SetJobPrintQualityPresetsFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobPrintQualityPresets, keyword, record);
}

void GetPrintQualityKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(PrintQuality, buffer, record);
}

void SetPrintQualityFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(PrintQuality, keyword, record);
}

void GetJobColorOutputKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobColorOutput, buffer, record);
}

void SetJobColorOutputFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobColorOutput, keyword, record);
}

// Black and color ink are chosen through two ids, so neither wrapper names the other's setting.
void GetJobBlackInkToUseKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobBlackInkToUse, buffer, record);
}

void SetJobBlackInkToUseFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobBlackInkToUse, keyword, record);
}

void GetJobColorInkToUseKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobColorInkToUse, buffer, record);
}

void SetJobColorInkToUseFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobColorInkToUse, keyword, record);
}

void GetJobDryTimeDelayKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobDryTimeDelay, buffer, record);
}

void SetJobDryTimeDelayFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobDryTimeDelay, keyword, record);
}

void GetJobPaperSizeSubstitutionPolicyKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobPaperSizeSubstitutionPolicy, buffer, record);
}

void SetJobPaperSizeSubstitutionPolicyFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobPaperSizeSubstitutionPolicy, keyword, record);
}

void GetPageScalingKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(PageScaling, buffer, record);
}

void SetPageScalingFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(PageScaling, keyword, record);
}

void GetJobBindAllDocumentsBindingEdgeKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobBindAllDocumentsBindingEdge, buffer, record);
}

void SetJobBindAllDocumentsBindingEdgeFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobBindAllDocumentsBindingEdge, keyword, record);
}

void GetJobExpressModeKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobExpressMode, buffer, record);
}

void SetJobExpressModeFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobExpressMode, keyword, record);
}

void GetJobImageCompressionMethodsKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(JobImageCompressionMethods, buffer, record);
}

// The keyword goes on whole, without being split into parts, so the plural in the name does not
// mean that a list is taken apart here.
void SetJobImageCompressionMethodsFromKeyword(const char* keyword, PrivateDevmode* record)
{
    ChoiceValueSide(JobImageCompressionMethods, keyword, record);
}
