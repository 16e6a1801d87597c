/*
 * Checks the bounded copy, concatenation, length and formatting functions. The recurring rule is
 * that text which doesn't fit is cut, terminated and reported as an insufficient buffer, while
 * unusable arguments are reported as invalid. Formatting is checked through a table of wide
 * formats, then for narrow output, refused formats and independence from the process locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "win/strsafe.h"

namespace {

TEST(TextStrsafe, CopyFitsCutsOrRefuses)
{
    WCHAR buffer[4];
    EXPECT_EQ(StringCchCopyW(buffer, 4, u"abc"), S_OK);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    // Four characters need five units with the terminator, so the last one is dropped and the
    // buffer still ends properly.
    EXPECT_EQ(StringCchCopyW(buffer, 4, u"abcd"), STRSAFE_E_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    // A null source counts as an empty string, unlike the null destination further down, which is
    // an error.
    EXPECT_EQ(StringCchCopyW(buffer, 4, nullptr), S_OK);
    EXPECT_EQ(std::u16string(buffer), u"");

    // A marker: with a size of 0 there is no room even for a terminator, so the buffer must stay
    // untouched.
    buffer[0] = u'x';
    EXPECT_EQ(StringCchCopyW(buffer, 0, u"a"), STRSAFE_E_INVALID_PARAMETER);
    EXPECT_EQ(buffer[0], u'x');
    EXPECT_EQ(StringCchCopyW(nullptr, 4, u"a"), STRSAFE_E_INVALID_PARAMETER);

    // Stopping at the requested two characters is success, not a cut.
    EXPECT_EQ(StringCchCopyNW(buffer, 4, u"abcdef", 2), S_OK);
    EXPECT_EQ(std::u16string(buffer), u"ab");

    char narrow[3];
    EXPECT_EQ(StringCchCopyA(narrow, 3, "PJL"), STRSAFE_E_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(narrow), "PJ");

    // Byte sizes: 8 bytes hold three wide characters and the terminator.
    EXPECT_EQ(StringCbCopyW(buffer, sizeof buffer, u"abcd"), STRSAFE_E_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(buffer), u"abc");
}

TEST(TextStrsafe, ConcatenationAndLength)
{
    WCHAR buffer[6] = u"ab";
    EXPECT_EQ(StringCchCatW(buffer, 6, u"cd"), S_OK);
    EXPECT_EQ(std::u16string(buffer), u"abcd");
    // Six units hold five characters, so only the e of "efg" is added.
    EXPECT_EQ(StringCchCatW(buffer, 6, u"efg"), STRSAFE_E_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(buffer), u"abcde");

    // Without a terminator inside the given size there is no end to append to.
    WCHAR unterminated[2] = {u'a', u'b'};
    EXPECT_EQ(StringCchCatW(unterminated, 2, u"c"), STRSAFE_E_INVALID_PARAMETER);

    size_t length = 99;
    EXPECT_EQ(StringCchLengthW(u"abc", 10, &length), S_OK);
    EXPECT_EQ(length, 3u);
    // The maximum includes the terminator. Three units of "abc" contain none, so the call fails
    // and sets the length to 0.
    EXPECT_EQ(StringCchLengthW(u"abc", 3, &length), STRSAFE_E_INVALID_PARAMETER);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(StringCbLengthW(u"abc", 20, &length), S_OK);
    // The byte variant reports 3 * 2 bytes, again without the terminator.
    EXPECT_EQ(length, 6u);
}

// Variable arguments can't be stored in a table, so each entry wraps its complete call in a lambda
// and takes only the buffer and its size.
struct WideFormatCase {
    std::u16string expected;
    HRESULT (*format)(LPWSTR, size_t);
};

// In a wide format %s takes a wide string and %S a narrow one; %hs and %ls name the width
// outright. The %ld and %lu entries pass 32-bit values, and %p prints 16 upper-case digits without
// a prefix.
const WideFormatCase kWideFormats[] = {
    {u"Copies=3", [](LPWSTR b, size_t n) { return StringCchPrintfW(b, n, u"%s=%d", u"Copies", 3); }},
    {u"[A4]", [](LPWSTR b, size_t n) { return StringCchPrintfW(b, n, u"[%S]", "A4"); }},
    {u"[\u00E9]", [](LPWSTR b, size_t n) { return StringCchPrintfW(b, n, u"[%S]", "\xE9"); }},
    {u"x y", [](LPWSTR b, size_t n) { return StringCchPrintfW(b, n, u"%hs %ls", "x", u"y"); }},
    {u"00042|7   |+5| 6", [](LPWSTR b, size_t n) { return StringCchPrintfW(b, n, u"%05d|%-4d|%+d|% d", 42, 7, 5, 6); }},
    {u"ff FF 0xff 10", [](LPWSTR b, size_t n) { return StringCchPrintfW(b, n, u"%x %X %#x %o", 255, 255, 255, 8); }},
    {u"-1 4000000000", [](LPWSTR b, size_t n) { return StringCchPrintfW(b, n, u"%ld %lu", LONG(-1), DWORD(4000000000u)); }},
    {u"1099511627776 -5", [](LPWSTR b, size_t n) { return StringCchPrintfW(b, n, u"%lld %I64d", 1LL << 40, -5LL); }},
    {u"3.14 2.50 1e+03", [](LPWSTR b, size_t n) { return StringCchPrintfW(b, n, u"%.2f %.2f %.0e", 3.14159, 2.5, 1000.0); }},
    {u"\u0416x", [](LPWSTR b, size_t n) { return StringCchPrintfW(b, n, u"%c%C", u'\u0416', 'x'); }},
    {u"abc|   ab|ab   |", [](LPWSTR b, size_t n) { return StringCchPrintfW(b, n, u"%.3s|%5s|%-5s|", u"abcdef", u"ab", u"ab"); }},
    {u"%|(null)", [](LPWSTR b, size_t n) { return StringCchPrintfW(b, n, u"%%|%s", static_cast<const WCHAR*>(nullptr)); }},
    {u"[  7]", [](LPWSTR b, size_t n) { return StringCchPrintfW(b, n, u"[%*d]", 3, 7); }},
    {u"000000000000ABCD", [](LPWSTR b, size_t n) { return StringCchPrintfW(b, n, u"%p", reinterpret_cast<void*>(0xABCD)); }},
};

TEST(TextStrsafe, WideFormats)
{
    for (const WideFormatCase& c : kWideFormats) {
        // Narrowing the units may garble characters outside ASCII, which only affects the label
        // shown on a failure.
        SCOPED_TRACE(std::string(c.expected.begin(), c.expected.end()));
        WCHAR buffer[64];
        EXPECT_EQ(c.format(buffer, 64), S_OK);
        EXPECT_EQ(std::u16string(buffer), c.expected);
    }
}

TEST(TextStrsafe, NarrowFormatsNarrowWideArguments)
{
    char buffer[64];
    // Units up to 0xFF keep their value; others become '?'.
    EXPECT_EQ(StringCchPrintfA(buffer, 64, "%s %S %S", "a", u"\u0416b", u"\u00E9"), S_OK);
    EXPECT_EQ(std::string(buffer), "a ?b \xE9");
    EXPECT_EQ(StringCchPrintfA(buffer, 64, "@PJL SET COPIES=%d\n", 2), S_OK);
    EXPECT_EQ(std::string(buffer), "@PJL SET COPIES=2\n");
    // In a narrow format %C takes the wide character, the reverse of the wide formats above.
    EXPECT_EQ(StringCbPrintfA(buffer, 64, "%C%c", u'z', 'y'), S_OK);
    EXPECT_EQ(std::string(buffer), "zy");
}

TEST(TextStrsafe, FormatResultIsCutOrRefused)
{
    WCHAR buffer[5];
    EXPECT_EQ(StringCchPrintfW(buffer, 5, u"%s", u"abcdefg"), STRSAFE_E_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(buffer), u"abcd");

    int written = 0;
    // %n would write through a pointer and is refused. The variable keeps its 0, and the "ab"
    // before it is discarded as well.
    EXPECT_EQ(StringCchPrintfW(buffer, 5, u"ab%n", &written), STRSAFE_E_INVALID_PARAMETER);
    EXPECT_EQ(std::u16string(buffer), u"");
    EXPECT_EQ(written, 0);
    EXPECT_EQ(StringCchPrintfW(buffer, 5, u"%k"), STRSAFE_E_INVALID_PARAMETER);
    // A percent sign at the end has no conversion to name and is treated like an unknown one.
    EXPECT_EQ(StringCchPrintfW(buffer, 5, u"ab%"), STRSAFE_E_INVALID_PARAMETER);
    EXPECT_EQ(StringCchPrintfW(buffer, 0, u"a"), STRSAFE_E_INVALID_PARAMETER);
}

TEST(TextStrsafe, NumbersIgnoreTheProcessLocale)
{
    // A locale with a decimal comma (scripts/setup generates it); without it this test would
    // check nothing.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "the locale de_DE.UTF-8 is not installed";
    char runtime[16];
    // The host's own formatting is the control: its "1,50" below proves that the comma locale was
    // really in force during the comparison.
    std::snprintf(runtime, sizeof runtime, "%.2f", 1.5);
    char buffer[16];
    const HRESULT result = StringCchPrintfA(buffer, 16, "%.2f", 1.5);
    // Restored before the expectations, from a copied string, because the text that setlocale
    // returns may be overwritten by later calls.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(std::string(runtime), "1,50");
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(std::string(buffer), "1.50");
}

}  // namespace
