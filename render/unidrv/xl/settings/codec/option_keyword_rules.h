// The comparison, number and buffer rules that every option-keyword pair shares.
#pragma once

#include <cstddef>

#include "settings/codec/option_keyword_codec.h"

enum class KeywordCompare {
    Exact,    // byte for byte
    AnyCase,  // ASCII letters without regard to case
};

// Whether `keyword` equals `candidate` under `compare`. Reads `keyword` only as far as
// `candidate` reaches (and its terminator), so an unterminated keyword is never over-read.
bool KeywordMatches(const char* keyword, const char* candidate, KeywordCompare compare);

// The leading decimal integer of `keyword` (blanks and a sign first; no digits: 0), taken modulo
// 256. Reads at most kOptionKeywordBufferSize bytes.
unsigned char ReadKeywordNumberByte(const char* keyword);

// Copies `text` into the caller's keyword buffer: at most 259 bytes and a terminator.
void CopyKeywordOut(char* buffer, const char* text);

// Decimal text of `value` in `local` (a minus sign when negative).
void FormatKeywordNumber(char (&local)[kOptionKeywordBufferSize], int value);
