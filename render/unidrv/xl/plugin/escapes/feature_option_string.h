// The selected option of a GPD feature copied into a caller's buffer of a given size.
#pragma once

#include "win/printoem.h"

class DriverHelperAdapter;

// Answers the size that the option needs, terminator included, both when it was copied and when
// the buffer is too small (nothing is copied then); 0 when the option cannot be read. The feature
// keyword is cut at 259 bytes.
DWORD GetFeatureOptionString(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const char* feature, void* buffer,
                             DWORD size);
