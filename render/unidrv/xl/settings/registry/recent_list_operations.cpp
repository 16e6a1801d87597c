// The named operations of the four recent lists.
#include "settings/registry/recent_lists.h"

// Binds the shared search to the account ID list; *position is written on a match only, so test
// the result before using it.
bool FindRecentAccountId(HANDLE printer, LPCWSTR text, DWORD* position)
{
    return FindRecentEntry(kRecentAccountIds, printer, text, position);
}
// Runs from the higher position to the lower: with first 3 and last 1, readable entries 3, 2 and 1
// go to 4, 3 and 2, and entry 1 keeps its old text until it is overwritten.
bool ShiftRecentAccountIds(HANDLE printer, DWORD first, DWORD last)
{
    return ShiftRecentEntries(kRecentAccountIds, printer, first, last);
}
// The test for an empty text comes before the key is opened, so a refused text changes neither
// entries nor counter.
bool AddRecentAccountId(HANDLE printer, LPCWSTR text, DWORD position)
{
    // Only this list refuses an empty text; the others' callers never pass one.
    return text != nullptr && text[0] != 0 && AddRecentEntry(kRecentAccountIds, printer, text, position);
}
// 0 stands both for an empty list and for a counter that could not be read.
DWORD GetRecentAccountIdCount(HANDLE printer) { return GetRecentEntryCount(kRecentAccountIds, printer); }
// Writes the counter alone; after lowering it, the texts beyond the count stay stored and
// FindRecentUserName's counterpart here still searches them.
bool SetRecentAccountIdCount(HANDLE printer, DWORD count)
{
    return SetRecentEntryCount(kRecentAccountIds, printer, count);
}

bool FindRecentUserName(HANDLE printer, LPCWSTR text, DWORD* position)
{
    return FindRecentEntry(kRecentUserNames, printer, text, position);
}
bool ShiftRecentUserNames(HANDLE printer, DWORD first, DWORD last)
{
    return ShiftRecentEntries(kRecentUserNames, printer, first, last);
}
// An empty text is not refused here; it would be stored as zero bytes, which the search passes
// over.
bool AddRecentUserName(HANDLE printer, LPCWSTR text, DWORD position)
{
    return AddRecentEntry(kRecentUserNames, printer, text, position);
}
DWORD GetRecentUserNameCount(HANDLE printer) { return GetRecentEntryCount(kRecentUserNames, printer); }
bool SetRecentUserNameCount(HANDLE printer, DWORD count) { return SetRecentEntryCount(kRecentUserNames, printer, count); }

bool FindRecentAccountNumber(HANDLE printer, LPCWSTR text, DWORD* position)
{
    return FindRecentEntry(kRecentAccountNumbers, printer, text, position);
}
// True means that the positions were accepted and the key opened, not that an entry moved.
bool ShiftRecentAccountNumbers(HANDLE printer, DWORD first, DWORD last)
{
    return ShiftRecentEntries(kRecentAccountNumbers, printer, first, last);
}
// With position 1 the text becomes the most recent entry; one that is already there is simply
// rewritten in place.
bool AddRecentAccountNumber(HANDLE printer, LPCWSTR text, DWORD position)
{
    return AddRecentEntry(kRecentAccountNumbers, printer, text, position);
}
DWORD GetRecentAccountNumberCount(HANDLE printer) { return GetRecentEntryCount(kRecentAccountNumbers, printer); }
bool SetRecentAccountNumberCount(HANDLE printer, DWORD count)
{
    return SetRecentEntryCount(kRecentAccountNumbers, printer, count);
}

bool FindRecentDepartmentNumber(HANDLE printer, LPCWSTR text, DWORD* position)
{
    return FindRecentEntry(kRecentDepartmentNumbers, printer, text, position);
}
bool ShiftRecentDepartmentNumbers(HANDLE printer, DWORD first, DWORD last)
{
    return ShiftRecentEntries(kRecentDepartmentNumbers, printer, first, last);
}
bool AddRecentDepartmentNumber(HANDLE printer, LPCWSTR text, DWORD position)
{
    return AddRecentEntry(kRecentDepartmentNumbers, printer, text, position);
}
DWORD GetRecentDepartmentNumberCount(HANDLE printer)
{
    return GetRecentEntryCount(kRecentDepartmentNumbers, printer);
}
// The count is stored as given, without a limit of 5; AddRecentEntry caps it when reading it back.
bool SetRecentDepartmentNumberCount(HANDLE printer, DWORD count)
{
    return SetRecentEntryCount(kRecentDepartmentNumbers, printer, count);
}
