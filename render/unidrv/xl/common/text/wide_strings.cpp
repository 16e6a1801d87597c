/*
 * Lower-cases, compares and trims UTF-16 strings one code unit at a time, so surrogate halves are
 * handled singly.
 */
#include "common/text/wide_strings.h"

#include "win/wstring.h"

int CompareNoCase(std::u16string a, std::u16string b)
{
    MakeLower(a);
    MakeLower(b);
    return a.compare(b);
}

void MakeLower(std::u16string& text)
{
    for (char16_t& ch : text) {
        ch = towlower(ch);
    }
}

std::u16string TrimWhitespace(const std::u16string& text)
{
    constexpr char16_t kWhitespace[] = u" \t\n\r";
    const size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::u16string::npos) {
        return std::u16string();
    }
    const size_t last = text.find_last_not_of(kWhitespace);
    // For " ab " first is 1 and last is 2, which gives a length of 2 - 1 + 1 = 2.
    return text.substr(first, last - first + 1);
}
