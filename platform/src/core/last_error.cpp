/*
 * Keeps the last error code per thread, so threads don't overwrite each other's.
 */
#include "win/errors.h"

namespace {
thread_local DWORD t_lastError = ERROR_SUCCESS;
}

extern "C" void SetLastError(DWORD error) { t_lastError = error; }

extern "C" DWORD GetLastError() { return t_lastError; }
