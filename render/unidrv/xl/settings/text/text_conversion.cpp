/*
 * Converts text between UTF-16 and an 8-bit code page in two passes: a first Win32 call without an
 * output buffer measures the result, a second one writes it. The input is cut at its first NUL
 * beforehand, so neither pass counts a terminator and the functions add it themselves. A count of
 * 1 is answered without a conversion, whatever that one character is. A larger count over a text
 * that starts with NUL leaves length 0, which the Win32 calls refuse, so the result is null or
 * false.
 */
#include "settings/text/text_conversion.h"

#include <cstring>

#include "win/text.h"
#include "win/wstring.h"

namespace {

int BoundedLength(const char* text, int count) { return static_cast<int>(strnlen(text, static_cast<size_t>(count))); }

int BoundedLength(LPCWSTR text, int count) { return static_cast<int>(wcsnlen(text, static_cast<size_t>(count))); }

}  // namespace

WCHAR* MultiByteToWideAlloc(UINT codePage, const char* text, int byteCount)
{
    if (text == nullptr || byteCount <= 0) {
        return nullptr;
    }
    if (byteCount == 1) {
        return new WCHAR[1]();
    }
    const int length = BoundedLength(text, byteCount);
    const int size = MultiByteToWideChar(codePage, 0, text, length, nullptr, 0);
    if (size <= 0) {
        return nullptr;
    }
    // Not cleared first: the conversion writes every unit but the terminator.
    auto* result = new WCHAR[static_cast<size_t>(size) + 1];
    // A second pass shorter than the measured one would leave uninitialised units in front of the
    // terminator, so a different size counts as a failure.
    if (MultiByteToWideChar(codePage, 0, text, length, result, size) != size) {
        delete[] result;
        return nullptr;
    }
    result[size] = u'\0';
    return result;
}

char* WideToMultiByteAlloc(UINT codePage, LPCWSTR text, int charCount)
{
    if (text == nullptr || charCount <= 0) {
        return nullptr;
    }
    if (charCount == 1) {
        return new char[1]();
    }
    const int length = BoundedLength(text, charCount);
    const int size = WideCharToMultiByte(codePage, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return nullptr;
    }
    // The trailing () clears the buffer, which puts the terminator in place before the conversion.
    auto* result = new char[static_cast<size_t>(size) + 1]();
    if (WideCharToMultiByte(codePage, 0, text, length, result, size, nullptr, nullptr) == 0) {
        delete[] result;
        return nullptr;
    }
    return result;
}

bool AnsiToWideFixed(const char* text, int byteCount, WCHAR* output)
{
    if (text == nullptr || output == nullptr || byteCount <= 0) {
        return false;
    }
    if (byteCount == 1) {
        output[0] = u'\0';
        return true;
    }
    const int length = BoundedLength(text, byteCount);
    const int size = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    // size leaves out the terminator: a result of 499 wide characters still fits, one of 500 does
    // not.
    if (size <= 0 || size + 1 > kAnsiToWideFixedCapacity) {
        return false;
    }
    if (MultiByteToWideChar(CP_ACP, 0, text, length, output, size) == 0) {
        return false;
    }
    output[size] = u'\0';
    return true;
}

bool WideToAnsiFixed(LPCWSTR text, int charCount, char* output)
{
    if (text == nullptr || output == nullptr || charCount <= 0) {
        return false;
    }
    if (charCount == 1) {
        output[0] = '\0';
        return true;
    }
    const int length = BoundedLength(text, charCount);
    const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    // As above, with room for 2047 bytes and the terminator.
    if (size <= 0 || size + 1 > kWideToAnsiFixedCapacity) {
        return false;
    }
    if (WideCharToMultiByte(CP_ACP, 0, text, length, output, size, nullptr, nullptr) == 0) {
        return false;
    }
    output[size] = '\0';
    return true;
}
