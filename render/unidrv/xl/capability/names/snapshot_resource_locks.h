// The two process-wide locks of resource-string loading: SnapshotResourceLock for the tree
// layer, SnapshotBaseResourceLock for the document layer. Each is held from the module-handle
// lookup through the library load to the end of the string copy, so snapshot objects on
// different threads load strings one at a time.
#pragma once

#include "win/sync.h"

CRITICAL_SECTION& SnapshotResourceLock();
CRITICAL_SECTION& SnapshotBaseResourceLock();

// Holds a lock for its scope; a failure that unwinds through a string load leaves it too.
class ResourceLockGuard {
public:
    explicit ResourceLockGuard(CRITICAL_SECTION& section) : section_(section) { EnterCriticalSection(&section_); }
    ~ResourceLockGuard() { LeaveCriticalSection(&section_); }
    ResourceLockGuard(const ResourceLockGuard&) = delete;
    ResourceLockGuard& operator=(const ResourceLockGuard&) = delete;

private:
    CRITICAL_SECTION& section_;
};
