// Control of the stand-in registry, for the host and the tests: seeding keys and values, reading
// them back as stored, failures on demand, and keeping the whole registry in a file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/registry.h"

namespace standin {

// One registry value: its type and its bytes exactly as stored.
struct RegistryValue {
    std::u16string name;
    DWORD type = REG_BINARY;
    std::vector<BYTE> bytes;

    // REG_SZ holding the characters of `text`, with or without the terminating NUL.
    static RegistryValue String(std::u16string_view name, std::u16string_view text, bool withTerminator = true);
    static RegistryValue Dword(std::u16string_view name, DWORD value);
    static RegistryValue Binary(std::u16string_view name, std::vector<BYTE> bytes);
};

// `root` is HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE (anything else: false / nothing); `keyPath`
// is '\'-separated below it, as for RegOpenKeyExW. No access checks apply here.

// Creates the key and the keys on its way; true when it exists afterwards.
PLATFORM_API bool CreateRegistryKey(HKEY root, std::u16string_view keyPath);
// Stores the value, creating the key when missing.
PLATFORM_API bool SetRegistryValue(HKEY root, std::u16string_view keyPath, RegistryValue value);
PLATFORM_API bool RegistryKeyExists(HKEY root, std::u16string_view keyPath);
PLATFORM_API std::optional<RegistryValue> GetRegistryValue(HKEY root, std::u16string_view keyPath,
                                                           std::u16string_view valueName);
// The key's values in their order; empty for a missing key.
PLATFORM_API std::vector<RegistryValue> RegistryValues(HKEY root, std::u16string_view keyPath);
// The names of the key's subkeys in their order.
PLATFORM_API std::vector<std::u16string> RegistrySubKeys(HKEY root, std::u16string_view keyPath);
// Removes the key with everything below it; handles open on it then fail with
// ERROR_KEY_DELETED. False when it does not exist.
PLATFORM_API bool DeleteRegistryKey(HKEY root, std::u16string_view keyPath);
PLATFORM_API bool DeleteRegistryValue(HKEY root, std::u16string_view keyPath, std::u16string_view valueName);

// While non-zero, every RegSetValueExW answers this error and stores nothing.
PLATFORM_API void SetRegistryWriteFailure(DWORD error);
// While non-zero, every RegCreateKeyExW that would create a key answers this error instead.
PLATFORM_API void SetRegistryCreateFailure(DWORD error);

// The number of registry handles open now (HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE not
// counted), so that tests can see every opened key closed.
PLATFORM_API std::size_t OpenRegistryHandleCount();

// Keeps both trees in a file (a JSON document) and reads them back; loading replaces the
// trees. False when the file cannot be written, read or understood (the trees are then
// unchanged).
PLATFORM_API bool SaveRegistry(const std::filesystem::path& file);
PLATFORM_API bool LoadRegistry(const std::filesystem::path& file);

// Closes every handle, empties both trees and clears the failure settings.
PLATFORM_API void ResetRegistry();

}  // namespace standin
