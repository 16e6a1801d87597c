// Bounded copies, concatenations and formatting.
#include <cstring>
#include <string>

#include "format.h"
#include "win/strsafe.h"

namespace {

// Sizes are in characters and include the terminator, so 0 is refused: there would be no place to
// end the text.
template <typename CharT>
bool IsValidDestination(const CharT* destination, size_t size)
{
    return destination != nullptr && size != 0 && size <= STRSAFE_MAX_CCH;
}

// Returns max when no terminator lies within the first max characters, which callers use to detect
// unterminated text. The index is tested before the read.
template <typename CharT>
size_t Length(const CharT* text, size_t max)
{
    size_t length = 0;
    while (length < max && text[length] != 0) {
        ++length;
    }
    return length;
}

// Writes up to `count` characters of source at destination (room for `size` characters, the
// terminator included), cutting and terminating when they do not fit.
template <typename CharT>
HRESULT CopyBounded(CharT* destination, size_t size, const CharT* source, size_t count)
{
    // A null source counts as empty text. At most count characters are read, so a source limited
    // by count needs no terminator.
    const size_t length = source != nullptr ? Length(source, count) : 0;
    // Size must be at least 1, or size - 1 would wrap around. With size 4, "hello" has length 5
    // and 3 characters are copied: the result is "hel" and the insufficient-buffer code.
    const size_t copied = length < size ? length : size - 1;
    if (copied != 0) {
        // memmove allows source and destination to overlap.
        std::memmove(destination, source, copied * sizeof(CharT));
    }
    destination[copied] = 0;
    return copied == length ? S_OK : STRSAFE_E_INSUFFICIENT_BUFFER;
}

// The destination is checked first because the refusal of a too large count already writes a
// terminator into it.
template <typename CharT>
HRESULT Copy(CharT* destination, size_t size, const CharT* source, size_t count)
{
    if (!IsValidDestination(destination, size)) {
        return STRSAFE_E_INVALID_PARAMETER;
    }
    if (count > STRSAFE_MAX_CCH) {
        destination[0] = 0;
        return STRSAFE_E_INVALID_PARAMETER;
    }
    return CopyBounded(destination, size, source, count);
}

// A refused call leaves the destination as it was, unlike Copy, which empties it for a too large
// count.
template <typename CharT>
HRESULT Cat(CharT* destination, size_t size, const CharT* source, size_t count)
{
    if (!IsValidDestination(destination, size) || count > STRSAFE_MAX_CCH) {
        return STRSAFE_E_INVALID_PARAMETER;
    }
    const size_t existing = Length(destination, size);
    if (existing == size) {
        return STRSAFE_E_INVALID_PARAMETER;  // no terminator within the destination
    }
    // existing is less than size, so at least one character of room remains, and the old
    // terminator is overwritten. With size 5, "ab" plus "cdef" leaves room for 3: the result is
    // "abcd", reported as cut.
    return CopyBounded(destination + existing, size - existing, source, count);
}

// The length excludes the terminator, but max must cover it: "abc" needs max 4 or more. Each
// failure sets the length to 0, and a null length pointer just asks for the check.
template <typename CharT>
HRESULT LengthOf(const CharT* text, size_t max, size_t* length)
{
    if (text == nullptr || max == 0 || max > STRSAFE_MAX_CCH) {
        if (length != nullptr) {
            *length = 0;
        }
        return STRSAFE_E_INVALID_PARAMETER;
    }
    const size_t found = Length(text, max);
    if (found == max) {
        if (length != nullptr) {
            *length = 0;
        }
        return STRSAFE_E_INVALID_PARAMETER;
    }
    if (length != nullptr) {
        *length = found;
    }
    return S_OK;
}

template <typename CharT>
HRESULT Print(CharT* destination, size_t size, const CharT* format, va_list arguments)
{
    if (!IsValidDestination(destination, size)) {
        return STRSAFE_E_INVALID_PARAMETER;
    }
    // The whole text is built apart from the destination, so arguments may point into the
    // destination: it is not written until formatting has ended.
    std::basic_string<CharT> text;
    if (!standin::text::FormatText(format, arguments, text)) {
        destination[0] = 0;
        return STRSAFE_E_INVALID_PARAMETER;
    }
    // The formatted text may hold a NUL from a %c argument; it is copied like the rest.
    const size_t copied = text.size() < size ? text.size() : size - 1;
    // Cut text is still terminated: with size 5, "value=10" leaves "valu" and the
    // insufficient-buffer code.
    std::memcpy(destination, text.data(), copied * sizeof(CharT));
    destination[copied] = 0;
    return copied == text.size() ? S_OK : STRSAFE_E_INSUFFICIENT_BUFFER;
}

// The largest count that Copy and Cat accept. Functions without a count of their own pass it, so
// that only the destination size cuts the text.
constexpr size_t kNoLimit = STRSAFE_MAX_CCH;

}  // namespace

extern "C" HRESULT StringCchCopyW(LPWSTR destination, size_t cchDestination, LPCWSTR source)
{
    return Copy(destination, cchDestination, source, kNoLimit);
}

