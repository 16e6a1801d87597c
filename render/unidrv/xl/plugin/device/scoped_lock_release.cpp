/*
 * Calls LeaveCriticalSection on a non-null section, which the calling thread must own.
 */
#include "plugin/device/scoped_lock_release.h"

void ScopedLockRelease(CRITICAL_SECTION* section)
{
    if (section != nullptr) {
        LeaveCriticalSection(section);
    }
}
