// The computer's and the logged-in user's names. Set through standin/identity.h.
#pragma once

#include "win/types.h"

#define MAX_COMPUTERNAME_LENGTH 15
#define UNLEN 256

// *size: the buffer's size in characters with the terminator. Success: the name and its
// terminator copied, *size = its length without the terminator. Too small: FALSE,
// ERROR_BUFFER_OVERFLOW and *size = the length with the terminator. No name set: FALSE and
// ERROR_NOT_FOUND.
extern "C" PLATFORM_API BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size);
// As GetComputerNameW, but success sets *size to the length with the terminator, and a buffer too
// small gives ERROR_INSUFFICIENT_BUFFER.
extern "C" PLATFORM_API BOOL GetUserNameW(LPWSTR buffer, LPDWORD size);
