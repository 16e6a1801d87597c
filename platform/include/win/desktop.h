// The desktop window, the parent for dialogs of programs that have no window of their own.
#pragma once

#include "win/types.h"

// Always the same non-null handle.
extern "C" PLATFORM_API HWND GetDesktopWindow();
