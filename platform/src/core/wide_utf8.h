// Small UTF-16 <-> UTF-8 conversions and ASCII case folding for the stand-in's own use
// (paths, names), independent of the code-page conversions.
#pragma once

#include <string>
#include <string_view>

namespace standin::detail {

// Ill-formed input (a lone surrogate, a bad UTF-8 sequence) becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
// One code point (at most U+10FFFF) as one unit or a surrogate pair.
void AppendUtf16(std::u16string& out, char32_t c);

// A-Z become a-z; nothing else changes.
std::u16string AsciiLower(std::u16string_view text);
bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

// Length of a NUL-terminated wide string.
std::size_t WideLength(const char16_t* text);

}  // namespace standin::detail
