// Who the process runs as: the names behind GetComputerNameW and GetUserNameW, and the user's
// role (standin/identity.h).
#include <algorithm>
#include <mutex>

#include "standin/identity.h"
#include "win/errors.h"
#include "win/system_names.h"

namespace standin {

namespace {

// One lock guards all three values. An empty optional is a state of its own: it makes the matching
// name call fail with ERROR_NOT_FOUND. The initial values are repeated in ResetIdentity, so a
// changed default must be changed in both.
struct IdentityState {
    std::mutex lock;
    std::optional<std::u16string> computerName = std::u16string(kDefaultComputerName);
    std::optional<std::u16string> userName = std::u16string(kDefaultUserName);
    bool administrator = true;
};

IdentityState& Identity()
{
    // Allocated once and never deleted, so the lock and names remain usable by code that runs
    // while static objects are being destroyed.
    static IdentityState* state = new IdentityState();
    return *state;
}

}  // namespace

void SetComputerName(std::optional<std::u16string> name)
{
    auto& state = Identity();
    std::lock_guard guard(state.lock);
    state.computerName = std::move(name);
}

void SetUserName(std::optional<std::u16string> name)
{
    auto& state = Identity();
    std::lock_guard guard(state.lock);
    state.userName = std::move(name);
}

// Returns a copy made under the lock, so the caller can go on reading it while another thread sets
// a new name.
std::optional<std::u16string> ComputerName()
{
    auto& state = Identity();
    std::lock_guard guard(state.lock);
    return state.computerName;
}

std::optional<std::u16string> UserName()
{
    auto& state = Identity();
    std::lock_guard guard(state.lock);
    return state.userName;
}

void SetUserIsAdministrator(bool administrator)
{
    auto& state = Identity();
    std::lock_guard guard(state.lock);
    state.administrator = administrator;
}

bool UserIsAdministrator()
{
    auto& state = Identity();
    std::lock_guard guard(state.lock);
    return state.administrator;
}

// Restores the three values under one hold of the lock, so no setter can run between them.
void ResetIdentity()
{
    auto& state = Identity();
    std::lock_guard guard(state.lock);
    state.computerName = std::u16string(kDefaultComputerName);
    state.userName = std::u16string(kDefaultUserName);
    state.administrator = true;
}

}  // namespace standin

namespace {

// Copies the name when the buffer holds it with its terminator; the two calls differ only in what
// they report in *size and which error a short buffer gives.
BOOL CopyName(const std::optional<std::u16string>& name, LPWSTR buffer, LPDWORD size, bool sizeCountsTerminator,
              DWORD shortError)
{
    if (size == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // An absent name is reported before the buffer is considered, and *size keeps the caller's
    // value.
    if (!name) {
        SetLastError(ERROR_NOT_FOUND);
        return FALSE;
    }
    const DWORD length = static_cast<DWORD>(name->size());
    // A null buffer serves as a size query and fails just like a short one. A name of 4 units
    // needs *size of at least 5; given 4, nothing is copied and *size becomes 5.
    if (buffer == nullptr || *size <= length) {
        *size = length + 1;
        SetLastError(shortError);
        return FALSE;
    }
    std::copy(name->begin(), name->end(), buffer);
    buffer[length] = 0;
    *size = sizeCountsTerminator ? length + 1 : length;
    return TRUE;
}

}  // namespace

extern "C" BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size)
{
    // On success a name of 4 units is reported as 4, without its terminator.
    return CopyName(standin::ComputerName(), buffer, size, false, ERROR_BUFFER_OVERFLOW);
}

extern "C" BOOL GetUserNameW(LPWSTR buffer, LPDWORD size)
{
    // On success a name of 4 units is reported as 5, terminator included.
    return CopyName(standin::UserName(), buffer, size, true, ERROR_INSUFFICIENT_BUFFER);
}
