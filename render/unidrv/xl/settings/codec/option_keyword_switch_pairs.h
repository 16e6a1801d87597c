// ON/OFF pairs of a whole byte or of one bit of a flag byte: the text side writes "ON" for a
// non-zero value (a set bit) and "OFF" otherwise; the value side sets 1 (the bit) for "ON" in any
// case and 0 (clears the bit) for any other text.
#pragma once

#include "settings/codec/option_keyword_codec.h"

struct PrivateDevmode;

void GetJobBookletCoverKeyword(char* buffer, const PrivateDevmode* record);
void SetJobBookletCoverFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobBookletFFrontCoverKeyword(char* buffer, const PrivateDevmode* record);
void SetJobBookletFFrontCoverFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobBookletBFrontCoverKeyword(char* buffer, const PrivateDevmode* record);
void SetJobBookletBFrontCoverFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobBookletFBackCoverKeyword(char* buffer, const PrivateDevmode* record);
void SetJobBookletFBackCoverFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobBookletBBackCoverKeyword(char* buffer, const PrivateDevmode* record);
void SetJobBookletBBackCoverFromKeyword(const char* keyword, PrivateDevmode* record);
void GetMaintainOriginalBookletSizeKeyword(char* buffer, const PrivateDevmode* record);
void SetMaintainOriginalBookletSizeFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobPrintFoldmarkKeyword(char* buffer, const PrivateDevmode* record);
void SetJobPrintFoldmarkFromKeyword(const char* keyword, PrivateDevmode* record);
void GetFrontCoverDifferentKeyword(char* buffer, const PrivateDevmode* record);
void SetFrontCoverDifferentFromKeyword(const char* keyword, PrivateDevmode* record);
void GetFirstPageDifferentKeyword(char* buffer, const PrivateDevmode* record);
void SetFirstPageDifferentFromKeyword(const char* keyword, PrivateDevmode* record);
void GetLastPageDifferentKeyword(char* buffer, const PrivateDevmode* record);
void SetLastPageDifferentFromKeyword(const char* keyword, PrivateDevmode* record);
void GetBackCoverDifferentKeyword(char* buffer, const PrivateDevmode* record);
void SetBackCoverDifferentFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobSharpenOutputKeyword(char* buffer, const PrivateDevmode* record);
void SetJobSharpenOutputFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobUsePrinterMarginsKeyword(char* buffer, const PrivateDevmode* record);
void SetJobUsePrinterMarginsFromKeyword(const char* keyword, PrivateDevmode* record);
void GetJobContinuousImageKeyword(char* buffer, const PrivateDevmode* record);
void SetJobContinuousImageFromKeyword(const char* keyword, PrivateDevmode* record);
