// The platform's printf formatting for 8-bit and UTF-16 formats, independent of any locale.
#pragma once

#include <cstdarg>
#include <string>

namespace standin::text {

// Formats into output (cleared first). False for a null format, %n or an unknown conversion.
// `arguments` is consumed.
bool FormatText(const char* format, va_list arguments, std::string& output);
bool FormatText(const char16_t* format, va_list arguments, std::u16string& output);

}  // namespace standin::text