extern "C" HRESULT StringCchCopyA(LPSTR destination, size_t cchDestination, LPCSTR source)
{
    return Copy(destination, cchDestination, source, kNoLimit);
}

// cchToCopy limits the source, not the buffer: taking 2 characters of "hello" gives "he" and S_OK
// when the destination has room for 3.
extern "C" HRESULT StringCchCopyNW(LPWSTR destination, size_t cchDestination, LPCWSTR source, size_t cchToCopy)
{
    return Copy(destination, cchDestination, source, cchToCopy);
}

extern "C" HRESULT StringCchCopyNA(LPSTR destination, size_t cchDestination, LPCSTR source, size_t cchToCopy)
{
    return Copy(destination, cchDestination, source, cchToCopy);
}

extern "C" HRESULT StringCchCatW(LPWSTR destination, size_t cchDestination, LPCWSTR source)
{
    return Cat(destination, cchDestination, source, kNoLimit);
}

extern "C" HRESULT StringCchCatA(LPSTR destination, size_t cchDestination, LPCSTR source)
{
    return Cat(destination, cchDestination, source, kNoLimit);
}

// cchToAppend counts only characters taken from the source; the text already there and the
// terminator are not part of it.
extern "C" HRESULT StringCchCatNW(LPWSTR destination, size_t cchDestination, LPCWSTR source, size_t cchToAppend)
{
    return Cat(destination, cchDestination, source, cchToAppend);
}

extern "C" HRESULT StringCchCatNA(LPSTR destination, size_t cchDestination, LPCSTR source, size_t cchToAppend)
{
    return Cat(destination, cchDestination, source, cchToAppend);
}

extern "C" HRESULT StringCchLengthW(LPCWSTR text, size_t cchMax, size_t* length)
{
    return LengthOf(text, cchMax, length);
}

extern "C" HRESULT StringCchLengthA(LPCSTR text, size_t cchMax, size_t* length)
{
    return LengthOf(text, cchMax, length);
}

// The caller started the list and still has to end it.
extern "C" HRESULT StringCchVPrintfW(LPWSTR destination, size_t cchDestination, LPCWSTR format, va_list arguments)
{
    return Print(destination, cchDestination, format, arguments);
}

extern "C" HRESULT StringCchVPrintfA(LPSTR destination, size_t cchDestination, LPCSTR format, va_list arguments)
{
    return Print(destination, cchDestination, format, arguments);
}

extern "C" HRESULT StringCchPrintfW(LPWSTR destination, size_t cchDestination, LPCWSTR format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // The result is held so that va_end runs before the return, on failure as well.
    const HRESULT result = Print(destination, cchDestination, format, arguments);
    va_end(arguments);
    return result;
}

extern "C" HRESULT StringCchPrintfA(LPSTR destination, size_t cchDestination, LPCSTR format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const HRESULT result = Print(destination, cchDestination, format, arguments);
    va_end(arguments);
    return result;
}

// The size is in bytes and is rounded down to whole characters: 7 bytes give room for 3, and 1
// byte gives 0, which is refused.
extern "C" HRESULT StringCbCopyW(LPWSTR destination, size_t cbDestination, LPCWSTR source)
{
    return Copy(destination, cbDestination / sizeof(WCHAR), source, kNoLimit);
}

extern "C" HRESULT StringCbCopyA(LPSTR destination, size_t cbDestination, LPCSTR source)
{
    return Copy(destination, cbDestination, source, kNoLimit);
}

extern "C" HRESULT StringCbCatW(LPWSTR destination, size_t cbDestination, LPCWSTR source)
{
    return Cat(destination, cbDestination / sizeof(WCHAR), source, kNoLimit);
}

extern "C" HRESULT StringCbCatA(LPSTR destination, size_t cbDestination, LPCSTR source)
{
    return Cat(destination, cbDestination, source, kNoLimit);
}

extern "C" HRESULT StringCbLengthW(LPCWSTR text, size_t cbMax, size_t* lengthInBytes)
{
    size_t length = 0;
    // Measured through a local, which LengthOf sets to 0 on failure, so the caller then gets 0
    // bytes. For "abc" it gets 6, the terminator not counted.
    const HRESULT result = LengthOf(text, cbMax / sizeof(WCHAR), &length);
    if (lengthInBytes != nullptr) {
        *lengthInBytes = length * sizeof(WCHAR);
    }
    return result;
}

extern "C" HRESULT StringCbLengthA(LPCSTR text, size_t cbMax, size_t* lengthInBytes)
{
    // An 8-bit character is one byte, so the length needs no conversion.
    return LengthOf(text, cbMax, lengthInBytes);
}

extern "C" HRESULT StringCbPrintfW(LPWSTR destination, size_t cbDestination, LPCWSTR format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const HRESULT result = Print(destination, cbDestination / sizeof(WCHAR), format, arguments);
    va_end(arguments);
    return result;
}

extern "C" HRESULT StringCbPrintfA(LPSTR destination, size_t cbDestination, LPCSTR format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const HRESULT result = Print(destination, cbDestination, format, arguments);
    va_end(arguments);
    return result;
}
