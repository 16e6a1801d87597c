// The host reads a job description's text itself, in two passes through a window, and must take
// exactly the texts the JSON library takes, with the same values: a text it refuses is named by
// the library's own message, and one nested deeper than the limit by the place where it does.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "descriptions/description_stream.h"
#include "descriptions/json_fields.h"
#include "support/paths.h"

namespace {

using nlohmann::json;

// A job whose only page's one call holds `value` under the key "x": the host's reading of it
// and the library's.
std::string JobAround(const std::string& value)
{
    return "{\"document\":\"d\",\"pages\":[{\"calls\":[{\"call\":\"escape\",\"code\":1,\"x\":" + value + "}]}]}";
}

class HostDescriptionText : public testing::Test {
protected:
    std::filesystem::path Write(const std::string& text)
    {
        const std::filesystem::path file = folder_.path() / "job.json";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // The message of the host's read, empty when it took the text; each page's value is compared
    // with the library's value of the same page.
    std::string Read(const std::string& text)
    {
        const std::filesystem::path file = Write(text);
        try {
            const host::DescriptionText description(file);
            const host::DescriptionHead head = host::ReadDescriptionHead(description);
            const json whole = json::parse(text);
            json expectedHead = whole;
            if (expectedHead.is_object() && expectedHead.contains("pages") && expectedHead["pages"].is_array()) {
                expectedHead["pages"] = json::array();
            }
            EXPECT_EQ(head.value, expectedHead);
            std::size_t pages = 0;
            host::ForEachPageValue(description, [&](std::size_t, std::size_t index, const host::PageText& page) {
                EXPECT_TRUE(whole["pages"][index] == page.value) << page.text;
                EXPECT_EQ(json::parse(page.text), whole["pages"][index]);
                ++pages;
                return true;
            });
            EXPECT_EQ(pages, whole.value("pages", json::array()).size());
            return {};
        } catch (const host::DescriptionError& e) {
            return e.what();
        }
    }

    // The library's message for a text it refuses.
    static std::string LibraryRefusal(const std::string& text)
    {
        try {
            const json taken = json::parse(text);
            ADD_FAILURE() << "the library takes " << taken.dump();
            return {};
        } catch (const json::exception& e) {  // a parse error, or out_of_range for a number too large
            return e.what();
        }
    }

    testsupport::TempDir folder_;
};

TEST_F(HostDescriptionText, TakesWhatTheLibraryTakesWithItsValues)
{
    const std::vector<std::string> values = {
        "0", "-0", "12", "-12", "1.5", "-2.5e-3", "1E+2", "18446744073709551615", "18446744073709551616",
        "-9223372036854775808", "-9223372036854775809", "123456789012345678901234567890", "1e-400",
        "\"\"", "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"", "\"\\u00e4\\u20ac\\ud83d\\ude00\\u0000\"",
        "\"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\"", "true", "false", "null", "[]", "{}", " [ 1 , { \"a\" : [ ] } ] ",
        "{\"a\":1,\"a\":2}", "\"\x7F\"",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Read(JobAround(value)), "");
    }
    // The library reads a NUL byte where a token may start as the end of the text.
    EXPECT_EQ(Read(JobAround("1") + std::string(1, '\0') + "{x"), "");
    // A byte order mark, space around the text, and the head after the pages.
    EXPECT_EQ(Read("\xEF\xBB\xBF " + JobAround("1") + "\n"), "");
    EXPECT_EQ(Read("{\"pages\":[{\"calls\":[]},{}],\"document\":\"d\",\"settings\":{\"A\":\"B\"}}"), "");
}

TEST_F(HostDescriptionText, RefusesWhatTheLibraryRefusesInItsWords)
{
    const std::vector<std::string> texts = {
        "", " ", "{", JobAround("01"), JobAround("1."), JobAround("-"), JobAround("+1"), JobAround(".5"),
        JobAround("1e"), JobAround("1e+"), JobAround("1e999"), JobAround("-1e999"), JobAround(std::string(400, '9')),
        JobAround("tru"), JobAround("nulll"), JobAround("\"a"), JobAround("\"\x01\""), JobAround("\"\\x\""),
        JobAround("\"\\u12G4\""), JobAround("\"\\ud800\""), JobAround("\"\\udc00\""), JobAround("\"\\ud800\\u0041\""),
        JobAround("\"\xC0\x80\""), JobAround("\"\xED\xA0\x80\""), JobAround("\"\xF4\x90\x80\x80\""),
        JobAround("\"\xE2\x82\""), JobAround("\"\xFF\""), JobAround("[1,]"), JobAround("{\"a\":1,}"),
        JobAround("{\"a\" 1}"), JobAround("{1:1}"), JobAround("[1 2]"), JobAround("1") + "x", JobAround("1") + "{}",
        "\xEF\xBB" + JobAround("1"), "{\"pages\":[{\"calls\":[]},]}", std::string("{\"a\":\0}", 7),
        std::string(1, '\0'),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // In the library's words, cut as every parser message is.
        EXPECT_EQ(Read(text), host::NotJsonMessage(Write(text), LibraryRefusal(text)));
    }
}

// A page far larger than the window that the text is read through, and texts longer than it
// outside the pages, are read whole.
TEST_F(HostDescriptionText, ValuesLargerThanTheWindow)
{
    const std::string longText = "\"" + std::string(300000, 'a') + "\\n\"";
    std::string points = "[";
    for (int i = 0; i < 40000; ++i) {
        points += (i == 0 ? "" : ",") + std::string("[") + std::to_string(i % 1000) + "," + std::to_string(i) + "]";
    }
    points += "]";
    EXPECT_EQ(Read(JobAround(longText)), "");
    EXPECT_EQ(Read(JobAround(points)), "");
    EXPECT_EQ(Read("{\"document\":" + longText + ",\"pages\":[{\"calls\":[]}]}"), "");
}

std::string Nested(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST_F(HostDescriptionText, NestingIsLimitedWhereverItIs)
{
    // The call's object is 5 deep: "x" may hold 59 more levels, not 60.
    EXPECT_EQ(Read(JobAround(Nested(59))), "");
    std::string place = "pages[0].calls[0].x";
    for (int i = 0; i < 59; ++i) {
        place += "[0]";
    }
    const std::string name = (folder_.path() / "job.json").string();
    EXPECT_EQ(Read(JobAround(Nested(60))), name + ": " + place + ": nested deeper than 64 levels");
    EXPECT_EQ(Read(JobAround(Nested(100000))), name + ": " + place + ": nested deeper than 64 levels");
    // In the head as in the pages; a fault of syntax before the nesting is named first.
    std::string settings = "settings";
    for (int i = 0; i < 63; ++i) {
        settings += "[0]";
    }
    EXPECT_EQ(Read("{\"settings\":" + Nested(100000) + "}"), name + ": " + settings + ": nested deeper than 64 levels");
    const std::string early = "{\"a\":tru,\"b\":" + Nested(100) + "}";
    EXPECT_EQ(Read(early), name + ": not valid JSON (" + LibraryRefusal(early) + ")");
}

// A description held as text (the printer's, the settings tool's) is checked the same way before
// the library parses it.
TEST(HostDescriptionNesting, TextHeldWhole)
{
    EXPECT_TRUE(host::CheckDescriptionText("{\"a\":" + Nested(63) + "}", "p.json"));
    EXPECT_FALSE(host::CheckDescriptionText("{\"a\":", "p.json"));
    try {
        host::CheckDescriptionText("{\"forms\":[" + Nested(100000) + "]}", "p.json");
        ADD_FAILURE() << "not refused";
    } catch (const host::DescriptionError& e) {
        std::string place = "p.json: forms";
        for (int i = 0; i < 63; ++i) {
            place += "[0]";
        }
        EXPECT_EQ(std::string(e.what()), place + ": nested deeper than 64 levels");
    }
}

}  // namespace
