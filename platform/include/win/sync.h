// Interlocked operations and critical sections. The interlocked functions are sequentially
// consistent atomics on a 32-bit LONG; a critical section is a recursive lock, as on the platform
// (the owning thread may enter it again and must leave it as often).
#pragma once

#include "win/types.h"

extern "C" PLATFORM_API LONG InterlockedIncrement(volatile LONG* addend);
extern "C" PLATFORM_API LONG InterlockedDecrement(volatile LONG* addend);
// Stores `exchange` when *destination equals `comparand`; returns the value seen before.
extern "C" PLATFORM_API LONG InterlockedCompareExchange(volatile LONG* destination, LONG exchange, LONG comparand);
// Stores `value`; returns the value seen before.
extern "C" PLATFORM_API LONG InterlockedExchange(volatile LONG* target, LONG value);

// Opaque storage for the lock; only the functions below touch it.
struct CRITICAL_SECTION {
    alignas(16) unsigned char opaque[64];
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;
using PCRITICAL_SECTION = CRITICAL_SECTION*;

extern "C" PLATFORM_API void InitializeCriticalSection(LPCRITICAL_SECTION section);
extern "C" PLATFORM_API void EnterCriticalSection(LPCRITICAL_SECTION section);
extern "C" PLATFORM_API BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
extern "C" PLATFORM_API void LeaveCriticalSection(LPCRITICAL_SECTION section);
extern "C" PLATFORM_API void DeleteCriticalSection(LPCRITICAL_SECTION section);
