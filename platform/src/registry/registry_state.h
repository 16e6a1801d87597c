// The registry's process-wide state: the two trees, the open key handles and the failures set on
// demand. One lock guards all of it; every entry point takes it.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "standin/registry.h"

namespace standin::detail {

struct RegistryKey {
    std::u16string name;  // the spelling it was created with
    std::vector<RegistryValue> values;
    std::vector<std::shared_ptr<RegistryKey>> subKeys;
    bool deleted = false;  // removed from its tree while a handle still held it
};

struct RegistryHandle {
    std::shared_ptr<RegistryKey> key;
    REGSAM access = 0;
    bool machine = false;  // below HKEY_LOCAL_MACHINE
};

struct RegistryState {
    std::mutex lock;
    std::shared_ptr<RegistryKey> currentUser = std::make_shared<RegistryKey>();
    std::shared_ptr<RegistryKey> localMachine = std::make_shared<RegistryKey>();
    std::map<HKEY, RegistryHandle> handles;
    UINT_PTR nextHandle = 0x7000;
    DWORD writeFailure = 0;
    DWORD createFailure = 0;
};

RegistryState& Registry();

// The key behind a handle (HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE included): ERROR_SUCCESS, or
// ERROR_INVALID_HANDLE / ERROR_KEY_DELETED.
LONG ResolveHandle(RegistryState& state, HKEY key, RegistryHandle& out);

// Splits a key path into its names: repeated and trailing '\' count as one; a leading '\' or a
// name over 255 characters gives ERROR_INVALID_PARAMETER. A null or empty path gives no names.
LONG SplitKeyPath(std::u16string_view path, std::vector<std::u16string_view>& names);

std::shared_ptr<RegistryKey> FindSubKey(const RegistryKey& key, std::u16string_view name);
// Walks the names below `key`; null when one is missing.
std::shared_ptr<RegistryKey> WalkKeys(std::shared_ptr<RegistryKey> key, const std::vector<std::u16string_view>& names);
RegistryValue* FindRegistryValue(RegistryKey& key, std::u16string_view name);
// Marks the key and everything below it deleted.
void MarkDeleted(RegistryKey& key);

// The tree of a predefined root; null for any other handle.
std::shared_ptr<RegistryKey> RootOf(RegistryState& state, HKEY root);

}  // namespace standin::detail
