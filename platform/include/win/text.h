// Code-page conversion between 8-bit text and UTF-16, with the platform's size-query protocol:
// an output size of 0 answers the needed count (terminator included when the input length is -1)
// and writes nothing; a short output fails with ERROR_INSUFFICIENT_BUFFER.
//
// Supported code pages: 65001 (UTF-8), 28592, 28595, 28599 (ISO 8859-2/-5/-9), 850, 437, the
// Windows pages 1250-1258, and whatever the stand-in's ANSI page is set to (1252 by default).
// Conversions map characters exactly; no best-fit substitution is made, so a character that the
// code page lacks becomes the default character ('?' unless the caller gives another).
#pragma once

#include "win/types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_COMPOSITECHECK 0x00000200
#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_NO_BEST_FIT_CHARS 0x00000400

// cbMultiByte / cchWideChar of -1: the input is NUL-terminated and the terminator is converted too.
// MB_ERR_INVALID_CHARS: an ill-formed input sequence fails with ERROR_NO_UNICODE_TRANSLATION
// (otherwise it becomes U+FFFD). For UTF-8 only 0 and MB_ERR_INVALID_CHARS are valid flags.
extern "C" PLATFORM_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteCount,
                                               LPWSTR wide, int wideCount);

// WC_ERR_INVALID_CHARS (UTF-8 only): a lone surrogate fails with ERROR_NO_UNICODE_TRANSLATION
// (otherwise it becomes U+FFFD). For UTF-8 the default-character arguments must be null.
// usedDefaultChar, when given, tells whether any character became the default character.
extern "C" PLATFORM_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount,
                                               LPSTR multiByte, int multiByteCount, LPCSTR defaultChar,
                                               BOOL* usedDefaultChar);

// The ANSI and OEM code pages of the stand-in system (see standin/text.h).
extern "C" PLATFORM_API UINT GetACP();
extern "C" PLATFORM_API UINT GetOEMCP();

// Whether a code page can be converted here.
extern "C" PLATFORM_API BOOL IsValidCodePage(UINT codePage);
