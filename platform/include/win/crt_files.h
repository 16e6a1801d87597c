// The C runtime's fopen over Windows paths in the ANSI code page (what a program that converts
// its wide paths with CP_ACP passes to fopen).
#pragma once

#include <cstdio>

#include "win/types.h"

// `ansiPath` is decoded from the ANSI code page (GetACP) and resolved like CreateFileW's paths:
// below the stand-in's root, never through a symbolic link. `mode` is fopen's ("r", "w", "a",
// each optionally with '+' and 'b' or 't'; the stream is always binary). The result is closed
// with fclose. Failure: null, with the last error (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND,
// ERROR_ACCESS_DENIED, ERROR_INVALID_PARAMETER for a bad mode or path text) and errno set.
extern "C" PLATFORM_API std::FILE* WinFopen(const char* ansiPath, const char* mode);
