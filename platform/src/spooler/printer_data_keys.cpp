// Printer data: GetPrinterDataExW and SetPrinterDataExW under keys, and GetPrinterDataW and
// SetPrinterDataW, whose untyped byte values are those of the key "PrinterDriverData".
#include <algorithm>

#include "core/wide_utf8.h"
#include <shared_mutex>

#include "spooler/spooler_state.h"
#include "win/errors.h"

using namespace standin;
using namespace standin::detail;

namespace {

// Values under this key live in the printer's definition; those of other keys live in extras.keys.
constexpr char16_t kDriverDataKey[] = u"PrinterDriverData";

// Null turns into an empty view, so one key.empty() test refuses both a null and an empty key. The
// view borrows the caller's text.
std::u16string_view View(LPCWSTR text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text, WideLength(text));
}

bool IsDriverDataKey(std::u16string_view key) { return EqualsIgnoringAsciiCase(key, kDriverDataKey); }

// Finds the value list of a key, ignoring ASCII case. The driver data list is there for every
// printer, so that key never gives null; another unknown key gives null unless `create` is set.
// The pointer leads into the printer's state, so use it only under the state's lock.
std::vector<PrinterDataValue>* ValuesOf(Printer& printer, std::u16string_view key, bool create)
{
    if (IsDriverDataKey(key)) {
        return &printer.definition.data;
    }
    for (auto& entry : printer.extras.keys) {
        if (EqualsIgnoringAsciiCase(entry.name, key)) {
            return &entry.values;
        }
    }
    if (!create) {
        return nullptr;
    }
    // The new key keeps the spelling of its first use.
    printer.extras.keys.push_back({std::u16string(key), {}});
    return &printer.extras.keys.back().values;
}

// The pointer leads into the vector, so adding a value may invalidate it.
PrinterDataValue* FindIn(std::vector<PrinterDataValue>& values, std::u16string_view name)
{
    for (auto& value : values) {
        if (EqualsIgnoringAsciiCase(value.name, name)) {
            return &value;
        }
    }
    return nullptr;
}

// Replaces or appends. Storing "Copies" and then "COPIES" leaves one entry, named "Copies", with
// the second type and bytes.
void Store(std::vector<PrinterDataValue>& values, PrinterDataValue value)
{
    if (PrinterDataValue* existing = FindIn(values, value.name)) {
        existing->type = value.type;  // the name keeps the spelling it was first stored with
        existing->bytes = std::move(value.bytes);
    } else {
        values.push_back(std::move(value));
    }
}

}  // namespace

extern "C" DWORD GetPrinterDataExW(HANDLE printer, LPCWSTR keyName, LPCWSTR valueName, LPDWORD type, LPBYTE data,
                                   DWORD size, LPDWORD needed)
{
    auto& state = Spooler();
    std::shared_lock guard(state.lock);  // reads only
    PrinterHandle* handle = FindHandle(state, printer);
    if (handle == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    const std::u16string_view key = View(keyName);
    // Only a null value name is refused; an empty one is looked up like other names.
    if (key.empty() || valueName == nullptr || needed == nullptr || (data == nullptr && size != 0)) {
        return ERROR_INVALID_PARAMETER;
    }
    std::vector<PrinterDataValue>* values = ValuesOf(*handle->printer, key, false);
    // A missing key and a missing value end alike, in ERROR_FILE_NOT_FOUND. A read never creates
    // the key.
    const PrinterDataValue* value = values ? FindIn(*values, View(valueName)) : nullptr;
    if (value == nullptr) {
        return ERROR_FILE_NOT_FOUND;
    }
    *needed = static_cast<DWORD>(value->bytes.size());
    if (type != nullptr) {
        *type = value->type;
    }
    // The size and type have been reported by now, so the caller can retry with a larger buffer.
    if (size < value->bytes.size()) {
        return ERROR_MORE_DATA;
    }
    std::copy(value->bytes.begin(), value->bytes.end(), data);
    return ERROR_SUCCESS;
}

extern "C" DWORD SetPrinterDataExW(HANDLE printer, LPCWSTR keyName, LPCWSTR valueName, DWORD type, LPBYTE data,
                                   DWORD size)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    PrinterHandle* handle = FindHandle(state, printer);
    if (handle == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    // Printer data is the printer's configuration: only a handle opened to administer it may change it.
    if ((handle->access & PRINTER_ACCESS_ADMINISTER) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    const std::u16string_view key = View(keyName);
    if (key.empty() || valueName == nullptr || (data == nullptr && size != 0)) {
        return ERROR_INVALID_PARAMETER;
    }
    // Tested before ValuesOf, so a forced failure does not leave an empty new key behind.
    if (state.setPrinterDataFailure != 0) {
        return state.setPrinterDataFailure;
    }
    std::vector<BYTE> bytes;
    if (size != 0) {
        bytes.assign(data, data + size);
    }
    // With `create` true the list is never null, so it can be dereferenced directly.
    Store(*ValuesOf(*handle->printer, key, true), {std::u16string(View(valueName)), type, std::move(bytes)});
    return ERROR_SUCCESS;
}

// The unkeyed values are those of the key "PrinterDriverData".
extern "C" DWORD GetPrinterDataW(HANDLE printer, LPWSTR valueName, LPDWORD type, LPBYTE data, DWORD size,
                                 LPDWORD needed)
{
    // No lock is taken here: GetPrinterDataExW takes it, and a shared_mutex must not be locked
    // again by the thread that holds it.
    return GetPrinterDataExW(printer, kDriverDataKey, valueName, type, data, size, needed);
}

extern "C" DWORD SetPrinterDataW(HANDLE printer, LPWSTR valueName, DWORD type, LPBYTE data, DWORD size)
{
    // Going through the keyed call means that this one needs a handle with administer access too.
    return SetPrinterDataExW(printer, kDriverDataKey, valueName, type, data, size);
}

namespace standin {

// Works by printer name and not through a handle, so neither the access check nor
// setPrinterDataFailure applies. An unknown printer or an empty key gives false.
bool SetKeyedPrinterData(std::u16string_view printer, std::u16string_view keyName, PrinterDataValue value)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    auto found = FindPrinter(state, printer);
    if (!found || keyName.empty()) {
        return false;
    }
    Store(*ValuesOf(*found, keyName, true), std::move(value));
    return true;
}

// Returns a copy that stays usable after the lock is released, or nullopt when the printer, the
// key or the value is missing.
std::optional<PrinterDataValue> KeyedPrinterData(std::u16string_view printer, std::u16string_view keyName,
                                                 std::u16string_view valueName)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    auto found = FindPrinter(state, printer);
    std::vector<PrinterDataValue>* values = found ? ValuesOf(*found, keyName, false) : nullptr;
    const PrinterDataValue* value = values ? FindIn(*values, valueName) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

// Replaces the details as a whole, the DEVMODE bytes included. To change one field, start from
// what GetPrinterDetails returns; the two calls lock separately, so a change made between them is
// overwritten.
bool SetPrinterDetails(std::u16string_view printer, PrinterDetails details)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    auto found = FindPrinter(state, printer);
    if (!found) {
        return false;
    }
    found->extras.details = std::move(details);
    return true;
}

std::optional<PrinterDetails> GetPrinterDetails(std::u16string_view printer)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    auto found = FindPrinter(state, printer);
    return found ? std::optional(found->extras.details) : std::nullopt;
}

}  // namespace standin
