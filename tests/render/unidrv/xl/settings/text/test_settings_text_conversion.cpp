/*
 * Checks the conversions between code page bytes and UTF-16 in two forms, one returning a new
 * buffer and one filling an array the caller supplies. The allocating cases come from tables, and
 * Wide and Narrow turn each returned buffer into a string, with a null result shown as <null>, so
 * one comparison covers success and failure. The last test switches the ANSI code page and resets
 * it before it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "settings/text/text_conversion.h"
#include "standin/text.h"
#include "win/text.h"

namespace {

// Takes over the buffer and frees it with delete[], so it must come from new[]. The copy stops at
// the first null character, and anything a conversion wrote after it goes unnoticed.
std::u16string Wide(WCHAR* text)
{
    std::unique_ptr<WCHAR[]> owned(text);
    return owned ? std::u16string(owned.get()) : std::u16string(u"<null>");
}

std::string Narrow(char* text)
{
    std::unique_ptr<char[]> owned(text);
    return owned ? std::string(owned.get()) : std::string("<null>");
}

TEST(SettingsTextConversion, AllocatingConversions)
{
    struct Case {
        const char* name;
        UINT codePage;
        const char* bytes;
        int count;
        std::u16string expected;
    };
    // A count of 1 gives an empty text, not "a", while a count of 3 into "abcdef" keeps all three
    // characters, so the count is not simply a size with the terminator included.
    const Case cases[] = {
        {"null text", CP_UTF8, nullptr, 4, u"<null>"},
        {"count 0", CP_UTF8, "abc", 0, u"<null>"},
        {"negative count", CP_UTF8, "abc", -1, u"<null>"},
        {"count 1 of a longer text", CP_UTF8, "abc", 1, u""},
        {"count shorter than the text", CP_UTF8, "abcdef", 3, u"abc"},
        {"count beyond the terminator", CP_UTF8, "ab\0cd", 5, u"ab"},
        {"UTF-8", CP_UTF8, "\xC3\xA9t\xC3\xA9", 6, u"\u00E9t\u00E9"},
        {"ISO 8859-5", 28595, "\xBF\xE0", 3, u"\u041F\u0440"},
        {"unknown code page", 12345, "abc", 4, u"<null>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Wide(MultiByteToWideAlloc(c.codePage, c.bytes, c.count)), c.expected);
    }
}

TEST(SettingsTextConversion, AllocatingConversionsToBytes)
{
    struct Case {
        const char* name;
        UINT codePage;
        const WCHAR* text;
        int count;
        std::string expected;
    };
    const Case cases[] = {
        {"null text", CP_UTF8, nullptr, 4, "<null>"},
        {"count 0", CP_UTF8, u"abc", 0, "<null>"},
        {"count 1 of a longer text", CP_UTF8, u"abc", 1, ""},
        {"count shorter than the text", CP_UTF8, u"abcdef", 2, "ab"},
        {"count beyond the terminator", 1252, u"ab\0cd", 5, "ab"},
        {"UTF-8", CP_UTF8, u"\u00E9\u20AC", 3, "\xC3\xA9\xE2\x82\xAC"},
        {"unmappable in 850", 850, u"\u20AC\u00E9", 3, "?\x82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Narrow(WideToMultiByteAlloc(c.codePage, c.text, c.count)), c.expected);
    }
}

TEST(SettingsTextConversion, FixedAnsiConversionsRespectTheirCapacity)
{
    WCHAR wide[kAnsiToWideFixedCapacity];
    // The count covers the terminator here: 499 characters with a count of 500 fit, one more of
    // each does not.
    const std::string fits(499, 'a');
    EXPECT_TRUE(AnsiToWideFixed(fits.c_str(), 500, wide));
    EXPECT_EQ(std::u16string(wide).size(), 499u);
    const std::string tooLong(500, 'a');
    EXPECT_FALSE(AnsiToWideFixed(tooLong.c_str(), 501, wide));
    // Expects the mapping of code page 1252, where 0x80 is the euro sign, to be in force when the
    // test starts.
    EXPECT_TRUE(AnsiToWideFixed("\x80\xE9", 3, wide));
    EXPECT_EQ(std::u16string(wide), u"\u20AC\u00E9");
    EXPECT_TRUE(AnsiToWideFixed("abc", 1, wide));
    EXPECT_EQ(std::u16string(wide), u"");
    EXPECT_FALSE(AnsiToWideFixed(nullptr, 3, wide));
    EXPECT_FALSE(AnsiToWideFixed("abc", 0, wide));
    EXPECT_FALSE(AnsiToWideFixed("abc", 4, nullptr));

    char bytes[kWideToAnsiFixedCapacity];
    const std::u16string fitsWide(2047, u'b');
    EXPECT_TRUE(WideToAnsiFixed(fitsWide.c_str(), 2048, bytes));
    EXPECT_EQ(std::string(bytes).size(), 2047u);
    const std::u16string tooLongWide(2048, u'b');
    EXPECT_FALSE(WideToAnsiFixed(tooLongWide.c_str(), 2049, bytes));
    EXPECT_TRUE(WideToAnsiFixed(u"\u20AC", 2, bytes));
    EXPECT_EQ(std::string(bytes), "\x80");
    EXPECT_FALSE(WideToAnsiFixed(u"abc", -1, bytes));
}

TEST(SettingsTextConversion, FixedConversionsUseTheAnsiCodePage)
{
    ASSERT_TRUE(standin::SetAnsiCodePage(1251));
    WCHAR wide[kAnsiToWideFixedCapacity];
    EXPECT_TRUE(AnsiToWideFixed("\xC6", 2, wide));
    EXPECT_EQ(std::u16string(wide), u"\u0416");
    char bytes[kWideToAnsiFixedCapacity];
    EXPECT_TRUE(WideToAnsiFixed(u"\u0416", 2, bytes));
    EXPECT_EQ(std::string(bytes), "\xC6");
    // A failed EXPECT does not leave the test, so the reset is still reached; under 1251 the byte
    // 0x80 would not give the euro sign that the test above expects.
    standin::ResetTextSettings();
}

}  // namespace
