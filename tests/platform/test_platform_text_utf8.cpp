/*
 * Checks MultiByteToWideChar for CP_UTF8 against a table of byte strings, each paired with the
 * UTF-16 text it must give. A row goes through three calls: a size query followed by a fill of
 * exactly that size, a single fill of a buffer as long as the input, and a strict call that must
 * give the same text or fail. The last test covers what the table leaves out: a terminated input,
 * a buffer that is too small, and units beyond the given size.
 */
#include <gtest/gtest.h>

#include <string>

#include "win/errors.h"
#include "win/text.h"

// UTF-8 decoding where ASCII runs are read sixteen and eight bytes at a time: characters and
// faults on either side of those blocks, and the size protocol over long texts.
namespace {

// Asks for the size with a null buffer, then fills a string of exactly that size and expects the
// same count again. A size of zero skips the second call and gives an empty text.
std::u16string Decode(const std::string& bytes, DWORD flags = 0)
{
    // An explicit length keeps the terminator out of the count and lets a NUL inside the bytes be
    // decoded like any other character.
    const int count = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(CP_UTF8, flags, bytes.data(), count, nullptr, 0);
    std::u16string text(static_cast<size_t>(size), u'\0');
    if (size > 0) {
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, flags, bytes.data(), count, text.data(), size), size);
    }
    return text;
}

std::string A(size_t n) { return std::string(n, 'a'); }
std::u16string WideA(size_t n) { return std::u16string(n, u'a'); }

// The label becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct Utf8Case {
    const char* label;
    std::string bytes;
    std::u16string text;  // lenient decoding; U+FFFD for each maximal ill-formed part
    bool wellFormed;
};

class TextUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(TextUtf8, DecodesAsTheStandardSays)
{
    const Utf8Case& c = GetParam();
    EXPECT_EQ(Decode(c.bytes), c.text);

    // A buffer as long as the input, which the decoder fills in the pass that checks the bytes.
    std::u16string roomy(c.bytes.size(), u'x');
    // The input length is always room enough: one to three bytes give one unit, four bytes give
    // two, and a fault gives one unit for at least one byte.
    const int written = MultiByteToWideChar(CP_UTF8, 0, c.bytes.data(), static_cast<int>(c.bytes.size()), roomy.data(),
                                            static_cast<int>(roomy.size()));
    EXPECT_EQ(std::u16string(roomy, 0, static_cast<size_t>(written > 0 ? written : 0)), c.text);

    WCHAR out[80];
    // Cleared so that an error left by an earlier call can't satisfy the check below.
    SetLastError(0);
    const int strict =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.bytes.data(), static_cast<int>(c.bytes.size()), out, 80);
    if (c.wellFormed) {
        EXPECT_EQ(strict, static_cast<int>(c.text.size()));
        EXPECT_EQ(std::u16string(out, static_cast<size_t>(strict > 0 ? strict : 0)), c.text);
    } else {
        EXPECT_EQ(strict, 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    }
}

// The filler sets where a character falls: after 14 letters a four-byte character takes bytes 14
// to 17, across the sixteen-byte edge, and gives two units. A cut E2 82 is one fault because it
// begins a valid character, while ED A0 80 is three because A0 can't follow ED. Filler is joined
// with + since 'a' is a hex digit and would extend the escape before it.
INSTANTIATE_TEST_SUITE_P(
    Blocks, TextUtf8,
    ::testing::Values(
        Utf8Case{"ascii_7", A(7), WideA(7), true},
        Utf8Case{"ascii_8", A(8), WideA(8), true},
        Utf8Case{"ascii_15", A(15), WideA(15), true},
        Utf8Case{"ascii_16", A(16), WideA(16), true},
        Utf8Case{"ascii_17", A(17), WideA(17), true},
        Utf8Case{"ascii_33", A(33), WideA(33), true},
        Utf8Case{"two_bytes_first", "\xC3\xA9" + A(20), u"\u00E9" + WideA(20), true},
        Utf8Case{"two_bytes_at_7", A(7) + "\xC3\xA9" + A(20), WideA(7) + u"\u00E9" + WideA(20), true},
        Utf8Case{"two_bytes_across_16", A(15) + "\xC3\xA9" + A(3), WideA(15) + u"\u00E9" + WideA(3), true},
        Utf8Case{"three_bytes_at_16", A(16) + "\xE2\x82\xAC" + A(16), WideA(16) + u"\u20AC" + WideA(16), true},
        Utf8Case{"four_bytes_across_16", A(14) + "\xF0\x9F\x98\x80" + A(2), WideA(14) + u"\U0001F600" + WideA(2),
                 true},
        Utf8Case{"last_character", A(31) + "\xE7\x94\xA8", WideA(31) + u"\u7528", true},
        Utf8Case{"nul_inside", A(10) + std::string(1, '\0') + A(10), WideA(10) + std::u16string(1, u'\0') + WideA(10),
                 true},
        Utf8Case{"noncharacter_kept", A(16) + "\xEF\xBF\xBE", WideA(16) + u"\uFFFE", true},
        Utf8Case{"cut_at_the_end", A(17) + "\xE2\x82", WideA(17) + u"\uFFFD", false},
        Utf8Case{"lone_trail_byte", A(16) + "\x80" + A(16), WideA(16) + u"\uFFFD" + WideA(16), false},
        Utf8Case{"overlong", A(16) + "\xC0\xAFz", WideA(16) + u"\uFFFD\uFFFDz", false},
        Utf8Case{"surrogate", A(17) + "\xED\xA0\x80z", WideA(17) + u"\uFFFD\uFFFD\uFFFDz", false},
        Utf8Case{"above_the_last_code_point", A(16) + "\xF4\x90\x80\x80z", WideA(16) + u"\uFFFD\uFFFD\uFFFD\uFFFDz",
                 false},
        Utf8Case{"fault_after_a_character", A(3) + "\xC3\xA9" + A(12) + "\xFF", WideA(3) + u"\u00E9" + WideA(12) + u"\uFFFD",
                 false}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.label); });

TEST(TextUtf8Sizes, LongTextsFollowTheSizeProtocol)
{
    // These are 42 bytes but 41 units, so counting bytes instead of units would show.
    const std::string bytes = A(40) + "\xC3\xA9";
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, bytes.c_str(), -1, nullptr, 0), 42);  // the terminator too

    // One unit short: nothing is written.
    std::u16string out(40, u'x');
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), 40), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(out, std::u16string(40, u'x'));

    // Two units more than the call is told about, to show that it stops at 42.
    out.assign(44, u'x');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, bytes.c_str(), -1, out.data(), 42), 42);
    EXPECT_EQ(out, WideA(40) + u"\u00E9" + std::u16string(1, u'\0') + u"xx");
}

}  // namespace
