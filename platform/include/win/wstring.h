// The C runtime's and the platform's string functions for UTF-16 text (WCHAR is char16_t here,
// while the C library's wide functions work on 32-bit wchar_t). They are overloads of the C names,
// so code written for the platform reads the same. Case mapping is Unicode simple case mapping of
// each UTF-16 unit, independent of any locale; surrogates map to themselves.
#pragma once

#include <cstddef>

#include "win/types.h"

// Lengths and copies. The copies do what the C runtime does: no bounds (use strsafe.h for that).
PLATFORM_API size_t wcslen(const WCHAR* text);
PLATFORM_API size_t wcsnlen(const WCHAR* text, size_t maxCount);
PLATFORM_API WCHAR* wcscpy(WCHAR* destination, const WCHAR* source);
// Copies at most count characters and pads with NULs up to count, like the C runtime.
PLATFORM_API WCHAR* wcsncpy(WCHAR* destination, const WCHAR* source, size_t count);
PLATFORM_API WCHAR* wcscat(WCHAR* destination, const WCHAR* source);
PLATFORM_API WCHAR* wcsncat(WCHAR* destination, const WCHAR* source, size_t count);

// Ordinal comparisons (UTF-16 unit order): negative, 0 or positive.
PLATFORM_API int wcscmp(const WCHAR* a, const WCHAR* b);
PLATFORM_API int wcsncmp(const WCHAR* a, const WCHAR* b, size_t count);

// Searching.
PLATFORM_API const WCHAR* wcschr(const WCHAR* text, WCHAR ch);
PLATFORM_API WCHAR* wcschr(WCHAR* text, WCHAR ch);
PLATFORM_API const WCHAR* wcsrchr(const WCHAR* text, WCHAR ch);
PLATFORM_API WCHAR* wcsrchr(WCHAR* text, WCHAR ch);
PLATFORM_API const WCHAR* wcsstr(const WCHAR* text, const WCHAR* part);
PLATFORM_API WCHAR* wcsstr(WCHAR* text, const WCHAR* part);
PLATFORM_API size_t wcsspn(const WCHAR* text, const WCHAR* accept);
PLATFORM_API size_t wcscspn(const WCHAR* text, const WCHAR* reject);
// Splits text in place at any character of delimiters; empty tokens are skipped. context keeps
// the position between calls (pass the text first, then null).
PLATFORM_API WCHAR* wcstok(WCHAR* text, const WCHAR* delimiters, WCHAR** context);

// Number parsing as the C runtime does it: leading white space, an optional sign, digits.
// The platform's long is 32 bits: results outside LONG clamp to its 32-bit minimum or maximum
// (not the host's LONG_MIN / LONG_MAX).
PLATFORM_API LONG wcstol(const WCHAR* text, WCHAR** end, int base);
PLATFORM_API ULONG wcstoul(const WCHAR* text, WCHAR** end, int base);
PLATFORM_API LONGLONG _wcstoi64(const WCHAR* text, WCHAR** end, int base);
// Decimal; a value outside the 32-bit range gives its minimum or maximum.
PLATFORM_API int _wtoi(const WCHAR* text);
PLATFORM_API LONG _wtol(const WCHAR* text);
PLATFORM_API LONGLONG _wtoi64(const WCHAR* text);

// Case mapping and case-insensitive comparison (both sides lower-cased, then ordinal).
PLATFORM_API WCHAR towlower(WCHAR ch);
PLATFORM_API WCHAR towupper(WCHAR ch);
PLATFORM_API bool iswspace(WCHAR ch);
PLATFORM_API int _wcsicmp(const WCHAR* a, const WCHAR* b);
PLATFORM_API int _wcsnicmp(const WCHAR* a, const WCHAR* b, size_t count);
PLATFORM_API WCHAR* _wcslwr(WCHAR* text);
PLATFORM_API WCHAR* _wcsupr(WCHAR* text);

// The platform's own string functions. lstrcmpW/lstrcmpiW compare ordinally here (after lower-
// casing for the i form); a null pointer sorts before any text. lstrcpynW copies at most
// maxLength - 1 characters and always terminates.
extern "C" PLATFORM_API int lstrlenW(LPCWSTR text);
extern "C" PLATFORM_API int lstrcmpW(LPCWSTR a, LPCWSTR b);
extern "C" PLATFORM_API int lstrcmpiW(LPCWSTR a, LPCWSTR b);
extern "C" PLATFORM_API LPWSTR lstrcpyW(LPWSTR destination, LPCWSTR source);
extern "C" PLATFORM_API LPWSTR lstrcpynW(LPWSTR destination, LPCWSTR source, int maxLength);
extern "C" PLATFORM_API LPWSTR lstrcatW(LPWSTR destination, LPCWSTR source);
extern "C" PLATFORM_API LPWSTR CharUpperW(LPWSTR text);
extern "C" PLATFORM_API LPWSTR CharLowerW(LPWSTR text);
extern "C" PLATFORM_API DWORD CharUpperBuffW(LPWSTR text, DWORD length);
extern "C" PLATFORM_API DWORD CharLowerBuffW(LPWSTR text, DWORD length);

// 8-bit text compared without regard to ASCII case (other bytes compare as they are).
extern "C" PLATFORM_API int _stricmp(const char* a, const char* b);
extern "C" PLATFORM_API int _strnicmp(const char* a, const char* b, size_t count);
