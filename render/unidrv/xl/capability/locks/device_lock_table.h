// The device settings that the administrator's lock document can lock: each GPD feature with the
// path and element name of its entry in that document.
#pragma once

#include <cstddef>

#include "win/types.h"

struct DeviceLockEntry {
    const char* keyword;       // GPD feature keyword; empty in the terminator
    const WCHAR* lockPath;     // parent path in the lock document, ending in "/", or empty
    const WCHAR* elementName;  // the setting's element below that path
};

inline constexpr std::size_t kDeviceLockSettings = 66;

// kDeviceLockSettings rows, then a terminator with an empty keyword.
extern const DeviceLockEntry DeviceLockTable[kDeviceLockSettings + 1];
