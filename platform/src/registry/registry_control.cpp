// The registry's control API (standin/registry.h), apart from keeping it in a file.
#include <cstring>

#include "core/wide_utf8.h"
#include "registry/registry_state.h"

namespace standin {

using namespace detail;

namespace {

// The key at the path below a predefined root; created on the way when `create` is set.
std::shared_ptr<RegistryKey> KeyAt(RegistryState& state, HKEY root, std::u16string_view path, bool create)
{
    // Any root other than the two predefined ones gives null, and so does a malformed path, before
    // a key is created.
    std::shared_ptr<RegistryKey> key = RootOf(state, root);
    std::vector<std::u16string_view> names;
    if (!key || SplitKeyPath(path, names) != 0) {
        return nullptr;
    }
    // An empty path skips the loop and gives the root itself.
    for (const auto name : names) {
        std::shared_ptr<RegistryKey> next = FindSubKey(*key, name);
        if (!next) {
            if (!create) {
                return nullptr;
            }
            next = std::make_shared<RegistryKey>();
            next->name = std::u16string(name);
            // The tree takes its reference here, before next is moved from below.
            key->subKeys.push_back(next);
        }
        key = std::move(next);
    }
    return key;
}

}  // namespace

// The terminator is part of the stored data only on request: "ab" takes 6 bytes with it and 4
// without. An empty text without it gives no bytes at all.
RegistryValue RegistryValue::String(std::u16string_view name, std::u16string_view text, bool withTerminator)
{
    std::u16string characters(text);
    const std::size_t count = characters.size() + (withTerminator ? 1 : 0);  // c_str() holds the NUL
    std::vector<BYTE> bytes(count * sizeof(char16_t));
    if (!bytes.empty()) {
        std::memcpy(bytes.data(), characters.c_str(), bytes.size());
    }
    return {std::u16string(name), REG_SZ, std::move(bytes)};
}

// The four bytes are stored in the machine's own byte order.
RegistryValue RegistryValue::Dword(std::u16string_view name, DWORD value)
{
    std::vector<BYTE> bytes(sizeof(DWORD));
    std::memcpy(bytes.data(), &value, sizeof(DWORD));
    return {std::u16string(name), REG_DWORD, std::move(bytes)};
}

RegistryValue RegistryValue::Binary(std::u16string_view name, std::vector<BYTE> bytes)
{
    return {std::u16string(name), REG_BINARY, std::move(bytes)};
}

// Also true when the key already exists. Neither access rights nor the create failure set on
// demand are consulted.
bool CreateRegistryKey(HKEY root, std::u16string_view keyPath)
{
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    return KeyAt(state, root, keyPath, true) != nullptr;
}

// Missing keys on the path are created first. False means a bad root or path.
bool SetRegistryValue(HKEY root, std::u16string_view keyPath, RegistryValue value)
{
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    std::shared_ptr<RegistryKey> key = KeyAt(state, root, keyPath, true);
    if (!key) {
        return false;
    }
    // A match ignores ASCII case. The existing value keeps its place and the spelling of its name,
    // and only type and data change.
    if (RegistryValue* existing = FindRegistryValue(*key, value.name)) {
        existing->type = value.type;
        existing->bytes = std::move(value.bytes);
    } else {
        key->values.push_back(std::move(value));
    }
    return true;
}

// Nothing is created by asking.
bool RegistryKeyExists(HKEY root, std::u16string_view keyPath)
{
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    return KeyAt(state, root, keyPath, false) != nullptr;
}

// Returns a copy, so the result stays valid after the lock is released. A missing key and a
// missing value look the same to the caller.
std::optional<RegistryValue> GetRegistryValue(HKEY root, std::u16string_view keyPath, std::u16string_view valueName)
{
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    std::shared_ptr<RegistryKey> key = KeyAt(state, root, keyPath, false);
    const RegistryValue* value = key ? FindRegistryValue(*key, valueName) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

// A missing key and a key without values both give an empty list.
std::vector<RegistryValue> RegistryValues(HKEY root, std::u16string_view keyPath)
{
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    std::shared_ptr<RegistryKey> key = KeyAt(state, root, keyPath, false);
    return key ? key->values : std::vector<RegistryValue>();
}

// Lists direct children only, in the order they are held, and is empty for a missing key as well.
std::vector<std::u16string> RegistrySubKeys(HKEY root, std::u16string_view keyPath)
{
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    std::vector<std::u16string> names;
    if (std::shared_ptr<RegistryKey> key = KeyAt(state, root, keyPath, false)) {
        for (const auto& sub : key->subKeys) {
            names.push_back(sub->name);
        }
    }
    return names;
}

// Removes the key with everything below it. The path is split here instead of going through KeyAt
// because the parent is needed to take the key out of its list.
bool DeleteRegistryKey(HKEY root, std::u16string_view keyPath)
{
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    std::vector<std::u16string_view> names;
    if (SplitKeyPath(keyPath, names) != 0 || names.empty()) {
        return false;  // a root itself is never deleted
    }
    // This view points into keyPath, not into the vector, so it outlives pop_back.
    const std::u16string_view last = names.back();
    names.pop_back();
    // An unknown root gives null, which WalkKeys passes through.
    std::shared_ptr<RegistryKey> parent = WalkKeys(RootOf(state, root), names);
    if (!parent) {
        return false;
    }
    for (auto it = parent->subKeys.begin(); it != parent->subKeys.end(); ++it) {
        if (EqualsIgnoringAsciiCase((*it)->name, last)) {
            // Marking comes before erasing, while the iterator is still valid. An open handle
            // keeps its key in memory, and the mark makes ResolveHandle answer ERROR_KEY_DELETED
            // for it and for handles to keys below.
            MarkDeleted(**it);
            parent->subKeys.erase(it);
            return true;
        }
    }
    return false;
}

bool DeleteRegistryValue(HKEY root, std::u16string_view keyPath, std::u16string_view valueName)
{
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    std::shared_ptr<RegistryKey> key = KeyAt(state, root, keyPath, false);
    if (!key) {
        return false;
    }
    // The count of erased values tells whether there was one to delete.
    return std::erase_if(key->values, [&](const RegistryValue& v) { return EqualsIgnoringAsciiCase(v.name, valueName); }) != 0;
}

// The code stays set until it is replaced or the registry is reset. 0 means no failure.
void SetRegistryWriteFailure(DWORD error)
{
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    state.writeFailure = error;
}

// RegCreateKeyExW returns this code when it would have to create a key. Opening an existing key
// through it still succeeds. 0 turns the failure off.
void SetRegistryCreateFailure(DWORD error)
{
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    state.createFailure = error;
}

// The predefined roots have no entry in the map and are not counted.
std::size_t OpenRegistryHandleCount()
{
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    return state.handles.size();
}

// Brings back empty trees and no failures. Old handles are forgotten, so using one gives
// ERROR_INVALID_HANDLE. The handle counter is not rewound, which keeps an old handle value from
// matching a new key.
void ResetRegistry()
{
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    for (auto& [handle, entry] : state.handles) {
        entry.key->deleted = true;
    }
    state.handles.clear();
    MarkDeleted(*state.currentUser);
    MarkDeleted(*state.localMachine);
    state.currentUser = std::make_shared<RegistryKey>();
    state.localMachine = std::make_shared<RegistryKey>();
    state.writeFailure = 0;
    state.createFailure = 0;
}

}  // namespace standin
