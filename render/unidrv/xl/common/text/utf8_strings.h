// Conversions between wide strings and UTF-8 strings. A failed conversion gives an empty string;
// none of them throws.
#pragma once

#include <optional>
#include <string>

#include "win/types.h"

// UTF-8 of exactly charCount characters of text (which may include a terminator); the result is
// taken up to its first NUL.
std::string WideToUtf8(LPCWSTR text, int charCount);
// WideToUtf8 of the string's characters and its terminator.
std::string WideStringToUtf8(const std::u16string& text);
// Utf8ToWideStringN of a NUL-terminated string with its byte length plus one.
std::u16string Utf8ToWideString(const char* text);
// The conversion of byteCount bytes, taken up to its first NUL.
std::u16string Utf8ToWideStringN(const char* text, int byteCount);
// The wide form of NUL-terminated text that is well-formed UTF-8; none for null or for text that
// is not UTF-8 (no byte is replaced), so that such text names nothing.
std::optional<std::u16string> WellFormedUtf8ToWide(const char* text);
