// Kernel object handles (files so far), closed with CloseHandle.
#pragma once

#include "win/types.h"

// An unknown or already closed handle: FALSE and ERROR_INVALID_HANDLE.
extern "C" PLATFORM_API BOOL CloseHandle(HANDLE object);
