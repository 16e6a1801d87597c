/*
 * Decides whether local locks bind, either because the process executable is the shell or because
 * the caller's flags ask for it.
 */
#include "settings/devmode/feature_lock_state.h"

#include "win/modules.h"
#include "win/wstring.h"

namespace {

// Local locks bind the desktop shell's own printing dialogs.
constexpr const WCHAR* kShellModuleName = u"Explorer.exe";
constexpr size_t kShellModuleNameLength = 12;

bool HostProcessIsShell()
{
    WCHAR path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0) {
        return false;
    }
    path[MAX_PATH - 1] = 0;
    // Tries each start position, ignoring case: "C:\Windows\explorer.exe" matches at index 11,
    // where the 12 units of the name begin.
    for (const WCHAR* at = path; *at != 0; ++at) {
        if (_wcsnicmp(at, kShellModuleName, kShellModuleNameLength) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool LocalLocksApply(DWORD flags)
{
    return HostProcessIsShell() || (flags & kLocalLocksApplyFlag) != 0;
}
