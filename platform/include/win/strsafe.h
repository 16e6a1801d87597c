// Bounded string copies, concatenations and formatting with the platform's result codes.
// The destination is always terminated when the call has a valid destination and size; a result
// that does not fit is cut and answered with STRSAFE_E_INSUFFICIENT_BUFFER. A null source counts
// as empty text.
//
// Formats follow the platform's printf: in the W functions %s and %c take wide (WCHAR) arguments
// and %S and %C 8-bit ones, in the A functions the other way round; %hs/%hc are always 8-bit and
// %ls/%lc/%ws/%wc always wide. %ld/%lu/%lx take 32-bit values (the platform's long), %lld, %I64d
// and %zd 64-bit ones. 8-bit text is widened byte by byte; wide text narrowed into an 8-bit
// result keeps units up to 0xFF and turns the others into '?'. Numbers never depend on a locale.
// %n is refused (STRSAFE_E_INVALID_PARAMETER, empty result), as is an unknown conversion.
#pragma once

#include <cstdarg>
#include <cstddef>

#include "win/errors.h"
#include "win/types.h"

#define STRSAFE_MAX_CCH 2147483647
#define STRSAFE_E_INSUFFICIENT_BUFFER MakeHresult(0x8007007Au)
#define STRSAFE_E_INVALID_PARAMETER MakeHresult(0x80070057u)
#define STRSAFE_E_END_OF_FILE MakeHresult(0x80070026u)

// Sizes: Cch functions count characters, Cb functions bytes. A size of 0 or above STRSAFE_MAX_CCH
// characters is STRSAFE_E_INVALID_PARAMETER.
extern "C" PLATFORM_API HRESULT StringCchCopyW(LPWSTR destination, size_t cchDestination, LPCWSTR source);
extern "C" PLATFORM_API HRESULT StringCchCopyA(LPSTR destination, size_t cchDestination, LPCSTR source);
extern "C" PLATFORM_API HRESULT StringCchCopyNW(LPWSTR destination, size_t cchDestination, LPCWSTR source,
                                               size_t cchToCopy);
extern "C" PLATFORM_API HRESULT StringCchCopyNA(LPSTR destination, size_t cchDestination, LPCSTR source,
                                               size_t cchToCopy);
extern "C" PLATFORM_API HRESULT StringCchCatW(LPWSTR destination, size_t cchDestination, LPCWSTR source);
extern "C" PLATFORM_API HRESULT StringCchCatA(LPSTR destination, size_t cchDestination, LPCSTR source);
extern "C" PLATFORM_API HRESULT StringCchCatNW(LPWSTR destination, size_t cchDestination, LPCWSTR source,
                                              size_t cchToAppend);
extern "C" PLATFORM_API HRESULT StringCchCatNA(LPSTR destination, size_t cchDestination, LPCSTR source,
                                              size_t cchToAppend);
// The length without the terminator; STRSAFE_E_INVALID_PARAMETER when none lies within cchMax.
extern "C" PLATFORM_API HRESULT StringCchLengthW(LPCWSTR text, size_t cchMax, size_t* length);
extern "C" PLATFORM_API HRESULT StringCchLengthA(LPCSTR text, size_t cchMax, size_t* length);
extern "C" PLATFORM_API HRESULT StringCchPrintfW(LPWSTR destination, size_t cchDestination, LPCWSTR format, ...);
extern "C" PLATFORM_API HRESULT StringCchPrintfA(LPSTR destination, size_t cchDestination, LPCSTR format, ...);
extern "C" PLATFORM_API HRESULT StringCchVPrintfW(LPWSTR destination, size_t cchDestination, LPCWSTR format,
                                                 va_list arguments);
extern "C" PLATFORM_API HRESULT StringCchVPrintfA(LPSTR destination, size_t cchDestination, LPCSTR format,
                                                 va_list arguments);

extern "C" PLATFORM_API HRESULT StringCbCopyW(LPWSTR destination, size_t cbDestination, LPCWSTR source);
extern "C" PLATFORM_API HRESULT StringCbCopyA(LPSTR destination, size_t cbDestination, LPCSTR source);
extern "C" PLATFORM_API HRESULT StringCbCatW(LPWSTR destination, size_t cbDestination, LPCWSTR source);
extern "C" PLATFORM_API HRESULT StringCbCatA(LPSTR destination, size_t cbDestination, LPCSTR source);
extern "C" PLATFORM_API HRESULT StringCbLengthW(LPCWSTR text, size_t cbMax, size_t* lengthInBytes);
extern "C" PLATFORM_API HRESULT StringCbLengthA(LPCSTR text, size_t cbMax, size_t* lengthInBytes);
extern "C" PLATFORM_API HRESULT StringCbPrintfW(LPWSTR destination, size_t cbDestination, LPCWSTR format, ...);
extern "C" PLATFORM_API HRESULT StringCbPrintfA(LPSTR destination, size_t cbDestination, LPCSTR format, ...);
