// A fast UTF-8 to UTF-16 path for well-formed input, ASCII runs eight bytes at a time. Ill-formed
// input is left to the general converter, which knows how to replace or refuse it.
#pragma once

#include <cstddef>
#include <string_view>

namespace standin::text {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points above
// U+10FFFF, no cut sequence); if so, units is the count of UTF-16 code units they decode to.
bool MeasureUtf8(std::string_view input, size_t& units);

// Decodes input that MeasureUtf8 accepted into output, which holds at least the units it gave.
void DecodeWellFormedUtf8(std::string_view input, char16_t* output);

// Measures and decodes in one pass, into output, which holds at least input.size() units (UTF-8
// never has fewer bytes than UTF-16 units): whether the input was well-formed, and if so the
// count of units written. Ill-formed input leaves output partly written.
bool DecodeUtf8IfWellFormed(std::string_view input, char16_t* output, size_t& units);

}  // namespace standin::text
