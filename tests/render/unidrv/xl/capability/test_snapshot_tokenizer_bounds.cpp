/*
 * Runs the tokenizer over short texts and checks what it reports after a single step. Both
 * parameterised suites go through Reader, which owns the text, fills the tag table and resets the
 * tokenizer before the first NextToken. One suite then asks the current tag for an attribute value
 * or its text, the other checks the token kind and the tag name.
 */
#include <gtest/gtest.h>

#include <string>

#include "capability/gdl_tokenizer.h"

// Searches that read eight units at a time must still stop where the current tag, value or text
// ends, and tag names that the usual path does not take must read as before.
namespace {

struct Reader {
    explicit Reader(std::u16string content) : text(std::move(content)), tokenizer(text) {
        tokenizer.InitTagTable();
        tokenizer.Reset();
    }
    // Must stay declared before the tokenizer, which is constructed from this member: members are
    // built in declaration order and destroyed in reverse.
    std::u16string text;
    GdlTokenizer tokenizer;
};

struct BoundCase {
    // Becomes part of the test's name, so it must be unique in its suite and use only letters,
    // digits and underscores.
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
    EXPECT_EQ(c.attribute == nullptr ? r.tokenizer.GetText() : r.tokenizer.GetAttribute(c.attribute), c.expected);
}

// In short_text_at_the_end exactly eight units follow the first tag, x&lt;<b>, and the text must
// end at the sixth, giving "x<" once the reference is decoded. In the first case the references
// belong to the next attribute, so the value must stay "AB".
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

struct NameCase {
    const char* label;
    std::u16string text;
    GdlToken token;
    // Without angle brackets; an end tag keeps its slash, and the name is empty at the end of
    // input.
    std::u16string tagName;
};

class TokenizerUnusualNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(TokenizerUnusualNames, ReadLikeAnyOther) {
    const NameCase& c = GetParam();
    Reader r(c.text);
    EXPECT_EQ(r.tokenizer.NextToken(), c.token);
    EXPECT_EQ(r.tokenizer.TagName(), c.tagName);
}

// A known name must match in full length: /CONSTRUCTS is one letter longer than /CONSTRUCT and so
// reads as OtherClose. A space or slash after a known name ends it, so "<feature/>" is still
// FeatureOpen.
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
        NameCase{"known_name_then_slash", u"<feature/>", GdlToken::FeatureOpen, u"feature"},
        NameCase{"known_name_in_an_end_tag_of_other_length", u"</CONSTRUCTS>", GdlToken::OtherClose, u"/CONSTRUCTS"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

}  // namespace
