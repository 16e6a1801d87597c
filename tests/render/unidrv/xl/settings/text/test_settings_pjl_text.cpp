#include <gtest/gtest.h>

#include <string>

#include "settings/text/pjl_text.h"
#include "standin/text.h"

namespace {

class PjlText : public ::testing::Test {
protected:
    void TearDown() override { standin::ResetTextSettings(); }

    // The output and the returned length.
    static std::pair<std::string, int> Convert(const char16_t* text, int size = 64, bool forceUtf8 = false)
    {
        // The nonzero filler makes a missing terminator visible: c_str() below would then run on
        // into the 0x55 bytes instead of ending at the converted text.
        std::string output(static_cast<size_t>(size), '\x55');
        const int length = WideToPjlString(text, output.data(), size, forceUtf8);
        return {std::string(output.c_str()), length};
    }
};

// `bytes` is the expected output without its terminator, and its size is also the length the
// conversion must return.
struct LanguageCase {
    LANGID language;
    bool forceUtf8;
    const char16_t* text;
    std::string bytes;
};

// The Japanese row and the 0x0404 row give UTF-8 although it is not forced. The "d" in the Polish
// row is written \x64 because a plain d after \xF3 would be read as another hex digit of that
// escape.
const LanguageCase kLanguageCases[] = {
    // Russian: ISO 8859-5, or UTF-8 when forced.
    {0x0419, false, u"\u041E\u0442\u0447\u0451\u0442", "\xBE\xE2\xE7\xF1\xE2"},
    {0x0419, true, u"\u041E\u0442\u0447\u0451\u0442", "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82"},
    {0x0415, false, u"\u0141\u00F3d\u017A", "\xA3\xF3\x64\xBC"},
    {0x0405, false, u"\u010D", "\xE8"},
    {0x040E, false, u"\u0151", "\xF5"},
    {0x041F, false, u"\u0130\u015F", "\xDD\xFE"},
    {0x0411, false, u"\u65E5\u672C", "\xE6\x97\xA5\xE6\x9C\xAC"},
    {0x0404, false, u"\u00E9", "\xC3\xA9"},
    {0x0409, false, u"M\u00FCller", "M\x81ller"},
    {0x0409, true, u"M\u00FCller", "M\xC3\xBCller"},
    // A character the code page lacks becomes its default character.
    {0x0409, false, u"\u20AC5", "?5"},
    {0x0419, false, u"\u00E9", "?"},
};

TEST_F(PjlText, CodePageFollowsTheSystemLanguage)
{
    for (const LanguageCase& c : kLanguageCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.language << " forced " << c.forceUtf8);
        standin::SetSystemLanguage(c.language);
        const auto [output, length] = Convert(c.text, 64, c.forceUtf8);
        EXPECT_EQ(output, c.bytes);
        EXPECT_EQ(length, static_cast<int>(c.bytes.size()));
    }
}

// 0x0407 and the unset language 0x0000 both give 850, the same page as 0x0409.
TEST_F(PjlText, CodePageTable)
{
    const std::pair<LANGID, UINT> rows[] = {
        {0x0404, 65001}, {0x0411, 65001}, {0x0412, 65001}, {0x0804, 65001}, {0x0405, 28592}, {0x040E, 28592},
        {0x0415, 28592}, {0x0419, 28595}, {0x041F, 28599}, {0x0409, 850},   {0x0407, 850},   {0x0000, 850},
    };
    for (const auto& [language, codePage] : rows) {
        EXPECT_EQ(PjlCodePageForLanguage(language), codePage) << std::hex << language;
    }
}

TEST_F(PjlText, QuotesAndControlCharactersBecomeStars)
{
    EXPECT_EQ(Convert(u"a\tb\nc\"d").first, "a*b*c*d");
    EXPECT_EQ(Convert(u"a\tb\nc\"d").second, 7);
    EXPECT_EQ(Convert(u"\x1B%-12345X").first, "*%-12345X");
    // DEL and the C1 controls, which ISO 8859-5 would pass through as bytes 0x7F and 0x85.
    standin::SetSystemLanguage(0x0419);
    EXPECT_EQ(Convert(u"x\u007Fy\u0085z").first, "x*y*z");
    EXPECT_EQ(Convert(u"x\u007Fy\u0085z", 64, true).first, "x*y*z");
    // In 850 the bytes 0x80 to 0x9F are letters and stay.
    standin::SetSystemLanguage(0x0409);
    // These bytes lie in the range of the C1 controls but stand for letters here, so whether a
    // character becomes a star cannot be decided from the output byte alone.
    EXPECT_EQ(Convert(u"\u00C7\u00E9").first, "\x80\x82");
}

TEST_F(PjlText, ShortOutputIsCutTerminatedAndReportsTheFullLength)
{
    // Four bytes hold three characters and the terminator, yet the returned length is 8, which
    // lets a caller notice the cut.
    const auto [output, length] = Convert(u"Document", 4);
    EXPECT_EQ(output, "Doc");
    EXPECT_EQ(length, 8);

    // "a" followed by a two-byte sequence: the cut falls inside it and moves before it.
    const auto [cut, fullLength] = Convert(u"a\u00E9", 3, true);
    EXPECT_EQ(cut, "a");
    EXPECT_EQ(fullLength, 3);
    // The euro sign takes three bytes. Size 5 leaves four for text, enough for "ab" and two of the
    // three, so the whole character is dropped; size 6 fits all five bytes and the terminator.
    const auto [threeByte, _] = Convert(u"ab\u20AC", 5, true);
    EXPECT_EQ(threeByte, "ab");
    EXPECT_EQ(Convert(u"ab\u20AC", 6, true).first, "ab\xE2\x82\xAC");
}

// A null text, a null buffer or a zero size returns 0 and leaves the buffer as it was. An empty
// text also returns 0 but does write the terminator, so the return value does not tell the two
// apart.
TEST_F(PjlText, NothingToConvert)
{
    char output[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(WideToPjlString(nullptr, output, 4, false), 0);
    EXPECT_EQ(WideToPjlString(u"a", nullptr, 4, false), 0);
    EXPECT_EQ(WideToPjlString(u"a", output, 0, false), 0);
    EXPECT_EQ(output[0], 'x');
    EXPECT_EQ(WideToPjlString(u"", output, 4, false), 0);
    EXPECT_EQ(output[0], '\0');
}

}  // namespace
