// The n-up lock filter of the n-up option list: an effective minimum lock on the pages per sheet
// leaves out the options below the current value (one page per sheet always stays).
#pragma once

#include <string_view>

#include "win/types.h"

struct PrivateDevmode;

// The feature whose options the filter applies to (compared exactly).
inline constexpr std::string_view kNUpFeature = "JobNUpAllDocumentsContiguously";

// The setting whose lock makes the n-up value a minimum.
inline constexpr DWORD kNUpLockFeatureId = 63;

// False without a record or when its NUpLockIsMinimum is 0; otherwise true for a global lock of
// the n-up setting and, for a local one, where local locks apply for these flags.
bool IsNUpLockEffective(const PrivateDevmode* record, DWORD flags);

// 0 (no filter) unless a current value is given and the record's NUpLockIsMinimum is exactly 1
// with an effective lock; then the current value as a decimal integer.
int NUpFilterValue(const PrivateDevmode* record, DWORD flags, const char* currentValue);

// The option count reported for the filter value: 5, 4, 3 and 2 for 4, 6, 9 and 16 pages per
// sheet, the number of options for any other value.
DWORD NUpReportedCount(int filterValue, DWORD optionCount);

// Whether an option whose keyword reads as this value stays in the list.
bool NUpKeepsOption(int filterValue, int keywordValue);

// A decimal integer as the C runtime's atoi reads it, clamped to the int range.
int DecimalValue(std::string_view text);
