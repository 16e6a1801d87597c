// Locale-independent case mapping of UTF-16 units, and what is built on it.
#include <unicode/uchar.h>

#include "win/wstring.h"

namespace {

bool IsSurrogate(WCHAR ch) { return ch >= 0xD800 && ch <= 0xDFFF; }

// Walks both texts in step and stops at the first pair that differs once lowered, or at a
// terminator both share. Order follows the lowered values, so "_" (0x5F) sorts before "A", which
// is compared as 0x61.
int CompareFolded(const WCHAR* a, const WCHAR* b, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const WCHAR left = towlower(a[i]);
        const WCHAR right = towlower(b[i]);
        if (left != right) {
            return left < right ? -1 : 1;
        }
        // The units are equal here, so testing one covers both texts; without this stop the loop
        // would read past the terminators.
        if (left == u'\0') {
            return 0;
        }
    }
    return 0;
}

int AsciiLower(unsigned char ch) { return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch; }

int CompareAsciiFolded(const char* a, const char* b, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const int left = AsciiLower(static_cast<unsigned char>(a[i]));
        const int right = AsciiLower(static_cast<unsigned char>(b[i]));
        if (left != right) {
            // Gives the distance, not just a sign: "a" against "C" is 97 - 99 = -2. Callers may
            // rely on the sign only.
            return left - right;
        }
        if (left == 0) {
            return 0;
        }
    }
    return 0;
}

}  // namespace

WCHAR towlower(WCHAR ch)
{
    if (ch < 0x80) {
        return ch >= u'A' && ch <= u'Z' ? static_cast<WCHAR>(ch - u'A' + u'a') : ch;
    }
    // A surrogate is half of a pair and has no case of its own, so characters above U+FFFF pass
    // through unchanged.
    if (IsSurrogate(ch)) {
        return ch;
    }
    const UChar32 mapped = u_tolower(ch);
    // The result must fit the single unit it replaces; a mapping beyond U+FFFF keeps the original.
    return mapped <= 0xFFFF ? static_cast<WCHAR>(mapped) : ch;
}

WCHAR towupper(WCHAR ch)
{
    if (ch < 0x80) {
        return ch >= u'a' && ch <= u'z' ? static_cast<WCHAR>(ch - u'a' + u'A') : ch;
    }
    if (IsSurrogate(ch)) {
        return ch;
    }
    // One unit maps to one unit, so U+00DF stays as it is instead of growing to "SS".
    const UChar32 mapped = u_toupper(ch);
    return mapped <= 0xFFFF ? static_cast<WCHAR>(mapped) : ch;
}

bool iswspace(WCHAR ch)
{
    if (ch == u' ' || (ch >= 0x09 && ch <= 0x0D)) {
        return true;
    }
    return ch >= 0x80 && !IsSurrogate(ch) && u_isUWhiteSpace(ch);
}

// The largest size_t serves as no limit, so both texts must be terminated.
int _wcsicmp(const WCHAR* a, const WCHAR* b) { return CompareFolded(a, b, static_cast<size_t>(-1)); }

int _wcsnicmp(const WCHAR* a, const WCHAR* b, size_t count) { return CompareFolded(a, b, count); }

WCHAR* _wcslwr(WCHAR* text)
{
    for (WCHAR* p = text; *p != u'\0'; ++p) {
        *p = towlower(*p);
    }
    return text;
}

WCHAR* _wcsupr(WCHAR* text)
{
    for (WCHAR* p = text; *p != u'\0'; ++p) {
        *p = towupper(*p);
    }
    return text;
}

extern "C" LPWSTR CharUpperW(LPWSTR text) { return text != nullptr ? _wcsupr(text) : nullptr; }

extern "C" LPWSTR CharLowerW(LPWSTR text) { return text != nullptr ? _wcslwr(text) : nullptr; }

extern "C" DWORD CharUpperBuffW(LPWSTR text, DWORD length)
{
    if (text == nullptr) {
        return 0;
    }
    // The length alone bounds the loop, so zero units inside the buffer do not end it.
    for (DWORD i = 0; i < length; ++i) {
        text[i] = towupper(text[i]);
    }
    return length;
}

extern "C" DWORD CharLowerBuffW(LPWSTR text, DWORD length)
{
    if (text == nullptr) {
        return 0;
    }
    for (DWORD i = 0; i < length; ++i) {
        text[i] = towlower(text[i]);
    }
    return length;
}

extern "C" int _stricmp(const char* a, const char* b) { return CompareAsciiFolded(a, b, static_cast<size_t>(-1)); }

extern "C" int _strnicmp(const char* a, const char* b, size_t count) { return CompareAsciiFolded(a, b, count); }
