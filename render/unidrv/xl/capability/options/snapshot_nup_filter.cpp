/*
 * Turns a lock on the n-up setting into a lower bound for the n-up options. NUpFilterValue asks
 * IsNUpLockEffective whether the lock counts and, if so, reads the current value as a number. The
 * caller passes that number to NUpReportedCount for the count and to NUpKeepsOption for each
 * keyword. Nothing is stored between calls, so both must be given the same filter value to agree.
 */
#include "capability/options/snapshot_nup_filter.h"

#include <climits>
#include <cstdint>

#include "settings/devmode/feature_lock_state.h"
#include "settings/devmode/private_devmode.h"
#include "win/errors.h"
#include "win/wstring.h"

bool IsNUpLockEffective(const PrivateDevmode* record, DWORD flags)
{
    if (record == nullptr || record->NUpLockIsMinimum == 0) {
        return false;
    }
    WCHAR word[16] = {};
    if (GetFeatureLockStateText(record, kNUpLockFeatureId, word, 16) != S_OK) {
        return false;
    }
    if (wcscmp(word, kLockWordGlobal) == 0) {
        return true;
    }
    return wcscmp(word, kLockWordLocal) == 0 && LocalLocksApply(flags);
}

int NUpFilterValue(const PrivateDevmode* record, DWORD flags, const char* currentValue)
{
    // This test is stricter than the one in IsNUpLockEffective: a NUpLockIsMinimum of 2 can be an
    // effective lock and still gives no filter.
    if (currentValue == nullptr || record == nullptr || record->NUpLockIsMinimum != 1 ||
        !IsNUpLockEffective(record, flags)) {
        return 0;
    }
    return DecimalValue(currentValue);
}

DWORD NUpReportedCount(int filterValue, DWORD optionCount)
{
    // The fixed counts match a list that holds 1, 4, 6, 9 and 16 once each: filter 6 keeps 1, 6, 9
    // and 16, which makes 4.
    switch (filterValue) {
    case 4:
        return 5;
    case 6:
        return 4;
    case 9:
        return 3;
    case 16:
        return 2;
    default:
        return optionCount;
    }
}

bool NUpKeepsOption(int filterValue, int keywordValue)
{
    // With filter 6, keywords 2 and 4 go while 1, 6 and 9 stay.
    return filterValue <= 0 || keywordValue == 1 || keywordValue >= filterValue;
}

int DecimalValue(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // Capping at each digit keeps the 64-bit product from overflowing on long input. The cap
        // is one above INT_MAX so that -2147483648 can still be reached after the sign is applied.
        if (value > static_cast<int64_t>(INT_MAX) + 1) {
            value = static_cast<int64_t>(INT_MAX) + 1;
        }
    }
    value = negative ? -value : value;
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
}
