/*
 * Counts COM initialisations per thread: the first answers S_OK, nested ones S_FALSE.
 */
#include "win/com.h"

namespace {
thread_local LONG t_initCount = 0;
}

extern "C" HRESULT CoInitializeEx(LPVOID, DWORD)
{
    return t_initCount++ == 0 ? S_OK : S_FALSE;
}

extern "C" HRESULT CoInitialize(LPVOID reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

extern "C" void CoUninitialize()
{
    // Surplus calls are ignored, so the count can't go negative.
    if (t_initCount > 0) {
        --t_initCount;
    }
}
