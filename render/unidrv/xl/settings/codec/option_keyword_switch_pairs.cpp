/*
 * Gives each ON/OFF setting a named pair of functions with the plain keyword signatures, binding a
 * SwitchPairId to the shared SwitchTextSide or SwitchValueSide. The id selects a row of the switch
 * table, and that row decides which byte is used and whether the whole byte or one flag bit
 * counts. Null arguments are passed on unchecked because the shared sides test them. To change how
 * a setting is stored, edit its row; the functions here hold no logic of their own.
 */
#include "settings/codec/option_keyword_switch_pairs.h"

#include "settings/codec/option_keyword_translators.h"

using enum SwitchPairId;

// With a null record or buffer the buffer is left untouched, so a caller that reads it afterwards
// must have initialised it.
void GetJobBookletCoverKeyword(char* buffer, const PrivateDevmode* record)
{
    SwitchTextSide(JobBookletCover, buffer, record);
}

// The row has bit 0, so the whole byte is replaced: "on" stores 1, and "OFF" or an empty string
// stores 0.
void SetJobBookletCoverFromKeyword(const char* keyword, PrivateDevmode* record)
{
    SwitchValueSide(JobBookletCover, keyword, record);
}

void GetJobBookletFFrontCoverKeyword(char* buffer, const PrivateDevmode* record)
{
    SwitchTextSide(JobBookletFFrontCover, buffer, record);
}

// The row names a bit of BookletCoverFlags, which the next three pairs use as well; the byte is
// read, changed in this bit and written back, so the other covers keep their settings.
void SetJobBookletFFrontCoverFromKeyword(const char* keyword, PrivateDevmode* record)
{
    SwitchValueSide(JobBookletFFrontCover, keyword, record);
}

// The row tests kBookletBackCoverFront: the B and F after "Booklet" select the cover, and the word
// after them selects its side.
void GetJobBookletBFrontCoverKeyword(char* buffer, const PrivateDevmode* record)
{
    SwitchTextSide(JobBookletBFrontCover, buffer, record);
}

void SetJobBookletBFrontCoverFromKeyword(const char* keyword, PrivateDevmode* record)
{
    SwitchValueSide(JobBookletBFrontCover, keyword, record);
}

// Tests kBookletFrontCoverBack, the back side of the front cover, not a bit of the back cover.
void GetJobBookletFBackCoverKeyword(char* buffer, const PrivateDevmode* record)
{
    SwitchTextSide(JobBookletFBackCover, buffer, record);
}

void SetJobBookletFBackCoverFromKeyword(const char* keyword, PrivateDevmode* record)
{
    SwitchValueSide(JobBookletFBackCover, keyword, record);
}

void GetJobBookletBBackCoverKeyword(char* buffer, const PrivateDevmode* record)
{
    SwitchTextSide(JobBookletBBackCover, buffer, record);
}

void SetJobBookletBBackCoverFromKeyword(const char* keyword, PrivateDevmode* record)
{
    SwitchValueSide(JobBookletBBackCover, keyword, record);
}

void GetMaintainOriginalBookletSizeKeyword(char* buffer, const PrivateDevmode* record)
{
    SwitchTextSide(MaintainOriginalBookletSize, buffer, record);
}

// A whole-byte row, independent of the booklet cover flags.
void SetMaintainOriginalBookletSizeFromKeyword(const char* keyword, PrivateDevmode* record)
{
    SwitchValueSide(MaintainOriginalBookletSize, keyword, record);
}

void GetJobPrintFoldmarkKeyword(char* buffer, const PrivateDevmode* record)
{
    SwitchTextSide(JobPrintFoldmark, buffer, record);
}

void SetJobPrintFoldmarkFromKeyword(const char* keyword, PrivateDevmode* record)
{
    SwitchValueSide(JobPrintFoldmark, keyword, record);
}

void GetFrontCoverDifferentKeyword(char* buffer, const PrivateDevmode* record)
{
    SwitchTextSide(FrontCoverDifferent, buffer, record);
}

// Changes one bit of ExtraPaperFlags, the byte shared with the first page, last page and back
// cover pairs, so these four can be set in any order.
void SetFrontCoverDifferentFromKeyword(const char* keyword, PrivateDevmode* record)
{
    SwitchValueSide(FrontCoverDifferent, keyword, record);
}

void GetFirstPageDifferentKeyword(char* buffer, const PrivateDevmode* record)
{
    SwitchTextSide(FirstPageDifferent, buffer, record);
}

void SetFirstPageDifferentFromKeyword(const char* keyword, PrivateDevmode* record)
{
    SwitchValueSide(FirstPageDifferent, keyword, record);
}

void GetLastPageDifferentKeyword(char* buffer, const PrivateDevmode* record)
{
    SwitchTextSide(LastPageDifferent, buffer, record);
}

void SetLastPageDifferentFromKeyword(const char* keyword, PrivateDevmode* record)
{
    SwitchValueSide(LastPageDifferent, keyword, record);
}

void GetBackCoverDifferentKeyword(char* buffer, const PrivateDevmode* record)
{
    SwitchTextSide(BackCoverDifferent, buffer, record);
}

void SetBackCoverDifferentFromKeyword(const char* keyword, PrivateDevmode* record)
{
    SwitchValueSide(BackCoverDifferent, keyword, record);
}

// Any non-zero byte reads as "ON", so a stored 2 becomes 1 once its text is fed back through the
// value side.
void GetJobSharpenOutputKeyword(char* buffer, const PrivateDevmode* record)
{
    SwitchTextSide(JobSharpenOutput, buffer, record);
}

void SetJobSharpenOutputFromKeyword(const char* keyword, PrivateDevmode* record)
{
    SwitchValueSide(JobSharpenOutput, keyword, record);
}

void GetJobUsePrinterMarginsKeyword(char* buffer, const PrivateDevmode* record)
{
    SwitchTextSide(JobUsePrinterMargins, buffer, record);
}

void SetJobUsePrinterMarginsFromKeyword(const char* keyword, PrivateDevmode* record)
{
    SwitchValueSide(JobUsePrinterMargins, keyword, record);
}

void GetJobContinuousImageKeyword(char* buffer, const PrivateDevmode* record)
{
    SwitchTextSide(JobContinuousImage, buffer, record);
}

// Text other than "ON" is not rejected: "1" or "true" switches the setting off.
void SetJobContinuousImageFromKeyword(const char* keyword, PrivateDevmode* record)
{
    SwitchValueSide(JobContinuousImage, keyword, record);
}
