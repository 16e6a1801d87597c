// UTF-8 and UTF-16 conversions for the host's command line and messages.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Unpaired surrogates and malformed bytes become U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);
// The UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t c);

// The text, or its first `most` bytes and "..." (never cutting a UTF-8 character): a text from
// outside (a key, an argument) in a message.
std::string ShortText(std::string_view text, std::size_t most = 40);

}  // namespace host
