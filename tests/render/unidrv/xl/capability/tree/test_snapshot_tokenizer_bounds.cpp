/*
 * Checks attribute lookups, text and tag names of GdlTokenizer on texts where a read could run too
 * far or leave the common route. Each case builds a Reader, advances once to the first tag and
 * compares one or two answers. The three suites cover neighbouring parts that must not leak into
 * an answer, attribute lists that are long or oddly written, and names that resemble known ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "capability/tree/gdl_tokenizer.h"

// Searches that read eight units at a time must still stop where the current tag, value or text
// ends, and tag names that the usual path does not take must read as before.
namespace {

struct Reader {
    explicit Reader(std::u16string content) : text(std::move(content)), tokenizer(text) {
        tokenizer.InitTagTable();
        tokenizer.Reset();
    }
    // Has to stay above tokenizer, which is constructed from it.
    std::u16string text;
    GdlTokenizer tokenizer;
};

struct BoundCase {
    const char* label;
    std::u16string text;  // the first tag is current
    const char16_t* attribute;  // null: ask for the text
    std::u16string expected;
};

class TokenizerBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(TokenizerBounds, ReadsOnlyTheCurrentPart) {
    const BoundCase& c = GetParam();
    Reader r(c.text);
    r.tokenizer.NextToken();
    // The null test also keeps a null pointer from being passed on as an attribute name.
    EXPECT_EQ(c.attribute == nullptr ? r.tokenizer.GetText() : r.tokenizer.GetAttribute(c.attribute), c.expected);
}

// What follows the wanted part holds the bait: after the value AB comes another value with
// references, so a search for an ampersand that ran past the closing quote would find one that is
// not its own. The text of short_text_at_the_end has five units, fewer than one block of eight.
INSTANTIATE_TEST_SUITE_P(
    Parts, TokenizerBounds,
    ::testing::Values(
        BoundCase{"value_before_a_reference", u"<CONSTRUCT Instance=\"AB\" Name=\"&amp;&lt;\">", u"Instance", u"AB"},
        BoundCase{"value_before_a_long_tag",
                  u"<CONSTRUCT Instance=\"A\" Name=\"*Feature\" Other=\"xxxxxxxxxxxxxxxxxxxxxxx\">", u"Instance", u"A"},
        BoundCase{"reference_last_in_value", u"<CONSTRUCT Instance=\"A&amp;\" Name=\"&lt;\">", u"Instance", u"A&"},
        BoundCase{"text_before_a_reference", u"<GDL_ATTRIBUTE>12</GDL_ATTRIBUTE><x a=\"&lt;&amp;\">", nullptr, u"12"},
        BoundCase{"text_with_reference_last", u"<GDL_ATTRIBUTE>1&amp;</GDL_ATTRIBUTE>&lt;", nullptr, u"1&"},
        BoundCase{"short_text_at_the_end", u"<a>x&lt;<b>", nullptr, u"x<"},
        BoundCase{"name_with_digits", u"<h1 Name=\"x\">", u"Name", u"x"},
        BoundCase{"prefixed_name", u"<gdl:CONSTRUCT Name=\"*Feature\">", u"Name", u"*Feature"}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.label); });

// Attributes are noted while the usual tag is read; anything unusual leaves them to the walk that
// a lookup makes, and both must answer alike.
struct WalkCase {
    const char* label;
    std::u16string text;
    std::u16string attribute;
    // Empty when the attribute is absent or when the walk ends before reaching it.
    std::u16string expected;
};

class TokenizerAttributeWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(TokenizerAttributeWalk, SameAnswerWhateverTheTag) {
    const WalkCase& c = GetParam();
    Reader r(c.text);
    // Makes sure a tag was read; otherwise the cases that expect an empty value would also pass at
    // EndOfInput.
    EXPECT_NE(r.tokenizer.NextToken(), GdlToken::EndOfInput);
    EXPECT_EQ(r.tokenizer.GetAttribute(c.attribute), c.expected);
}

// The count of attributes must not matter, and of two with one name the first wins. An item that
// is not a name with a quoted value stops the walk: attributes before it are still found, those
// after it are not. With a stray slash after Instance, Instance gives x but Name gives an empty
// string.
INSTANTIATE_TEST_SUITE_P(
    Walks, TokenizerAttributeWalk,
    ::testing::Values(
        WalkCase{"sixth_of_six", u"<CONSTRUCT A=\"1\" B=\"2\" C=\"3\" D=\"4\" E=\"5\" Instance=\"six\">", u"Instance",
                 u"six"},
        WalkCase{"fourth_of_four", u"<CONSTRUCT A=\"1\" B=\"2\" C=\"3\" Instance=\"four\">", u"Instance", u"four"},
        WalkCase{"absent_from_five", u"<CONSTRUCT A=\"1\" B=\"2\" C=\"3\" D=\"4\" E=\"5\">", u"Instance", u""},
        WalkCase{"no_space_between", u"<CONSTRUCT Name=\"*Feature\"Instance=\"x\">", u"Instance", u"x"},
        WalkCase{"first_of_two_with_one_name", u"<CONSTRUCT Instance=\"first\" Instance=\"second\">", u"Instance",
                 u"first"},
        WalkCase{"mixed_quotes", u"<CONSTRUCT Name='*Feature' Instance=\"x\">", u"Instance", u"x"},
        WalkCase{"name_without_value_ends_the_walk", u"<CONSTRUCT Flag Instance=\"x\">", u"Instance", u""},
        WalkCase{"quote_in_a_name_ends_the_walk", u"<CONSTRUCT a'b=1' Instance=\"x\">", u"Instance", u""},
        WalkCase{"slash_before_the_end_ends_the_walk", u"<CONSTRUCT Instance=\"x\"/ Name=\"y\">", u"Name", u""},
        WalkCase{"attribute_before_a_stray_slash", u"<CONSTRUCT Instance=\"x\"/ Name=\"y\">", u"Instance", u"x"},
        WalkCase{"empty_element_after_a_space", u"<GDL_ATTRIBUTE Name=\"*X\" />", u"Name", u"*X"},
        WalkCase{"line_breaks_between", u"<CONSTRUCT\r\n\tName=\"*Option\"\r\n\tInstance=\"A4\"\r\n>", u"Instance",
                 u"A4"}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.label); });

struct NameCase {
    const char* label;
    std::u16string text;
    GdlToken token;
    std::u16string tagName;
};

class TokenizerUnusualNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(TokenizerUnusualNames, ReadLikeAnyOther) {
    const NameCase& c = GetParam();
    Reader r(c.text);
    EXPECT_EQ(r.tokenizer.NextToken(), c.token);
    EXPECT_EQ(r.tokenizer.TagName(), c.tagName);
}

// A known name must match in full: CONSTRUCTS is one letter longer than CONSTRUCT and so gives
// OtherClose. In an end tag with a blank after the slash, the name ends there and is the slash
// alone. Paired quotes may be part of a name, but an unpaired one hides the closing bracket and
// gives EndOfInput.
INSTANTIATE_TEST_SUITE_P(
    Names, TokenizerUnusualNames,
    ::testing::Values(
        NameCase{"end_tag_with_digits", u"</h1>", GdlToken::OtherClose, u"/h1"},
        NameCase{"end_tag_then_space", u"</GDL_ATTRIBUTE >", GdlToken::AttributeClose, u"/GDL_ATTRIBUTE"},
        NameCase{"empty_end_tag", u"</CONSTRUCT/>", GdlToken::EndOfInput, u""},
        NameCase{"slash_then_space", u"</ CONSTRUCT>", GdlToken::OtherClose, u"/"},
        NameCase{"quote_in_name", u"<a\"b\">", GdlToken::OtherOpen, u"a\"b\""},
        NameCase{"name_to_the_end", u"<CONSTRUCT", GdlToken::EndOfInput, u""},
        NameCase{"long_name", u"<SnapshotRootAndMore>", GdlToken::OtherOpen, u"SnapshotRootAndMore"},
        // The quote in the first name pairs with the one before 2: the last quote has no partner.
        NameCase{"quote_in_an_attribute_name", u"<CONSTRUCT a'b=\"1\" c='2'>", GdlToken::EndOfInput, u""},
        NameCase{"known_name_then_slash", u"<feature/>", GdlToken::FeatureOpen, u"feature"},
        NameCase{"known_name_in_an_end_tag_of_other_length", u"</CONSTRUCTS>", GdlToken::OtherClose, u"/CONSTRUCTS"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

}  // namespace
