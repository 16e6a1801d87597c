// The recent lists' operations over the vendor "Printers" key. Each operation opens the key
// itself (created when missing) and closes it before it returns.
#include "settings/registry/recent_lists.h"

#include <algorithm>
#include <string>
#include <vector>

#include "settings/registry/printer_keys.h"
#include "settings/raised_error.h"
#include "win/errors.h"
#include "win/registry.h"
#include "win/strsafe.h"
#include "win/wstring.h"

// The capacities include the terminator, so 17 lets an account ID of 16 characters be read back
// whole. The strings are the registry value names themselves: changing one loses sight of the
// entries already stored.
const RecentListSpec kRecentAccountIds = {u"Account ID", u"CurrentNumberOfAccountIDs", 17};
const RecentListSpec kRecentUserNames = {u"User Name", u"CurrentNumberOfUserNames", 65};
const RecentListSpec kRecentAccountNumbers = {u"Account Number", u"CurrentNumberOfAccountNumbers", 33};
const RecentListSpec kRecentDepartmentNumbers = {u"Department Number", u"CurrentNumberOfDepartmentNumbers", 33};

namespace {

// The longest name formed here, "Department Number" with one digit, takes 18 characters and a
// terminator.
constexpr std::size_t kEntryNameCapacity = 50;

// Owns the vendor key for the length of one operation, so that every early return closes it. A
// null result and a RaisedError from the opener both end as a null get(), which each user must
// test first.
class PrintersKey {
public:
    explicit PrintersKey(HANDLE printer)
    {
        try {
            key_ = OpenVendorPrintersKey(nullptr, KEY_ALL_ACCESS, printer);
        } catch (const RaisedError&) {
            key_ = nullptr;
        }
    }
    ~PrintersKey()
    {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    // A copy would close the same handle a second time.
    PrintersKey(const PrintersKey&) = delete;
    PrintersKey& operator=(const PrintersKey&) = delete;

    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

bool IsPosition(DWORD position) { return position >= 1 && position <= kRecentListLength; }

// "<base><position>", as "%s%d" forms it.
void EntryName(const RecentListSpec& list, DWORD position, WCHAR (&name)[kEntryNameCapacity])
{
    StringCchPrintfW(name, kEntryNameCapacity, u"%s%d", list.entryBase, static_cast<int>(position));
}

// Reads entry `position` into `text` (the list's capacity): the registry's error; on success
// `text` is terminated within the capacity (a value that fills it exactly loses its last
// character to the terminator) and *bytes is the stored size.
LSTATUS ReadEntry(HKEY key, const RecentListSpec& list, DWORD position, std::vector<WCHAR>& text, DWORD* bytes)
{
    WCHAR name[kEntryNameCapacity];
    EntryName(list, position, name);
    text.assign(list.capacity, 0);
    // Counted in bytes: the buffer's size goes in, the stored size comes out.
    DWORD size = list.capacity * sizeof(WCHAR);
    const LSTATUS error = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size);
    if (error != ERROR_SUCCESS) {
        return error;
    }
    // Entries are stored without a terminator, so one is set behind the last character read: 10
    // bytes put it at index 5. In a 17-character list a value of 34 bytes would give index 17,
    // hence the limit of 16.
    text[std::min<DWORD>(size / sizeof(WCHAR), list.capacity - 1)] = 0;
    *bytes = size;
    return ERROR_SUCCESS;
}

// Stored as REG_SZ without the terminating NUL.
bool WriteEntry(HKEY key, const RecentListSpec& list, DWORD position, LPCWSTR text)
{
    WCHAR name[kEntryNameCapacity];
    EntryName(list, position, name);
    // The registry wants bytes, not characters: "1234" is stored as 8.
    const DWORD bytes = static_cast<DWORD>(wcslen(text) * sizeof(WCHAR));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes) == ERROR_SUCCESS;
}

}  // namespace

