// RegOpenKeyExW, RegCreateKeyExW and RegCloseKey.
#include "core/wide_utf8.h"
#include "registry/registry_state.h"
#include "standin/identity.h"
#include "win/errors.h"

using namespace standin;
using namespace standin::detail;

namespace {

// Asking for any one of these counts as wanting to write.
constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK;

// A null path becomes an empty one, which names the parent key itself. The view borrows the
// caller's text.
std::u16string_view View(LPCWSTR text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text, WideLength(text));
}

// An ordinary user may only read below HKEY_LOCAL_MACHINE.
bool MayOpen(const RegistryHandle& parent, REGSAM desired)
{
    // Below HKEY_LOCAL_MACHINE, an ordinary user gets a handle for KEY_READ but not for
    // KEY_SET_VALUE. Keys elsewhere pass without a check.
    return !parent.machine || (desired & kWriteRights) == 0 || UserIsAdministrator();
}

// The caller must hold the lock. The counter only moves up, giving 0x7000, 0x7004 and so on, so a
// closed handle's value does not come back for another key.
HKEY AddKeyHandle(RegistryState& state, std::shared_ptr<RegistryKey> key, REGSAM desired, bool machine)
{
    HKEY handle = reinterpret_cast<HKEY>(state.nextHandle);
    state.nextHandle += 4;
    state.handles.emplace(handle, RegistryHandle{std::move(key), desired, machine});
    return handle;
}

}  // namespace

// The result is null on every failure after the first check. An empty path gives a further handle
// to the same key, with its own access rights.
extern "C" LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM desired, PHKEY result)
{
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    RegistryHandle parent;
    if (const LONG error = ResolveHandle(state, key, parent); error != ERROR_SUCCESS) {
        return error;
    }
    std::vector<std::u16string_view> names;
    if (const LONG error = SplitKeyPath(View(subKey), names); error != ERROR_SUCCESS) {
        return error;
    }
    // Existence is tested before rights, so a missing key is reported as not found even to a user
    // who could not have opened it.
    std::shared_ptr<RegistryKey> found = WalkKeys(parent.key, names);
    if (!found) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (!MayOpen(parent, desired)) {
        return ERROR_ACCESS_DENIED;
    }
    *result = AddKeyHandle(state, std::move(found), desired, parent.machine);
    return ERROR_SUCCESS;
}

// Opens the key, or creates whatever part of the path is missing. Rights are tested before the
// path is walked, the reverse of RegOpenKeyExW. The unnamed parameters are ignored.
extern "C" LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR, DWORD, REGSAM desired,
                                   LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition)
{
    if (result == nullptr || reserved != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    RegistryHandle parent;
    if (const LONG error = ResolveHandle(state, key, parent); error != ERROR_SUCCESS) {
        return error;
    }
    std::vector<std::u16string_view> names;
    if (const LONG error = SplitKeyPath(View(subKey), names); error != ERROR_SUCCESS) {
        return error;
    }
    if (!MayOpen(parent, desired)) {
        return ERROR_ACCESS_DENIED;
    }
    // Find how much of the path exists; the rest is created.
    std::shared_ptr<RegistryKey> current = parent.key;
    // Counts the leading names that exist. For A\B\C with only A present it ends at 1, current is
    // A, and B and C are made below.
    std::size_t existing = 0;
    for (; existing < names.size(); ++existing) {
        std::shared_ptr<RegistryKey> next = FindSubKey(*current, names[existing]);
        if (!next) {
            break;
        }
        current = std::move(next);
    }
    const bool create = existing < names.size();
    if (create) {
        // The right must have been granted to the parent handle, whatever is desired for the new
        // one. It is not needed when the whole path exists.
        if ((parent.access & KEY_CREATE_SUB_KEY) == 0) {
            return ERROR_ACCESS_DENIED;
        }
        // Tested before the first key is added, so a failure leaves no half-made path.
        if (state.createFailure != 0) {
            return static_cast<LSTATUS>(state.createFailure);
        }
        for (std::size_t i = existing; i < names.size(); ++i) {
            auto made = std::make_shared<RegistryKey>();
            made->name = std::u16string(names[i]);
            current->subKeys.push_back(made);
            current = std::move(made);
        }
    }
    if (disposition != nullptr) {
        *disposition = create ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
    *result = AddKeyHandle(state, std::move(current), desired, parent.machine);
    return ERROR_SUCCESS;
}

extern "C" LSTATUS RegCloseKey(HKEY key)
{
    // The predefined roots are not in the handle map, so closing them does nothing.
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) {
        return ERROR_SUCCESS;
    }
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    // Erasing drops the handle's hold on the key, which frees a deleted key once no other handle
    // has it. Closing twice gives ERROR_INVALID_HANDLE.
    return state.handles.erase(key) == 0 ? ERROR_INVALID_HANDLE : ERROR_SUCCESS;
}
