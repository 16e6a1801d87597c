// Pairs whose field holds the index of one keyword of a fixed list.
#pragma once

#include "settings/codec/option_keyword_codec.h"

// Declares a text side (Get) and a value side (Set) for settings that the private DEVMODE part
// stores as a position in a keyword list. Both sides of a pair go by the same keyword list, so a
// stored keyword comes back in the list's own spelling, and a stored number the list lacks comes
// back as the pair's fallback text. Settings that must also reach the public DEVMODE need one more
// parameter and are declared with the colour pairs instead.
struct PrivateDevmode;

void GetGPDTonerDarknessKeyword(char* buffer, const PrivateDevmode* record);
// Compared with exact case, so "auto" is unknown. The rule for unknown keywords is KeepListedValue
// here, not the plain Keep of most neighbours.
void SetGPDTonerDarknessFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobPQPresetsKeyword(char* buffer, const PrivateDevmode* record);
// Stored positions do not follow the digit in the keyword: "PQLEVEL2" stores 0 and "PQLEVEL1"
// stores 1.
void SetJobPQPresetsFromKeyword(const char* keyword, PrivateDevmode* record);
// A stored value outside the list is written as "Solid", not as "None": a field of 5 gives
// "Solid", and parsing that text back stores 1.
void GetJobNUpBordersKeyword(char* buffer, const PrivateDevmode* record);
void SetJobNUpBordersFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobColorCorrectionKeyword(char* buffer, const PrivateDevmode* record);
void SetJobColorCorrectionFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobCcRgbImagesKeyword(char* buffer, const PrivateDevmode* record);
// Images, graphics and text share one keyword list but have a field each, so setting one leaves
// the other two as they were.
void SetJobCcRgbImagesFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobCcRgbGraphicsKeyword(char* buffer, const PrivateDevmode* record);
void SetJobCcRgbGraphicsFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobCcRgbTextKeyword(char* buffer, const PrivateDevmode* record);
void SetJobCcRgbTextFromKeyword(const char* keyword, PrivateDevmode* record);
// The text side reads JobCcCmykImages; the value side writes the images, graphics and text bytes.
void GetJobCcCmykImgGphTxtKeyword(char* buffer, const PrivateDevmode* record);
// A round trip through the text loses differences between the three bytes: with images 1, graphics
// 2 and text 4, the text side gives "US_CMYK" and reading it back sets all three to 1.
void SetJobCcCmykImgGphTxtFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobColorBalanceKeyword(char* buffer, const PrivateDevmode* record);
void SetJobColorBalanceFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobRGBCorrectionKeyword(char* buffer, const PrivateDevmode* record);
void SetJobRGBCorrectionFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobGreyCorrectionKeyword(char* buffer, const PrivateDevmode* record);
void SetJobGreyCorrectionFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobHolePunchKeyword(char* buffer, const PrivateDevmode* record);
void SetJobHolePunchFromKeyword(const char* keyword, PrivateDevmode* record);
void GetNumberOfHolePunchKeyword(char* buffer, const PrivateDevmode* record);
// The keyword's digit is not the stored number: "2" stores 3 and "4" stores 1.
void SetNumberOfHolePunchFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobFinisherFoldKeyword(char* buffer, const PrivateDevmode* record);
void SetJobFinisherFoldFromKeyword(const char* keyword, PrivateDevmode* record);
// Stored 0 means "ON"; the value side sets 0 for "ON" and 1 for any other text.
void GetJobPSInApplicationKeyword(char* buffer, const PrivateDevmode* record);
void SetJobPSInApplicationFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobMetafileSpoolingKeyword(char* buffer, const PrivateDevmode* record);
void SetJobMetafileSpoolingFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobPrintQualityPresetsKeyword(char* buffer, const PrivateDevmode* record);
void SetJobPrintQualityPresetsFromKeyword(const char* keyword, PrivateDevmode* record);
void GetPrintQualityKeyword(char* buffer, const PrivateDevmode* record);
// Expects the keywords ending in _QUALITY. "DRAFT", valid for JobPrintQualityPresets, is unknown
// here and leaves the field alone.
void SetPrintQualityFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobColorOutputKeyword(char* buffer, const PrivateDevmode* record);
void SetJobColorOutputFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobBlackInkToUseKeyword(char* buffer, const PrivateDevmode* record);
void SetJobBlackInkToUseFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobColorInkToUseKeyword(char* buffer, const PrivateDevmode* record);
void SetJobColorInkToUseFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobDryTimeDelayKeyword(char* buffer, const PrivateDevmode* record);
void SetJobDryTimeDelayFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobPaperSizeSubstitutionPolicyKeyword(char* buffer, const PrivateDevmode* record);
void SetJobPaperSizeSubstitutionPolicyFromKeyword(const char* keyword, PrivateDevmode* record);
// A stored value outside the list is written as "ACTUALSIZE", which is position 2 and not the
// first entry.
void GetPageScalingKeyword(char* buffer, const PrivateDevmode* record);
void SetPageScalingFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobBindAllDocumentsBindingEdgeKeyword(char* buffer, const PrivateDevmode* record);
void SetJobBindAllDocumentsBindingEdgeFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobExpressModeKeyword(char* buffer, const PrivateDevmode* record);
void SetJobExpressModeFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobImageCompressionMethodsKeyword(char* buffer, const PrivateDevmode* record);
void SetJobImageCompressionMethodsFromKeyword(const char* keyword, PrivateDevmode* record);
