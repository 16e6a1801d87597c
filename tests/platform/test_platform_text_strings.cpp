/*
 * Checks the wide and narrow string functions: case mapping, comparison, searching, copying,
 * tokenizing and number parsing. Most tests are independent tables or short lists of calls with no
 * shared state. They concentrate on the edges where implementations could differ, such as null
 * arguments, characters outside ASCII, full buffers and numbers beyond 32 bits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "win/wstring.h"

namespace {

// The platform's long is 32 bits, whatever the host's is.
constexpr LONG kMax = 2147483647;
// Written as a subtraction because 2147483648 doesn't fit a 32-bit int, so negating that literal
// would not be an int expression.
constexpr LONG kMin = -2147483647 - 1;

TEST(TextStrings, CaseMappingIsUnicodeAndLocaleIndependent)
{
    struct Case {
        char16_t in, lower, upper;
    };
    // Some entries map in one direction only: U+00DF has no single-unit upper case here, U+0130
    // lowers to a plain i, and half of a surrogate pair is left alone.
    const Case cases[] = {
        {u'A', u'a', u'A'},           {u'z', u'z', u'Z'},           {u'[', u'[', u'['},
        {u'_', u'_', u'_'},           {0x00C4, 0x00E4, 0x00C4},     {0x0416, 0x0436, 0x0416},
        {0x0451, 0x0451, 0x0401},     {0x00FF, 0x00FF, 0x0178},     {0x00DF, 0x00DF, 0x00DF},
        {0x0130, u'i', 0x0130},       {0xD83D, 0xD83D, 0xD83D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.in));
        EXPECT_EQ(towlower(c.in), c.lower);
        EXPECT_EQ(towupper(c.in), c.upper);
    }
}

TEST(TextStrings, CaseInsensitiveComparisonLowerCasesBothSides)
{
    EXPECT_EQ(_wcsicmp(u"PaperSize", u"papersize"), 0);
    EXPECT_EQ(_wcsicmp(u"\u00C4pfel", u"\u00E4PFEL"), 0);
    // By code unit 'a' (0x61) would come after 'B' (0x42); folding the case reverses that.
    EXPECT_LT(_wcsicmp(u"a", u"B"), 0);
    EXPECT_GT(_wcsicmp(u"abc", u"AB"), 0);
    // Lower-casing puts '_' (0x5F) before every letter.
    EXPECT_LT(_wcsicmp(u"_", u"A"), 0);
    EXPECT_EQ(_wcsnicmp(u"abcX", u"ABCy", 3), 0);
    EXPECT_NE(_wcsnicmp(u"abcX", u"ABCy", 4), 0);
    EXPECT_EQ(lstrcmpiW(u"A4", u"a4"), 0);
}

TEST(TextStrings, NarrowComparisonFoldsOnlyAscii)
{
    EXPECT_EQ(_stricmp("USEPRINTER", "usePrinter"), 0);
    // These bytes are the two cases of one letter in code page 1252, but bytes above ASCII are
    // compared as they are.
    EXPECT_NE(_stricmp("\xC4", "\xE4"), 0);
    EXPECT_LT(_stricmp("_", "A"), 0);
    // Seven characters end just before the digits that differ.
    EXPECT_EQ(_strnicmp("PQLEVEL1", "pqlevel2", 7), 0);
}

TEST(TextStrings, OrdinalComparisonAndNulls)
{
    EXPECT_EQ(wcscmp(u"abc", u"abc"), 0);
    EXPECT_LT(wcscmp(u"B", u"a"), 0);
    EXPECT_GT(wcscmp(u"\u00E9", u"z"), 0);
    EXPECT_EQ(lstrcmpW(u"Account ID", u"Account ID"), 0);
    EXPECT_NE(lstrcmpW(u"Account ID", u"account id"), 0);
    EXPECT_EQ(lstrcmpW(nullptr, nullptr), 0);
    // Null equals null and sorts before even the empty string.
    EXPECT_LT(lstrcmpW(nullptr, u""), 0);
    EXPECT_GT(lstrcmpW(u"", nullptr), 0);
}

TEST(TextStrings, SearchingAndCopying)
{
    const WCHAR* path = u"C:\\a.b\\name";
    EXPECT_EQ(wcsrchr(path, u'\\'), path + 6);
    EXPECT_EQ(wcschr(path, u'.'), path + 4);
    // The terminator can be searched for too; it is found at index 11, the length of the path.
    EXPECT_EQ(wcschr(path, u'\0'), path + 11);
    EXPECT_EQ(wcschr(path, u'x'), nullptr);
    const WCHAR* text = u"abcabc";
    EXPECT_EQ(wcsstr(text, u"ca"), text + 2);
    EXPECT_EQ(wcsstr(text, u"cb"), nullptr);
    EXPECT_EQ(wcslen(u"\u00E9t\u00E9"), 3u);
    EXPECT_EQ(wcsnlen(u"abcdef", 4), 4u);

    WCHAR buffer[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
    // The copy fills the rest of its 5 units with zeros, and the sixth keeps its x.
    wcsncpy(buffer, u"ab", 5);
    EXPECT_EQ(std::u16string(buffer, 6), std::u16string(u"ab\0\0\0x", 6));
    WCHAR copy[4];
    // Here the count of 4 includes the terminator, which leaves room for three characters.
    EXPECT_EQ(std::u16string(lstrcpynW(copy, u"abcdef", 4)), u"abc");
    WCHAR joined[8] = u"ab";
    EXPECT_EQ(std::u16string(wcscat(joined, u"cd")), u"abcd");
}

TEST(TextStrings, TokenizingSkipsEmptyTokens)
{
    // This must be a writable array, since the tokenizer puts terminators into it. The context
    // pointer carries the position from one call to the next.
    WCHAR text[] = u"*Settings(PaperSize.A4,,Duplex.NONE)";
    WCHAR* context = nullptr;
    std::u16string tokens;
    for (WCHAR* token = wcstok(text, u" (.,)", &context); token != nullptr; token = wcstok(nullptr, u" (.,)", &context)) {
        tokens += token;
        tokens += u'|';
    }
    EXPECT_EQ(tokens, u"*Settings|PaperSize|A4|Duplex|NONE|");
}

TEST(TextStrings, NumberParsingClampsToThe32BitRange)
{
    struct Case {
        const WCHAR* text;
        LONG value;
    };
    // Leading white space and a sign are accepted, parsing stops at the first character that is
    // not a digit, and text without digits gives 0. Values out of range stop at the nearest limit
    // and don't wrap.
    const Case cases[] = {
        {u"42", 42},
        {u"  -17x", -17},
        {u"+8", 8},
        {u"\t\n9", 9},
        {u"abc", 0},
        {u"", 0},
        {u"2147483647", kMax},
        {u"2147483648", kMax},
        {u"-2147483648", kMin},
        {u"-2147483649", kMin},
        {u"99999999999999999999999", kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
        EXPECT_EQ(_wtol(c.text), c.value);
        EXPECT_EQ(_wtoi(c.text), c.value);
    }
    EXPECT_EQ(_wtoi64(u"-9223372036854775807"), -9223372036854775807LL);
}

TEST(TextStrings, NumberParsingWithBaseAndEnd)
{
    const WCHAR* text = u" 0x1Fg";
    WCHAR* end = nullptr;
    EXPECT_EQ(wcstol(text, &end, 16), 31);
    // The blank, the 0x prefix and two digits are consumed, which leaves the end at index 5, on
    // the g.
    EXPECT_EQ(end, text + 5);
    EXPECT_EQ(wcstol(u"017", nullptr, 0), 15);
    // Two routes to one result: -1 wraps around to the largest value, while 4294967296 is too
    // large and is clamped to it.
    EXPECT_EQ(wcstoul(u"-1", nullptr, 10), 0xFFFFFFFFu);
    EXPECT_EQ(wcstoul(u"4294967296", nullptr, 10), 0xFFFFFFFFu);
    const WCHAR* none = u"  -";
    EXPECT_EQ(wcstol(none, &end, 10), 0);
    // With no digits the end goes back to the very start, not to the place after the blanks and
    // the sign.
    EXPECT_EQ(end, none);
}

TEST(TextStrings, InPlaceCaseConversion)
{
    WCHAR text[] = u"Pcl\u00E9Xl";
    EXPECT_EQ(std::u16string(_wcsupr(text)), u"PCL\u00C9XL");
    EXPECT_EQ(std::u16string(CharLowerW(text)), u"pcl\u00E9xl");
    WCHAR part[] = u"abcd";
    // Converts exactly two units without looking for a terminator, and returns how many it
    // handled.
    EXPECT_EQ(CharUpperBuffW(part, 2), 2u);
    EXPECT_EQ(std::u16string(part), u"ABcd");
}

}  // namespace
