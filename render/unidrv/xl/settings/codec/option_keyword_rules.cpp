/*
 * Supplies the text primitives under the keyword translators: comparison, a wrapping number
 * parser, a bounded copy and decimal formatting. They hold no state and allocate nothing, and the
 * parser and the copy share kOptionKeywordBufferSize as their limit.
 */
#include "settings/codec/option_keyword_rules.h"

#include <cstdio>

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

bool KeywordMatches(const char* keyword, const char* candidate, KeywordCompare compare)
{
    if (keyword == nullptr || candidate == nullptr) {
        return false;
    }
    for (std::size_t i = 0;; ++i) {
        const char a = keyword[i];
        const char b = candidate[i];
        const bool same = compare == KeywordCompare::Exact ? a == b : LowerAscii(a) == LowerAscii(b);
        if (!same) {
            return false;
        }
        // Both characters are equal here, so a zero in the candidate means the keyword ends too; a
        // shorter keyword has already failed above at its own terminator.
        if (b == '\0') {
            return true;
        }
    }
}

unsigned char ReadKeywordNumberByte(const char* keyword)
{
    if (keyword == nullptr) {
        return 0;
    }
    std::size_t i = 0;
    const std::size_t limit = kOptionKeywordBufferSize;
    while (i < limit && IsBlank(keyword[i])) {
        ++i;
    }
    bool negative = false;
    if (i < limit && (keyword[i] == '-' || keyword[i] == '+')) {
        negative = keyword[i] == '-';
        ++i;
    }
    // Modulo 256 as it goes: no overflow however long the digits run.
    unsigned value = 0;
    while (i < limit && keyword[i] >= '0' && keyword[i] <= '9') {
        // "300" runs 3, 30, 300 and is masked to 44.
        value = (value * 10 + static_cast<unsigned>(keyword[i] - '0')) & 0xFFu;
        ++i;
    }
    // Two's complement in one byte: "-5" gives 251, which a signed field reads back as -5; the
    // mask turns "-0" from 256 into 0.
    if (negative) {
        value = (0x100u - value) & 0xFFu;
    }
    return static_cast<unsigned char>(value);
}

void CopyKeywordOut(char* buffer, const char* text)
{
    std::size_t i = 0;
    // Testing i + 1 reserves the last byte for the terminator, so longer text is cut. `text` must
    // not be null.
    for (; i + 1 < kOptionKeywordBufferSize && text[i] != '\0'; ++i) {
        buffer[i] = text[i];
    }
    buffer[i] = '\0';
}

void FormatKeywordNumber(char (&local)[kOptionKeywordBufferSize], int value)
{
    std::snprintf(local, sizeof local, "%d", value);
}
