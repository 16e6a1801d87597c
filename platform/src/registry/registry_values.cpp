// RegQueryValueExW, RegSetValueExW and RegEnumValueW: bytes exactly as stored, with the
// platform's size protocol.
#include <algorithm>

#include "core/wide_utf8.h"
#include "registry/registry_state.h"
#include "win/errors.h"

using namespace standin;
using namespace standin::detail;

namespace {

// A null name becomes the empty view, so a null pointer and an empty string lead a lookup to the
// same value.
std::u16string_view View(LPCWSTR text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text, WideLength(text));
}

// The handle's key, provided the handle holds `right`.
LONG KeyWithRight(RegistryState& state, HKEY key, REGSAM right, RegistryHandle& out)
{
    if (const LONG error = ResolveHandle(state, key, out); error != ERROR_SUCCESS) {
        return error;
    }
    // Each bit of `right` must be in the handle's access, so a mask of several rights is refused
    // when just one of them is missing.
    return (out.access & right) == right ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// The size protocol shared by the query and the enumeration: no buffer answers the size; a short
// buffer answers ERROR_MORE_DATA and the size; otherwise the bytes are copied.
LONG CopyData(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD size)
{
    // The type goes out before the size is looked at, so a caller with a short buffer still learns
    // it.
    if (type != nullptr) {
        *type = value.type;
    }
    const DWORD stored = static_cast<DWORD>(value.bytes.size());
    if (size == nullptr) {
        return ERROR_SUCCESS;
    }
    if (data == nullptr) {
        *size = stored;
        return ERROR_SUCCESS;
    }
    // With 10 bytes stored and *size at 4, nothing is copied, *size becomes 10 and the caller can
    // retry with a buffer that large.
    if (*size < stored) {
        *size = stored;
        return ERROR_MORE_DATA;
    }
    std::copy(value.bytes.begin(), value.bytes.end(), data);
    *size = stored;
    return ERROR_SUCCESS;
}

}  // namespace

extern "C" LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                    LPDWORD size)
{
    if (reserved != nullptr || (data != nullptr && size == nullptr)) {
        return ERROR_INVALID_PARAMETER;
    }
    auto& state = Registry();
    // Held until the return: `value` points into the key's own list, which RegSetValueExW may grow
    // or overwrite from another thread.
    std::lock_guard guard(state.lock);
    RegistryHandle handle;
    if (const LONG error = KeyWithRight(state, key, KEY_QUERY_VALUE, handle); error != ERROR_SUCCESS) {
        return error;
    }
    const RegistryValue* value = FindRegistryValue(*handle.key, View(valueName));
    if (value == nullptr) {
        return ERROR_FILE_NOT_FOUND;
    }
    return CopyData(*value, type, data, size);
}

extern "C" LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                                  DWORD size)
{
    const std::u16string_view name = View(valueName);
    if (reserved != 0 || (data == nullptr && size != 0) || name.size() > REG_MAX_VALUE_NAME_LENGTH) {
        return ERROR_INVALID_PARAMETER;
    }
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    RegistryHandle handle;
    if (const LONG error = KeyWithRight(state, key, KEY_SET_VALUE, handle); error != ERROR_SUCCESS) {
        return error;
    }
    // A set failure code ends the call after the handle and right checks but before the key
    // changes, so the old value survives.
    if (state.writeFailure != 0) {
        return static_cast<LSTATUS>(state.writeFailure);
    }
    std::vector<BYTE> bytes;
    if (size != 0) {
        bytes.assign(data, data + size);
    }
    // Overwriting in place keeps the value's index for RegEnumValueW; a new name goes to the end
    // of the list.
    if (RegistryValue* value = FindRegistryValue(*handle.key, name)) {
        value->type = type;  // the name keeps the spelling it was first stored with
        value->bytes = std::move(bytes);
    } else {
        handle.key->values.push_back({std::u16string(name), type, std::move(bytes)});
    }
    return ERROR_SUCCESS;
}

extern "C" LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD nameLength, LPDWORD reserved,
                                 LPDWORD type, LPBYTE data, LPDWORD size)
{
    if (valueName == nullptr || nameLength == nullptr || reserved != nullptr || (data != nullptr && size == nullptr)) {
        return ERROR_INVALID_PARAMETER;
    }
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    RegistryHandle handle;
    if (const LONG error = KeyWithRight(state, key, KEY_QUERY_VALUE, handle); error != ERROR_SUCCESS) {
        return error;
    }
    if (index >= handle.key->values.size()) {
        return ERROR_NO_MORE_ITEMS;
    }
    const RegistryValue& value = handle.key->values[index];
    // *nameLength comes in as room including the terminator: a five-character name needs 6, and 5
    // is refused with *nameLength unchanged.
    if (*nameLength <= value.name.size()) {
        return ERROR_MORE_DATA;
    }
    std::copy(value.name.begin(), value.name.end(), valueName);
    valueName[value.name.size()] = 0;
    *nameLength = static_cast<DWORD>(value.name.size());
    // ERROR_MORE_DATA from here comes after the name was written. *nameLength then holds 5 for
    // that five-character name, so a retry must raise it again or the check above refuses it.
    return CopyData(value, type, data, size);
}
