// The four five-entry recent lists of accounting texts, most recent first, kept as values of the
// user's "Software\<vendor key name>\Printers" key: entry i (1..5) is the REG_SZ "<base><i>"
// (stored without a terminator), the REG_DWORD counter holds the number of entries.
#pragma once

#include "win/types.h"

inline constexpr DWORD kRecentListLength = 5;

// One list's names and the capacity of its entries (characters with the terminator).
struct RecentListSpec {
    const WCHAR* entryBase;
    const WCHAR* counterName;
    DWORD capacity;
};

extern const RecentListSpec kRecentAccountIds;
extern const RecentListSpec kRecentUserNames;
extern const RecentListSpec kRecentAccountNumbers;
extern const RecentListSpec kRecentDepartmentNumbers;

// The list operations, for any of the four lists. Positions run from 1 to 5; a position outside
// that range is refused (false). An entry is read within the list's capacity and terminated; an
// entry that does not fit counts as unreadable.
//
// Find: the position of the first entry equal to `text` (case counts).
bool FindRecentEntry(const RecentListSpec& list, HANDLE printer, LPCWSTR text, DWORD* position);
// Moves entries first..last (first >= last; a first of 5 counts as 4) one place down, from the
// first back to the last; stops at the first entry that cannot be read. True when the key opened.
bool ShiftRecentEntries(const RecentListSpec& list, HANDLE printer, DWORD first, DWORD last);
// Writes `text` as entry `position`, first making room: a text already in the list moves instead
// of being copied, other entries from `position` on move down, the fifth is dropped.
bool AddRecentEntry(const RecentListSpec& list, HANDLE printer, LPCWSTR text, DWORD position);
DWORD GetRecentEntryCount(const RecentListSpec& list, HANDLE printer);
bool SetRecentEntryCount(const RecentListSpec& list, HANDLE printer, DWORD count);

// Account IDs ("Account ID<i>", "CurrentNumberOfAccountIDs", 17 characters); the add refuses an
// empty text.
bool FindRecentAccountId(HANDLE printer, LPCWSTR text, DWORD* position);
bool ShiftRecentAccountIds(HANDLE printer, DWORD first, DWORD last);
bool AddRecentAccountId(HANDLE printer, LPCWSTR text, DWORD position);
DWORD GetRecentAccountIdCount(HANDLE printer);
bool SetRecentAccountIdCount(HANDLE printer, DWORD count);

// User names ("User Name<i>", "CurrentNumberOfUserNames", 65 characters).
bool FindRecentUserName(HANDLE printer, LPCWSTR text, DWORD* position);
bool ShiftRecentUserNames(HANDLE printer, DWORD first, DWORD last);
bool AddRecentUserName(HANDLE printer, LPCWSTR text, DWORD position);
DWORD GetRecentUserNameCount(HANDLE printer);
bool SetRecentUserNameCount(HANDLE printer, DWORD count);

// Account numbers ("Account Number<i>", "CurrentNumberOfAccountNumbers", 33 characters).
bool FindRecentAccountNumber(HANDLE printer, LPCWSTR text, DWORD* position);
bool ShiftRecentAccountNumbers(HANDLE printer, DWORD first, DWORD last);
bool AddRecentAccountNumber(HANDLE printer, LPCWSTR text, DWORD position);
DWORD GetRecentAccountNumberCount(HANDLE printer);
bool SetRecentAccountNumberCount(HANDLE printer, DWORD count);

// Department numbers ("Department Number<i>", "CurrentNumberOfDepartmentNumbers", 33 characters).
bool FindRecentDepartmentNumber(HANDLE printer, LPCWSTR text, DWORD* position);
bool ShiftRecentDepartmentNumbers(HANDLE printer, DWORD first, DWORD last);
bool AddRecentDepartmentNumber(HANDLE printer, LPCWSTR text, DWORD position);
DWORD GetRecentDepartmentNumberCount(HANDLE printer);
bool SetRecentDepartmentNumberCount(HANDLE printer, DWORD count);
