// Process-wide state of the plug-in module. The counts change only through interlocked
// operations; the module handle is stored once, by DllMain at process attach.
#pragma once

#include "win/types.h"

// The plug-in's own module handle (its file name carries the variant letters).
extern HMODULE g_hModule;
// Live plug-in objects.
extern LONG g_objectCount;
// LockServer count of the class factory, never below 0.
extern LONG g_serverLockCount;
