/*
 * Checks conversion between UTF-16 and byte code pages in both directions, along with its size
 * queries, replacement characters, error codes and configurable defaults. Encode and Decode wrap
 * the two-call protocol for tests that care only about the converted text, while the buffer and
 * error tests call the Win32 functions directly. The ANSI, OEM and language settings are shared by
 * the whole process, so the fixture restores them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin/text.h"
#include "win/errors.h"
#include "win/locale.h"
#include "win/text.h"

namespace {

class TextCodePages : public ::testing::Test {
protected:
    // Runs even when a test stops at a failed ASSERT, so changed settings don't reach the next
    // test.
    void TearDown() override { standin::ResetTextSettings(); }
};

// Asks for the size first and then converts into a string of exactly that size. Passing the length
// explicitly keeps a terminator out of the result. A failed size query returns 0 and so yields an
// empty string.
std::string Encode(UINT codePage, const std::u16string& text, BOOL* usedDefault = nullptr)
{
    const int count = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(codePage, 0, text.data(), count, nullptr, 0, nullptr, usedDefault);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size > 0) {
        EXPECT_EQ(WideCharToMultiByte(codePage, 0, text.data(), count, bytes.data(), size, nullptr, usedDefault), size);
    }
    return bytes;
}

// The size is in UTF-16 units, not characters: the four UTF-8 bytes of U+1F600 decode to two
// units. An empty input is refused as a zero count and comes back as an empty string.
std::u16string Decode(UINT codePage, const std::string& bytes)
{
    const int count = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(codePage, 0, bytes.data(), count, nullptr, 0);
    std::u16string text(static_cast<size_t>(size), u'\0');
    if (size > 0) {
        EXPECT_EQ(MultiByteToWideChar(codePage, 0, bytes.data(), count, text.data(), size), size);
    }
    return text;
}

// Text and bytes must convert into each other exactly, because one entry is checked in both
// directions. Characters that need replacing belong in a separate test.
struct CodePageCase {
    UINT codePage;
    std::u16string text;
    std::string bytes;
};

// Byte values from the published tables of each code page.
const CodePageCase kCodePageCases[] = {
    {28595, u"\u041F\u0440\u0438\u0432\u0435\u0442", "\xBF\xE0\xD8\xD2\xD5\xE2"},  // Russian, ISO 8859-5
    {28595, u"\u0401\u0451\u2116", "\xA1\xF1\xF0"},
    {28592, u"\u0141\u00F3d\u017A", "\xA3\xF3\x64\xBC"},                           // Polish, ISO 8859-2
    {28592, u"\u010D\u0159\u0151", "\xE8\xF8\xF5"},                                // Czech, Hungarian
    {28599, u"\u0130\u015F\u011E", "\xDD\xFE\xD0"},                                // Turkish, ISO 8859-9
    {850, u"\u00C7\u00FC\u00E9\u00DF", "\x80\x81\x82\xE1"},                        // OEM Latin 1
    {1252, u"\u20AC\u00E9\u0178", "\x80\xE9\x9F"},
    {CP_UTF8, u"A\u00E9\u20AC", "A\xC3\xA9\xE2\x82\xAC"},
    {CP_UTF8, u"\U0001F600", "\xF0\x9F\x98\x80"},
};

TEST_F(TextCodePages, ConvertsBothWaysInEveryNamedCodePage)
{
    for (const CodePageCase& c : kCodePageCases) {
        SCOPED_TRACE(c.codePage);
        // Starts as TRUE so that a later FALSE proves the call wrote it.
        BOOL usedDefault = TRUE;
        // UTF-8 gets a null pointer because the Windows call refuses a used-default flag for that
        // code page.
        EXPECT_EQ(Encode(c.codePage, c.text, c.codePage == CP_UTF8 ? nullptr : &usedDefault), c.bytes);
        if (c.codePage != CP_UTF8) {
            EXPECT_FALSE(usedDefault);
        }
        EXPECT_EQ(Decode(c.codePage, c.bytes), c.text);
    }
}

TEST_F(TextCodePages, UnmappableCharactersBecomeTheDefaultCharacter)
{
    BOOL usedDefault = FALSE;
    // The euro sign is not in 850, Cyrillic not in 1252, a supplementary character in neither.
    EXPECT_EQ(Encode(850, u"\u20AC5", &usedDefault), "?5");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(Encode(1252, u"a\u0416b"), "a?b");
    // The character is a surrogate pair of two units, yet it gives a single question mark.
    EXPECT_EQ(Encode(28595, u"\U0001F600"), "?");

    char out[4] = {};
    // A default character supplied by the caller replaces the usual question mark.
    EXPECT_EQ(WideCharToMultiByte(28592, 0, u"\u0416x", 2, out, 4, "#", &usedDefault), 2);
    EXPECT_EQ(std::string(out, 2), "#x");
}

TEST_F(TextCodePages, SizeQueryAndShortBuffers)
{
    // -1: up to and including the terminator.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA9t\xC3\xA9", -1, nullptr, 0), 4);
    // Two bytes for each accented letter, one for the t and one for the terminator make 6; the
    // explicit count of 3 below leaves the terminator out and gives 5.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9t\u00E9", -1, nullptr, 0, nullptr, nullptr), 6);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9t\u00E9", 3, nullptr, 0, nullptr, nullptr), 5);

    WCHAR wide[3] = {u'x', u'x', u'x'};
    // Cleared first so that an error left over from an earlier call can't satisfy the check.
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abcd", 4, wide, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    char bytes[5] = {};
    SetLastError(0);
    // Four bytes are one short. The conversion fails with 0 instead of returning a shortened text,
    // and the same call with 5 bytes succeeds.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9t\u00E9", 3, bytes, 4, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9t\u00E9", 3, bytes, 5, nullptr, nullptr), 5);
    EXPECT_EQ(std::string(bytes, 5), "\xC3\xA9t\xC3\xA9");
}

TEST_F(TextCodePages, IllFormedInputIsReplacedOrRefusedOnRequest)
{
    // C3 announces a two-byte sequence, but the parenthesis can't continue it. Only the lead byte
    // is replaced; the parenthesis is kept as a character of its own.
    EXPECT_EQ(Decode(CP_UTF8, "a\xC3(b"), u"a\uFFFD(b");
    // An unpaired surrogate becomes U+FFFD, which is EF BF BD in UTF-8. The literal is split
    // because the b would otherwise be read as another hex digit.
    EXPECT_EQ(Encode(CP_UTF8, std::u16string(u"a") + char16_t(0xD800) + u"b"), "a\xEF\xBF\xBD" "b");

    WCHAR wide[8];
    SetLastError(0);
    // With the strict flag the same bytes make the whole call fail.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xC3(b", 4, wide, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));

    // There is no terminator, so the count of 3 has to be passed.
    const char16_t lone[] = {u'a', 0xDC00, u'b'};
    char bytes[8];
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, 3, bytes, 8, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

// The lambdas capture nothing and therefore convert to plain function pointers, which lets calls
// in both directions share one table.
struct ErrorCase {
    const char* name;
    int (*call)();
    DWORD error;
};

// Each entry has one thing wrong with it, so the expected error doesn't depend on the order in
// which arguments are checked. A new entry should keep to that.
const ErrorCase kErrorCases[] = {
    {"null input", [] { return MultiByteToWideChar(CP_UTF8, 0, nullptr, 1, nullptr, 0); }, ERROR_INVALID_PARAMETER},
    {"zero count", [] { return MultiByteToWideChar(CP_UTF8, 0, "a", 0, nullptr, 0); }, ERROR_INVALID_PARAMETER},
    {"count below -1", [] { return MultiByteToWideChar(CP_UTF8, 0, "a", -2, nullptr, 0); }, ERROR_INVALID_PARAMETER},
    {"null output with a size",
     [] { return MultiByteToWideChar(CP_UTF8, 0, "a", 1, nullptr, 4); }, ERROR_INVALID_PARAMETER},
    {"unknown code page", [] { return MultiByteToWideChar(12345, 0, "a", 1, nullptr, 0); }, ERROR_INVALID_PARAMETER},
    {"UTF-8 with a composition flag",
     [] { return MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, nullptr, 0); }, ERROR_INVALID_FLAGS},
    {"both composition flags",
     [] { return MultiByteToWideChar(1252, MB_PRECOMPOSED | MB_COMPOSITE, "a", 1, nullptr, 0); },
     ERROR_INVALID_FLAGS},
    {"UTF-8 with a default character",
     [] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, nullptr, 0, "?", nullptr); }, ERROR_INVALID_PARAMETER},
    {"strict flag outside UTF-8",
     [] { return WideCharToMultiByte(1252, WC_ERR_INVALID_CHARS, u"a", 1, nullptr, 0, nullptr, nullptr); },
     ERROR_INVALID_FLAGS},
    {"null wide input",
     [] { return WideCharToMultiByte(1252, 0, nullptr, 1, nullptr, 0, nullptr, nullptr); }, ERROR_INVALID_PARAMETER},
};

TEST_F(TextCodePages, BadArgumentsFailWithTheirError)
{
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.name);
        SetLastError(0);
        EXPECT_EQ(c.call(), 0);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(TextCodePages, AnsiAndOemPagesAreConfigurable)
{
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_EQ(GetOEMCP(), 437u);
    EXPECT_EQ(Encode(CP_ACP, u"\u00E9"), "\xE9");

    // CP_ACP is resolved at the time of the call, so the same constant now selects Cyrillic and
    // U+0416 becomes the single byte C6.
    ASSERT_TRUE(standin::SetAnsiCodePage(1251));
    EXPECT_EQ(GetACP(), 1251u);
    EXPECT_EQ(Encode(CP_ACP, u"\u0416"), "\xC6");
    EXPECT_EQ(Decode(CP_ACP, "\xC6"), u"\u0416");

    // O with stroke is in 850 but not in 437.
    EXPECT_EQ(Encode(CP_OEMCP, u"\u00D8"), "?");
    ASSERT_TRUE(standin::SetOemCodePage(850));
    EXPECT_EQ(Encode(CP_OEMCP, u"\u00D8"), "\x9D");

    // An unknown page is refused, and so is CP_ACP, which stands for the setting and can't be its
    // value. Both refusals leave 1251 in force.
    EXPECT_FALSE(standin::SetAnsiCodePage(12345));
    EXPECT_FALSE(standin::SetAnsiCodePage(CP_ACP));
    EXPECT_EQ(GetACP(), 1251u);

    standin::ResetTextSettings();
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_EQ(GetOEMCP(), 437u);
}

TEST_F(TextCodePages, LanguagesAreConfigurable)
{
    EXPECT_EQ(GetSystemDefaultLangID(), 0x0409);
    EXPECT_EQ(GetUserDefaultLangID(), 0x0409);
    EXPECT_EQ(GetSystemDefaultUILanguage(), 0x0409);

    // Four different values, so a getter that reads the wrong setting is noticed.
    standin::SetSystemLanguage(0x0419);
    standin::SetUserLanguage(0x041F);
    standin::SetSystemUILanguage(0x0411);
    standin::SetUserUILanguage(0x0405);
    EXPECT_EQ(GetSystemDefaultLangID(), 0x0419);
    EXPECT_EQ(GetUserDefaultLangID(), 0x041F);
    EXPECT_EQ(GetSystemDefaultUILanguage(), 0x0411);
    EXPECT_EQ(GetUserDefaultUILanguage(), 0x0405);

    standin::ResetTextSettings();
    EXPECT_EQ(GetSystemDefaultLangID(), 0x0409);
    EXPECT_EQ(GetUserDefaultUILanguage(), 0x0409);
}

TEST_F(TextCodePages, ValidCodePages)
{
    for (UINT page : {65001u, 28592u, 28595u, 28599u, 850u, 1252u}) {
        EXPECT_TRUE(IsValidCodePage(page)) << page;
    }
    EXPECT_FALSE(IsValidCodePage(12345));
    // CP_ACP is accepted by the conversions but is an alias, not a code page.
    EXPECT_FALSE(IsValidCodePage(CP_ACP));
}

}  // namespace
