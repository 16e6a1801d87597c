/*
 * Defines the module handle and the two counts that decide unloading.
 */
#include "plugin/entry/module_state.h"

HMODULE g_hModule = nullptr;
LONG g_objectCount = 0;
LONG g_serverLockCount = 0;
