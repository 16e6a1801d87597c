/*
 * Converts between UTF-16 and UTF-8 through the Windows code page calls. The lenient helpers hand
 * a counted run to an allocating converter, keep its buffer in a unique_ptr and copy it up to the
 * first NUL. The strict one measures first and fills its own string, so that malformed input can
 * be told apart from empty text.
 */
#include "common/text/utf8_strings.h"

#include <cstring>
#include <memory>

#include "settings/text/text_conversion.h"
#include "win/text.h"

// Allocation failures inside the conversion count as failed conversions: no helper throws.

std::string WideToUtf8(LPCWSTR text, int charCount)
{
    try {
        std::unique_ptr<char[]> converted(WideToMultiByteAlloc(CP_UTF8, text, charCount));
        return converted ? std::string(converted.get()) : std::string();
    } catch (...) {
        return std::string();
    }
}

std::string WideStringToUtf8(const std::u16string& text)
{
    // The extra character is the terminator: it is converted with the text and ends the buffer
    // that WideToUtf8 reads as a C string.
    return WideToUtf8(text.c_str(), static_cast<int>(text.size()) + 1);
}

std::u16string Utf8ToWideString(const char* text)
{
    if (text == nullptr) {
        return std::u16string();
    }
    return Utf8ToWideStringN(text, static_cast<int>(std::strlen(text)) + 1);
}

std::u16string Utf8ToWideStringN(const char* text, int byteCount)
{
    try {
        std::unique_ptr<WCHAR[]> converted(MultiByteToWideAlloc(CP_UTF8, text, byteCount));
        return converted ? std::u16string(converted.get()) : std::u16string();
    } catch (...) {
        return std::u16string();
    }
}

std::optional<std::u16string> WellFormedUtf8ToWide(const char* text)
{
    if (text == nullptr) {
        return std::nullopt;
    }
    const int bytes = static_cast<int>(std::strlen(text));
    // MultiByteToWideChar fails on a byte count of 0, so without this branch empty text would come
    // back as none.
    if (bytes == 0) {
        return std::u16string();
    }
    try {
        // With no output buffer the call only measures; under MB_ERR_INVALID_CHARS a malformed
        // sequence gives 0 instead of a replacement character.
        const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, bytes, nullptr, 0);
        if (length <= 0) {
            return std::nullopt;
        }
        std::u16string wide(static_cast<size_t>(length), u'\0');
        if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, bytes, wide.data(), length) != length) {
            return std::nullopt;
        }
        return wide;
    } catch (...) {
        return std::nullopt;
    }
}
