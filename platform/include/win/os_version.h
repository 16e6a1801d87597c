// The version of the running system. Set through standin/os_version.h.
#pragma once

#include "win/types.h"

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;  // the caller sets it to sizeof(OSVERSIONINFOW)
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};
using LPOSVERSIONINFOW = OSVERSIONINFOW*;

#define VER_PLATFORM_WIN32_NT 2

// Fills the record; FALSE with ERROR_INVALID_PARAMETER when it is missing or its size field is
// not the record's size.
extern "C" PLATFORM_API BOOL GetVersionExW(LPOSVERSIONINFOW info);
