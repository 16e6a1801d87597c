/*
 * Checks the plug-in's string helpers (trimming, comparison without case, lower-casing, UTF-16 to
 * UTF-8 and back) and the release of a held critical section, by calling them on literal input and
 * comparing the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "plugin/device/scoped_lock_release.h"
#include "common/text/utf8_strings.h"
#include "common/text/wide_strings.h"

namespace {

TEST(PluginStrings, TrimWhitespace)
{
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"\t abc \r\n", u"abc"},
        {u"    ", u""},
        {u"", u""},
        {u"a b", u"a b"},
        {u"\u00A0x\u00A0", u"\u00A0x\u00A0"},  // only space, tab, line feed and carriage return
        {u"\n\nPaperSize", u"PaperSize"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(TrimWhitespace(input), expected);
    }
}

TEST(PluginStrings, CompareNoCaseAndMakeLower)
{
    EXPECT_EQ(CompareNoCase(u"PaperSize", u"papersize"), 0);
    EXPECT_LT(CompareNoCase(u"a", u"B"), 0);
    EXPECT_GT(CompareNoCase(u"Zeta", u"alpha"), 0);
    EXPECT_LT(CompareNoCase(u"Duplex", u"duplexes"), 0);
    // The underscore is 0x5F, above 'A' (0x41) but below 'a' (0x61), so this order holds when the
    // lower-case forms are compared and would turn round with upper-case ones.
    EXPECT_LT(CompareNoCase(u"_", u"A"), 0);
    EXPECT_EQ(CompareNoCase(u"\u00C4PFEL", u"\u00E4pfel"), 0);

    std::u16string text = u"Ma\u00DFE \u0416X";
    MakeLower(text);
    EXPECT_EQ(text, u"ma\u00DFe \u0436x");
}

TEST(PluginStrings, Utf8Conversions)
{
    EXPECT_EQ(WideStringToUtf8(u"\u00E9t\u00E9"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(WideStringToUtf8(u"\u65E5"), "\xE6\x97\xA5");
    EXPECT_EQ(WideStringToUtf8(u""), "");
    // The count is an upper limit in UTF-16 units, and an embedded null ends the text sooner: five
    // units of "ab\0cd" give two characters.
    EXPECT_EQ(WideToUtf8(u"abc", 2), "ab");
    EXPECT_EQ(WideToUtf8(u"ab\0cd", 5), "ab");
    EXPECT_EQ(WideToUtf8(nullptr, 3), "");

    EXPECT_EQ(Utf8ToWideString(""), u"");
    EXPECT_EQ(Utf8ToWideString("\xC3\xA9t\xC3\xA9"), u"\u00E9t\u00E9");
    EXPECT_EQ(Utf8ToWideString(nullptr), u"");
    EXPECT_EQ(Utf8ToWideStringN("abcdef", 3), u"abc");
    EXPECT_EQ(Utf8ToWideStringN("ab\0cd", 5), u"ab");
    EXPECT_EQ(Utf8ToWideStringN("abc", 0), u"");
}

TEST(PluginStrings, ScopedLockReleaseLeavesTheSection)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    ScopedLockRelease(&section);
    bool enteredElsewhere = false;
    // A critical section can be entered again by the thread that owns it, so a try from the test's
    // own thread would succeed even while it is held. The join ends the thread before its result
    // is read and the section is deleted.
    std::thread([&] {
        enteredElsewhere = TryEnterCriticalSection(&section) != FALSE;
        if (enteredElsewhere) {
            LeaveCriticalSection(&section);
        }
    }).join();
    EXPECT_TRUE(enteredElsewhere);
    ScopedLockRelease(nullptr);
    DeleteCriticalSection(&section);
}

}  // namespace
