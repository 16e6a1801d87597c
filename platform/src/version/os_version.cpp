/*
 * Reports a Windows version that can be changed at run time and starts as 10.0.19045. The setters
 * and GetVersionExW share one process-wide set of numbers.
 */
#include "win/os_version.h"

#include <atomic>
#include <cstring>

#include "standin/os_version.h"
#include "win/errors.h"

namespace standin {

namespace {

struct VersionNumbers {
    std::atomic<DWORD> major{10};
    std::atomic<DWORD> minor{0};
    std::atomic<DWORD> build{19045};
};

// Built on first use, so it also works during static initialization elsewhere.
VersionNumbers& Version()
{
    static VersionNumbers numbers;
    return numbers;
}

}  // namespace

void SetOsVersion(DWORD major, DWORD minor, DWORD build)
{
    Version().major = major;
    Version().minor = minor;
    Version().build = build;
}

void ResetOsVersion() { SetOsVersion(10, 0, 19045); }

}  // namespace standin

extern "C" PLATFORM_API BOOL GetVersionExW(LPOSVERSIONINFOW info)
{
    // The caller must fill in the size beforehand, and only the exact size of the plain structure
    // is accepted.
    if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto& version = standin::Version();
    std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
    info->dwMajorVersion = version.major;
    info->dwMinorVersion = version.minor;
    info->dwBuildNumber = version.build;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    return TRUE;
}
