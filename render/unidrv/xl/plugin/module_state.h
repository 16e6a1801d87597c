// Process-wide state of the plug-in module.
#pragma once

#include "win/types.h"

extern HMODULE g_hModule;
extern LONG g_objectCount;
extern LONG g_serverLockCount;
