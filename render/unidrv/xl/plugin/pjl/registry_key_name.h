// The plug-in's component of its per-user registry key.
#pragma once

#include "win/types.h"

// Copies "PCLPlugIn" into `buffer`, which holds MAX_PATH wide characters; always terminated.
// A null buffer is left alone.
void GetPluginRegistryKeyName(WCHAR* buffer);
