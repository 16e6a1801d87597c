// C runtime string functions for UTF-16 text: lengths, copies, comparisons, searching.
#include <cstring>

#include "win/wstring.h"

// Counts UTF-16 units, so a surrogate pair adds two. The text must be terminated.
size_t wcslen(const WCHAR* text)
{
    size_t length = 0;
    while (text[length] != u'\0') {
        ++length;
    }
    return length;
}

size_t wcsnlen(const WCHAR* text, size_t maxCount)
{
    size_t length = 0;
    // The limit is tested first, so the unit at maxCount is not read and the text needs no
    // terminator within it.
    while (length < maxCount && text[length] != u'\0') {
        ++length;
    }
    return length;
}

WCHAR* wcscpy(WCHAR* destination, const WCHAR* source)
{
    // The extra unit carries the terminator. The length is taken before anything moves, and
    // memmove allows the ranges to overlap.
    std::memmove(destination, source, (wcslen(source) + 1) * sizeof(WCHAR));
    return destination;
}

WCHAR* wcsncpy(WCHAR* destination, const WCHAR* source, size_t count)
{
    size_t i = 0;
    for (; i < count && source[i] != u'\0'; ++i) {
        destination[i] = source[i];
    }
    // The rest of the count is filled with zeros. A source of count or more units leaves no
    // terminator: "abcd" with a count of 3 stores just "abc".
    for (; i < count; ++i) {
        destination[i] = u'\0';
    }
    return destination;
}

WCHAR* wcscat(WCHAR* destination, const WCHAR* source)
{
    wcscpy(destination + wcslen(destination), source);
    return destination;
}

WCHAR* wcsncat(WCHAR* destination, const WCHAR* source, size_t count)
{
    WCHAR* end = destination + wcslen(destination);
    size_t i = 0;
    for (; i < count && source[i] != u'\0'; ++i) {
        end[i] = source[i];
    }
    // Written in addition to the copied units, so the destination needs room for its old length,
    // up to count units and one more.
    end[i] = u'\0';
    return destination;
}

int wcscmp(const WCHAR* a, const WCHAR* b)
{
    for (;; ++a, ++b) {
        if (*a != *b) {
            // Order is by unit value, not code point: a surrogate pair sorts before U+E000.
            return *a < *b ? -1 : 1;
        }
        if (*a == u'\0') {
            return 0;
        }
    }
}

int wcsncmp(const WCHAR* a, const WCHAR* b, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
        if (a[i] == u'\0') {
            return 0;
        }
    }
    return 0;
}

const WCHAR* wcschr(const WCHAR* text, WCHAR ch)
{
    for (;; ++text) {
        // The match is tested before the end, so searching for the zero unit returns the
        // terminator's address.
        if (*text == ch) {
            return text;
        }
        if (*text == u'\0') {
            return nullptr;
        }
    }
}

// The cast selects the const overload; without it the call would recurse into this one.
WCHAR* wcschr(WCHAR* text, WCHAR ch) { return const_cast<WCHAR*>(wcschr(static_cast<const WCHAR*>(text), ch)); }

const WCHAR* wcsrchr(const WCHAR* text, WCHAR ch)
{
    const WCHAR* found = nullptr;
    for (;; ++text) {
        if (*text == ch) {
            found = text;
        }
        if (*text == u'\0') {
            return found;
        }
    }
}

WCHAR* wcsrchr(WCHAR* text, WCHAR ch) { return const_cast<WCHAR*>(wcsrchr(static_cast<const WCHAR*>(text), ch)); }

const WCHAR* wcsstr(const WCHAR* text, const WCHAR* part)
{
    const size_t partLength = wcslen(part);
    if (partLength == 0) {
        return text;
    }
    for (; *text != u'\0'; ++text) {
        // The comparison stops at a terminator in the text, so a part longer than what remains is
        // not read past the end.
        if (wcsncmp(text, part, partLength) == 0) {
            return text;
        }
    }
    return nullptr;
}

WCHAR* wcsstr(WCHAR* text, const WCHAR* part)
{
    return const_cast<WCHAR*>(wcsstr(static_cast<const WCHAR*>(text), part));
}

size_t wcsspn(const WCHAR* text, const WCHAR* accept)
{
    size_t length = 0;
    // The terminator must be tested first: wcschr finds the zero unit in any set, and the scan
    // would run on past the end.
    while (text[length] != u'\0' && wcschr(accept, text[length]) != nullptr) {
        ++length;
    }
    return length;
}

size_t wcscspn(const WCHAR* text, const WCHAR* reject)
{
    size_t length = 0;
    while (text[length] != u'\0' && wcschr(reject, text[length]) == nullptr) {
        ++length;
    }
    return length;
}

// Cuts tokens out of the text by overwriting delimiters, with the resume point kept in context.
// "a,,b" split at "," gives "a", "b" and then null, since runs of delimiters are skipped as one.
WCHAR* wcstok(WCHAR* text, const WCHAR* delimiters, WCHAR** context)
{
    WCHAR* position = text != nullptr ? text : *context;
    if (position == nullptr) {
        return nullptr;
    }
    position += wcsspn(position, delimiters);
    if (*position == u'\0') {
        *context = position;
        return nullptr;
    }
    WCHAR* token = position;
    position += wcscspn(position, delimiters);
    // At the end of the text the position stays on the terminator, so the next call finds no token
    // and returns null.
    if (*position != u'\0') {
        *position++ = u'\0';
    }
    *context = position;
    return token;
}
