// The process's environment variables: a map of the stand-in's own (set through
// standin/environment.h); the host's real environment is never read.
#pragma once

#include "win/types.h"

// Names compare without regard to ASCII case. With a buffer of `size` characters large enough for
// the value and its terminator: the value copied, the result its length without the terminator.
// Too small (or no buffer): the result is the length with the terminator, nothing is copied. A
// variable that is not set: 0 and ERROR_ENVVAR_NOT_FOUND.
extern "C" PLATFORM_API DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);
