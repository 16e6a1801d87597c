/*
 * Implements the critical section calls with a std::recursive_mutex built inside the caller's
 * CRITICAL_SECTION, so the owning thread may enter again. Initialize must come before any other
 * call, and Delete last, with the section not held.
 */
#include <mutex>
#include <new>

#include "win/sync.h"

namespace {

// The mutex must fit the opaque storage in size and alignment.
static_assert(sizeof(std::recursive_mutex) <= sizeof(CRITICAL_SECTION::opaque));
static_assert(alignof(std::recursive_mutex) <= alignof(CRITICAL_SECTION));

std::recursive_mutex& LockOf(LPCRITICAL_SECTION section)
{
    return *std::launder(reinterpret_cast<std::recursive_mutex*>(section->opaque));
}

}  // namespace

extern "C" void InitializeCriticalSection(LPCRITICAL_SECTION section)
{
    new (section->opaque) std::recursive_mutex();
}

extern "C" void EnterCriticalSection(LPCRITICAL_SECTION section) { LockOf(section).lock(); }

extern "C" BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) { return LockOf(section).try_lock() ? TRUE : FALSE; }

extern "C" void LeaveCriticalSection(LPCRITICAL_SECTION section) { LockOf(section).unlock(); }

extern "C" void DeleteCriticalSection(LPCRITICAL_SECTION section) { LockOf(section).~recursive_mutex(); }
