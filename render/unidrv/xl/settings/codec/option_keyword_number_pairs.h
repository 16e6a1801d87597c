// Pairs whose field holds a small number, spoken as decimal text.
#pragma once

#include "settings/codec/option_keyword_codec.h"

// Declares the pairs that carry a number as decimal text instead of a keyword. The limits differ
// from pair to pair and live in the number table; the signatures are alike, so the compiler cannot
// catch a call to the wrong pair.
struct PrivateDevmode;

// Range 1 to 5; a field outside it is written as "4".
void GetColorTonerDarknessValueKeyword(char* buffer, const PrivateDevmode* record);
void SetColorTonerDarknessValueFromKeyword(const char* keyword, PrivateDevmode* record);
// Range 1 to 10; a field outside it is written as "8".
void GetMonoTonerDarknessValueKeyword(char* buffer, const PrivateDevmode* record);
void SetMonoTonerDarknessValueFromKeyword(const char* keyword, PrivateDevmode* record);
// The four JobCb pairs share the range -5 to 5, with "0" as the fallback text.
void GetJobCbRedCynKeyword(char* buffer, const PrivateDevmode* record);
void SetJobCbRedCynFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobCbGrnMagKeyword(char* buffer, const PrivateDevmode* record);
void SetJobCbGrnMagFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobCbBluYelKeyword(char* buffer, const PrivateDevmode* record);
void SetJobCbBluYelFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobCbWhtBlkKeyword(char* buffer, const PrivateDevmode* record);
void SetJobCbWhtBlkFromKeyword(const char* keyword, PrivateDevmode* record);
// 0 is "Max" (compared exactly); the other values are 1, 2, 3, 5, 8 and 16.
void GetJobBindAllDocumentsSheetsPerBundleKeyword(char* buffer, const PrivateDevmode* record);
// Besides "Max", only listed numbers count: "8" is stored as 8, but "10" is not in the list.
void SetJobBindAllDocumentsSheetsPerBundleFromKeyword(const char* keyword, PrivateDevmode* record);
// Brightness runs from -6 to 6, for RGB and for grey.
void GetJobRGBBrightnessKeyword(char* buffer, const PrivateDevmode* record);
void SetJobRGBBrightnessFromKeyword(const char* keyword, PrivateDevmode* record);
// Contrast and saturation run from 0 to 5, so 0 is their lowest value and not their middle.
void GetJobRGBContrastKeyword(char* buffer, const PrivateDevmode* record);
void SetJobRGBContrastFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobRGBSaturationKeyword(char* buffer, const PrivateDevmode* record);
void SetJobRGBSaturationFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobGreyBrightnessKeyword(char* buffer, const PrivateDevmode* record);
void SetJobGreyBrightnessFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobGreyContrastKeyword(char* buffer, const PrivateDevmode* record);
void SetJobGreyContrastFromKeyword(const char* keyword, PrivateDevmode* record);
// Value side only: the caller writes the number itself.
void SetPagesPerSheetFromKeyword(const char* keyword, PrivateDevmode* record);
