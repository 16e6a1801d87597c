// The system version that GetVersionExW reports: 10.0, build 19045, until a test sets another.
#pragma once

#include "win/types.h"

namespace standin {

PLATFORM_API void SetOsVersion(DWORD major, DWORD minor, DWORD build = 19045);
// Back to 10.0, build 19045.
PLATFORM_API void ResetOsVersion();

}  // namespace standin
