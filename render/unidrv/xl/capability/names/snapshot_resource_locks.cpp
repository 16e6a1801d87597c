#include "capability/names/snapshot_resource_locks.h"

namespace {

// Initialised on first use (thread-safe) and deleted when the module is unloaded, which the
// loader does only when no plug-in object is left to load strings.
struct ProcessLock {
    ProcessLock() { InitializeCriticalSection(&section); }
    ~ProcessLock() { DeleteCriticalSection(&section); }
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;
    CRITICAL_SECTION section;
};

}  // namespace

CRITICAL_SECTION& SnapshotResourceLock()
{
    static ProcessLock lock;
    return lock.section;
}

CRITICAL_SECTION& SnapshotBaseResourceLock()
{
    static ProcessLock lock;
    return lock.section;
}
