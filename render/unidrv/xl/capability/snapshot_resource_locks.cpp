#include "capability/snapshot_resource_locks.h"

namespace {

// Initialised on first use (thread-safe) and never deleted: a string load may still run while
// the process ends.
struct ProcessLock {
    ProcessLock() { InitializeCriticalSection(&section); }
    CRITICAL_SECTION section;
};

}  // namespace

CRITICAL_SECTION& SnapshotResourceLock()
{
    static ProcessLock* lock = new ProcessLock();
    return lock->section;
}

CRITICAL_SECTION& SnapshotBaseResourceLock()
{
    static ProcessLock* lock = new ProcessLock();
    return lock->section;
}
