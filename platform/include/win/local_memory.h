// The local heap: blocks that some calls allocate for their caller, freed with LocalFree.
#pragma once

#include "win/types.h"

using HLOCAL = HANDLE;

#define LMEM_FIXED 0x0000
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

// Only fixed blocks; null with ERROR_NOT_ENOUGH_MEMORY when none can be had.
extern "C" PLATFORM_API HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
// Null on success (also for a null block).
extern "C" PLATFORM_API HLOCAL LocalFree(HLOCAL block);
