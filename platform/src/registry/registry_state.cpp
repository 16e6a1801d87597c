/*
 * Holds the registry's shared state and the lookups its entry points are built from. A call
 * typically takes the lock, resolves a root or handle to a key, splits the path into names and
 * walks down the tree from there. Names compare without regard to ASCII case. None of these
 * helpers locks, so the caller must hold the state's lock throughout.
 */
#include "registry/registry_state.h"

#include "core/wide_utf8.h"
#include "standin/identity.h"
#include "win/errors.h"

namespace standin::detail {

RegistryState& Registry()
{
    static RegistryState* state = new RegistryState();  // never destroyed: keys may be closed at exit
    return *state;
}

std::shared_ptr<RegistryKey> RootOf(RegistryState& state, HKEY root)
{
    if (root == HKEY_CURRENT_USER) {
        return state.currentUser;
    }
    if (root == HKEY_LOCAL_MACHINE) {
        return state.localMachine;
    }
    return nullptr;
}

// Access to a predefined root is worked out anew on each call, so it follows the user's current
// standing. An opened handle keeps the access it was given. On failure out is left alone.
LONG ResolveHandle(RegistryState& state, HKEY key, RegistryHandle& out)
{
    if (key == HKEY_CURRENT_USER) {
        out = {state.currentUser, KEY_ALL_ACCESS, false};
        return ERROR_SUCCESS;
    }
    if (key == HKEY_LOCAL_MACHINE) {
        out = {state.localMachine, static_cast<REGSAM>(UserIsAdministrator() ? KEY_ALL_ACCESS : KEY_READ), true};
        return ERROR_SUCCESS;
    }
    auto it = state.handles.find(key);
    if (it == state.handles.end()) {
        return ERROR_INVALID_HANDLE;
    }
    if (it->second.key->deleted) {
        return ERROR_KEY_DELETED;
    }
    out = it->second;
    return ERROR_SUCCESS;
}

LONG SplitKeyPath(std::u16string_view path, std::vector<std::u16string_view>& names)
{
    names.clear();
    if (!path.empty() && path.front() == u'\\') {
        return ERROR_INVALID_PARAMETER;
    }
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) {
            end = path.size();
        }
        const std::u16string_view name = path.substr(start, end - start);
        if (name.size() > REG_MAX_KEY_NAME_LENGTH) {
            return ERROR_INVALID_PARAMETER;
        }
        if (!name.empty()) {
            names.push_back(name);
        }
        // After the last name this lies past the end, which stops the loop.
        start = end + 1;
    }
    return ERROR_SUCCESS;
}

std::shared_ptr<RegistryKey> FindSubKey(const RegistryKey& key, std::u16string_view name)
{
    for (const auto& sub : key.subKeys) {
        if (EqualsIgnoringAsciiCase(sub->name, name)) {
            return sub;
        }
    }
    return nullptr;
}

std::shared_ptr<RegistryKey> WalkKeys(std::shared_ptr<RegistryKey> key, const std::vector<std::u16string_view>& names)
{
    for (const auto name : names) {
        if (!key) {
            break;
        }
        key = FindSubKey(*key, name);
    }
    return key;
}

// The pointer goes into the key's vector and is good only until values are added or removed.
RegistryValue* FindRegistryValue(RegistryKey& key, std::u16string_view name)
{
    for (auto& value : key.values) {
        if (EqualsIgnoringAsciiCase(value.name, name)) {
            return &value;
        }
    }
    return nullptr;
}

// Descendants are marked too, because a handle may hold one of them directly.
void MarkDeleted(RegistryKey& key)
{
    key.deleted = true;
    for (auto& sub : key.subKeys) {
        MarkDeleted(*sub);
    }
}

}  // namespace standin::detail
