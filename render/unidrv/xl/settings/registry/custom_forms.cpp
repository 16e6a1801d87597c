/*
 * Reads the user's custom paper forms from the registry. One function fetches the stored count
 * from the printer settings key, the other turns one value of the custom forms key into a form
 * record. Each call opens its own key and leaves the closing to a scoped object, and a RaisedError
 * from the opening is answered like a failed read, with 0 or false.
 */
#include "settings/registry/custom_forms.h"

#include <cstring>
#include <new>

#include "settings/registry/printer_keys.h"
#include "settings/raised_error.h"
#include "win/errors.h"
#include "win/registry.h"
#include "win/wstring.h"

namespace {

// Closes the key on every path out of a reader.
class KeyCloser {
public:
    explicit KeyCloser(HKEY key) : key_(key) {}
    ~KeyCloser()
    {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    // Not copyable, since two closers of one handle would close it twice.
    KeyCloser(const KeyCloser&) = delete;
    KeyCloser& operator=(const KeyCloser&) = delete;

private:
    HKEY key_;
};

}  // namespace

DWORD GetCustomFormCount(HANDLE printer)
{
    HKEY key = nullptr;
    try {
        key = OpenPrinterSettingsKey(nullptr, printer);
    } catch (const RaisedError&) {
        return 0;
    }
    if (key == nullptr) {
        return 0;
    }
    KeyCloser closer(key);
    DWORD count = 0;
    // Passed in as the buffer's capacity: a stored value longer than 4 bytes makes the query fail,
    // and the count is then 0.
    DWORD size = sizeof count;
    if (RegQueryValueExW(key, u"NumberOfCustomForms", nullptr, nullptr, reinterpret_cast<BYTE*>(&count), &size) !=
        ERROR_SUCCESS) {
        return 0;
    }
    return count;
}

bool ReadCustomForm(HANDLE printer, FORM_INFO_1W* form, LPWSTR name, LPCWSTR valueName)
{
    if (printer == nullptr || form == nullptr || name == nullptr || valueName == nullptr) {
        return false;
    }
    HKEY key = nullptr;
    try {
        key = OpenCustomFormsKey(nullptr, printer);
    } catch (const RaisedError&) {
        return false;
    }
    if (key == nullptr) {
        return false;
    }
    KeyCloser closer(key);
    DWORD size = 0;
    // The size is asked for first, so that an empty or oversized value is refused before any data
    // is read.
    if (RegQueryValueExW(key, valueName, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS || size == 0 ||
        size > sizeof(CustomFormValue)) {
        return false;
    }
    // Zeroed because a short value fills only its start: one of 132 bytes ends before width, so
    // both sides read as 0.
    CustomFormValue value{};
    if (RegQueryValueExW(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS) {
        return false;
    }
    // The stored name must end within its 65 characters; the buffer is never read past them.
    const std::size_t length = wcsnlen(value.name, kCustomFormNameCapacity);
    // wcsnlen answers 65 when it finds no terminator, so 64 is the longest length accepted.
    if (length >= kCustomFormNameCapacity) {
        return false;
    }
    std::memcpy(name, value.name, length * sizeof(WCHAR));
    name[length] = 0;
    form->Flags = FORM_USER;
    // The record borrows the caller's buffer: it must outlive the form, and reusing it for another
    // form changes this one's name.
    form->pName = name;
    form->Size = {value.width, value.height};
    form->ImageableArea = {0, 0, 0, 0};
    return true;
}