bool FindRecentEntry(const RecentListSpec& list, HANDLE printer, LPCWSTR text, DWORD* position)
{
    if (text == nullptr || position == nullptr) {
        return false;
    }
    PrintersKey key(printer);
    if (key.get() == nullptr) {
        return false;
    }
    std::vector<WCHAR> entry;
    // Tries the five positions whatever the counter says.
    for (DWORD i = 1; i <= kRecentListLength; ++i) {
        DWORD bytes = 0;
        const LSTATUS error = ReadEntry(key.get(), list, i, entry, &bytes);
        if (error == ERROR_MORE_DATA) {
            continue;  // too long to be one of ours
        }
        // A missing entry ends the search, so a match behind a gap is not found.
        if (error != ERROR_SUCCESS) {
            return false;
        }
        // A value of zero bytes matches nothing, not even an empty text.
        if (bytes != 0 && lstrcmpW(entry.data(), text) == 0) {
            *position = i;
            return true;
        }
    }
    return false;
}

bool ShiftRecentEntries(const RecentListSpec& list, HANDLE printer, DWORD first, DWORD last)
{
    if (first == kRecentListLength) {
        first = kRecentListLength - 1;  // the fifth entry is overwritten, never moved further
    }
    if (!IsPosition(first) || !IsPosition(last)) {
        return false;
    }
    PrintersKey key(printer);
    if (key.get() == nullptr) {
        return false;
    }
    std::vector<WCHAR> entry;
    // Goes from the high position to the low so that each entry is copied before its place is
    // overwritten: first 3 and last 1 write places 4, 3 and 2. As last is at least 1, the unsigned
    // index stops at 0 at the latest and cannot wrap. A first below last moves nothing.
    for (DWORD i = first; i >= last; --i) {
        DWORD bytes = 0;
        if (ReadEntry(key.get(), list, i, entry, &bytes) != ERROR_SUCCESS) {
            break;
        }
        WriteEntry(key.get(), list, i + 1, entry.data());
    }
    return true;
}

DWORD GetRecentEntryCount(const RecentListSpec& list, HANDLE printer)
{
    PrintersKey key(printer);
    if (key.get() == nullptr) {
        return 0;
    }
    DWORD count = 0;
    DWORD size = sizeof count;
    if (RegQueryValueExW(key.get(), list.counterName, nullptr, nullptr, reinterpret_cast<BYTE*>(&count), &size) !=
        ERROR_SUCCESS) {
        return 0;
    }
    return count;
}

bool SetRecentEntryCount(const RecentListSpec& list, HANDLE printer, DWORD count)
{
    PrintersKey key(printer);
    if (key.get() == nullptr) {
        return false;
    }
    return RegSetValueExW(key.get(), list.counterName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count),
                          sizeof count) == ERROR_SUCCESS;
}

bool AddRecentEntry(const RecentListSpec& list, HANDLE printer, LPCWSTR text, DWORD position)
{
    if (text == nullptr || !IsPosition(position)) {
        return false;
    }
    // A counter beyond the list's length (written by someone else) counts as a full list.
    DWORD count = std::min(GetRecentEntryCount(list, printer), kRecentListLength);
    // With a count of 0 the search is skipped, so texts left over in the key play no part.
    if (count > 0) {
        DWORD existing = 0;
        if (FindRecentEntry(list, printer, text, &existing)) {
            // With the text at 4 and position 1, entries 3, 2 and 1 move to 4, 3 and 2 and the
            // count stays, since nothing was added.
            if (position < existing) {
                ShiftRecentEntries(list, printer, existing - 1, position);  // the old copy is overwritten
            }
        } else if (count >= position) {
            // A new text for place 1 of a list of 3 moves entries 3 to 1 down and makes the count
            // 4. In a full list the shift starts at 4, so the fifth entry is lost and the count
            // remains 5.
            ShiftRecentEntries(list, printer, count, position);
            count = std::min(count + 1, kRecentListLength);
        }
    }
    {
        // Opened for this write alone; the block closes it before SetRecentEntryCount opens its
        // own.
        PrintersKey key(printer);
        if (key.get() == nullptr || !WriteEntry(key.get(), list, position, text)) {
            return false;
        }
    }
    // An insertion above has already raised the count, so only a text placed behind the counted
    // entries is added here: count 0 and position 1 store 1.
    SetRecentEntryCount(list, printer, count < position ? count + 1 : count);
    return true;
}
