// Release of a resource-string lock when its guard is unwound.
#pragma once

#include "win/sync.h"

// Leaves the held critical section; a null section does nothing.
void ScopedLockRelease(CRITICAL_SECTION* section);
