// The option-keyword codec: one translator pair per job setting of the private DEVMODE part
// whose choices the GPD names as option keywords of a feature. A pair's text side writes the
// keyword of the field's current value, its value side parses a keyword back into the field;
// each pair keeps its own comparison rule, fallback text and rule for unknown keywords.
//
// Common to every pair:
// - Text sides write into a caller buffer of kOptionKeywordBufferSize bytes: at most 259 bytes
//   and a terminator. Without a record (or buffer) nothing is written.
// - Value sides change nothing without a record or a keyword, and read at most
//   kOptionKeywordBufferSize bytes of the keyword: a longer text matches nothing.
// - Numbers are written as decimal text and read as the leading decimal integer (blanks and a
//   sign allowed, no digits read as 0), taken modulo 256 before the range test.
// No pair reports an error or allocates.
#pragma once

#include <cstddef>

inline constexpr std::size_t kOptionKeywordBufferSize = 260;
