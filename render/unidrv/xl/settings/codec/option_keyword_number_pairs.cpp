/*
 * Gives each numeric setting its named entry points, which do no work of their own: they hand an
 * id, the text and the record to the shared NumberTextSide or NumberValueSide. Ranges, allowed
 * values and fallbacks come from the number table, so a limit is changed there and not here. A Get
 * and its Set must pass the same id, or text written from one field would be read into another.
 */
#include "settings/codec/option_keyword_number_pairs.h"

#include "settings/codec/option_keyword_translators.h"

using enum NumberPairId;

void GetColorTonerDarknessValueKeyword(char* buffer, const PrivateDevmode* record)
{
    NumberTextSide(ColorTonerDarknessValue, buffer, record);
}

void SetColorTonerDarknessValueFromKeyword(const char* keyword, PrivateDevmode* record)
{
    // The range is 1 to 5, tested after the number is taken modulo 256: "258" becomes 2 and
    // passes, while "300" becomes 44 and is outside.
    NumberValueSide(ColorTonerDarknessValue, keyword, record);
}

void GetMonoTonerDarknessValueKeyword(char* buffer, const PrivateDevmode* record)
{
    NumberTextSide(MonoTonerDarknessValue, buffer, record);
}

void SetMonoTonerDarknessValueFromKeyword(const char* keyword, PrivateDevmode* record)
{
    // Allows 1 to 10, so "8" is in range here but not for the colour value.
    NumberValueSide(MonoTonerDarknessValue, keyword, record);
}

void GetJobCbRedCynKeyword(char* buffer, const PrivateDevmode* record)
{
    NumberTextSide(JobCbRedCyn, buffer, record);
}

void SetJobCbRedCynFromKeyword(const char* keyword, PrivateDevmode* record)
{
    // The range is -5 to 5. Text without digits reads as 0, which is in range, so "abc" sets the
    // balance to 0 and is not treated as out of range.
    NumberValueSide(JobCbRedCyn, keyword, record);
}

void GetJobCbGrnMagKeyword(char* buffer, const PrivateDevmode* record)
{
    NumberTextSide(JobCbGrnMag, buffer, record);
}

void SetJobCbGrnMagFromKeyword(const char* keyword, PrivateDevmode* record)
{
    NumberValueSide(JobCbGrnMag, keyword, record);
}

void GetJobCbBluYelKeyword(char* buffer, const PrivateDevmode* record)
{
    NumberTextSide(JobCbBluYel, buffer, record);
}

void SetJobCbBluYelFromKeyword(const char* keyword, PrivateDevmode* record)
{
    // A negative number passes through its byte form: "-3" is 253 modulo 256 and has to be taken
    // as signed again to fall within -5 to 5.
    NumberValueSide(JobCbBluYel, keyword, record);
}

void GetJobCbWhtBlkKeyword(char* buffer, const PrivateDevmode* record)
{
    NumberTextSide(JobCbWhtBlk, buffer, record);
}

void SetJobCbWhtBlkFromKeyword(const char* keyword, PrivateDevmode* record)
{
    NumberValueSide(JobCbWhtBlk, keyword, record);
}

void GetJobBindAllDocumentsSheetsPerBundleKeyword(char* buffer, const PrivateDevmode* record)
{
    NumberTextSide(JobBindAllDocumentsSheetsPerBundle, buffer, record);
}

void SetJobBindAllDocumentsSheetsPerBundleFromKeyword(const char* keyword, PrivateDevmode* record)
{
    // Goes by a list instead of a range, so "4" is not accepted although 3 and 5 are. "Max" is the
    // word for 0.
    NumberValueSide(JobBindAllDocumentsSheetsPerBundle, keyword, record);
}

void GetJobRGBBrightnessKeyword(char* buffer, const PrivateDevmode* record)
{
    NumberTextSide(JobRGBBrightness, buffer, record);
}

void SetJobRGBBrightnessFromKeyword(const char* keyword, PrivateDevmode* record)
{
    // Wider than the colour balance pairs: -6 to 6, so "-6" is valid here and not there.
    NumberValueSide(JobRGBBrightness, keyword, record);
}

void GetJobRGBContrastKeyword(char* buffer, const PrivateDevmode* record)
{
    NumberTextSide(JobRGBContrast, buffer, record);
}

void SetJobRGBContrastFromKeyword(const char* keyword, PrivateDevmode* record)
{
    // Contrast has no negative half: its range is 0 to 5, and "-1" becomes 255 modulo 256, which
    // is outside whether read as 255 or as -1.
    NumberValueSide(JobRGBContrast, keyword, record);
}

void GetJobRGBSaturationKeyword(char* buffer, const PrivateDevmode* record)
{
    NumberTextSide(JobRGBSaturation, buffer, record);
}

void SetJobRGBSaturationFromKeyword(const char* keyword, PrivateDevmode* record)
{
    NumberValueSide(JobRGBSaturation, keyword, record);
}

void GetJobGreyBrightnessKeyword(char* buffer, const PrivateDevmode* record)
{
    NumberTextSide(JobGreyBrightness, buffer, record);
}

void SetJobGreyBrightnessFromKeyword(const char* keyword, PrivateDevmode* record)
{
    NumberValueSide(JobGreyBrightness, keyword, record);
}

void GetJobGreyContrastKeyword(char* buffer, const PrivateDevmode* record)
{
    NumberTextSide(JobGreyContrast, buffer, record);
}

void SetJobGreyContrastFromKeyword(const char* keyword, PrivateDevmode* record)
{
    NumberValueSide(JobGreyContrast, keyword, record);
}

void SetPagesPerSheetFromKeyword(const char* keyword, PrivateDevmode* record)
{
    // Accepts 1, 2, 3, 4, 6, 9 and 16; "8" is not among them. The table row has no fallback text,
    // as this pair has no text side.
    NumberValueSide(PagesPerSheet, keyword, record);
}
