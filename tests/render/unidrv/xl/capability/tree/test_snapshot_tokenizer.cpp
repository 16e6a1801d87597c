/*
 * Runs a GdlTokenizer over short literal texts and compares its answers with expected ones. Each
 * test builds a Reader, which holds the text and a prepared tokenizer, moves on with NextToken,
 * and then asks about the tag it stands on: its token, name, depth, attributes or text. The
 * parameterised suites check one tag or lookup per case, while Walk and ExpectSteps compare a
 * whole sequence of tokens and depths. What a query answers depends on the NextToken calls made
 * before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capability/tree/gdl_tokenizer.h"

namespace {

// InitTagTable and then Reset run in the constructor, so the first NextToken of a test reads the
// first tag of the text.
struct Reader {
    explicit Reader(std::u16string content) : text(std::move(content)), tokenizer(text) {
        tokenizer.InitTagTable();
        tokenizer.Reset();
    }
    // Declared before tokenizer because members are initialised in declaration order and tokenizer
    // is constructed from this member. Swapping the two would hand it a string that does not exist
    // yet.
    std::u16string text;
    GdlTokenizer tokenizer;
};

struct ClassifyCase {
    // Becomes part of the test's name, so it must be unique in its suite and hold only letters,
    // digits and underscores.
    const char* label;
    std::u16string text;
    GdlToken token;
    // The name as written: an end tag keeps its slash, as in /CONSTRUCT, and EndOfInput goes with
    // an empty name.
    std::u16string tagName;
};

class TokenizerClassification : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(TokenizerClassification, FirstTagOfTheText) {
    const ClassifyCase& c = GetParam();
    Reader r(c.text);
    EXPECT_EQ(r.tokenizer.NextToken(), c.token);
    EXPECT_EQ(r.tokenizer.Token(), c.token);
    EXPECT_EQ(r.tokenizer.TagName(), c.tagName);
}

// Names are matched whole and by case: CONSTRUCT gives ConstructOpen, but construct and
// gdl:CONSTRUCT give OtherOpen. A name ends at white space or at the slash of an empty element. A
// tag that cannot be read to its end, such as one with an unclosed quote or a comment without its
// end marker, gives the same answer as a text with no tag.
INSTANTIATE_TEST_SUITE_P(
    Tags, TokenizerClassification,
    ::testing::Values(
        ClassifyCase{"construct", u"<CONSTRUCT Name=\"*Feature\" Instance=\"PaperSize\">", GdlToken::ConstructOpen,
                     u"CONSTRUCT"},
        ClassifyCase{"construct_end", u"</CONSTRUCT>", GdlToken::ConstructClose, u"/CONSTRUCT"},
        ClassifyCase{"attribute", u"<GDL_ATTRIBUTE Name=\"*PageWidth\">", GdlToken::AttributeOpen, u"GDL_ATTRIBUTE"},
        ClassifyCase{"attribute_end", u"</GDL_ATTRIBUTE>", GdlToken::AttributeClose, u"/GDL_ATTRIBUTE"},
        ClassifyCase{"feature", u"<feature>", GdlToken::FeatureOpen, u"feature"},
        ClassifyCase{"feature_end", u"</feature>", GdlToken::FeatureClose, u"/feature"},
        ClassifyCase{"option", u"<option>", GdlToken::OptionOpen, u"option"},
        ClassifyCase{"option_end", u"</option>", GdlToken::OptionClose, u"/option"},
        ClassifyCase{"resource", u"<resourceID>", GdlToken::ResourceIdOpen, u"resourceID"},
        ClassifyCase{"resource_end", u"</resourceID>", GdlToken::ResourceIdClose, u"/resourceID"},
        ClassifyCase{"root", u"<SnapshotRoot xmlns=\"urn:x\">", GdlToken::SnapshotRootOpen, u"SnapshotRoot"},
        ClassifyCase{"root_end", u"</SnapshotRoot>", GdlToken::SnapshotRootClose, u"/SnapshotRoot"},
        ClassifyCase{"constraints", u"<Constraints>", GdlToken::ConstraintsOpen, u"Constraints"},
        ClassifyCase{"constraints_end", u"</Constraints>", GdlToken::ConstraintsClose, u"/Constraints"},
        ClassifyCase{"lower_case_construct", u"<construct>", GdlToken::OtherOpen, u"construct"},
        ClassifyCase{"prefixed_name", u"<gdl:CONSTRUCT>", GdlToken::OtherOpen, u"gdl:CONSTRUCT"},
        ClassifyCase{"other_end", u"</Whatever>", GdlToken::OtherClose, u"/Whatever"},
        ClassifyCase{"comment", u"<!-- a comment -->", GdlToken::Comment, u"!--"},
        ClassifyCase{"cdata", u"<![CDATA[x y]]>", GdlToken::CData, u"![CDATA["},
        ClassifyCase{"declaration", u"<?xml version=\"1.0\"?>", GdlToken::XmlDeclaration, u"?xml"},
        ClassifyCase{"instruction", u"<?style sheet?>", GdlToken::ProcessingInstruction, u"?"},
        ClassifyCase{"empty_element", u"<GDL_ATTRIBUTE Name=\"*X\"/>", GdlToken::AttributeOpen, u"GDL_ATTRIBUTE"},
        ClassifyCase{"name_then_tab", u"<CONSTRUCT\tName=\"*Feature\">", GdlToken::ConstructOpen, u"CONSTRUCT"},
        ClassifyCase{"name_then_line_feed", u"<CONSTRUCT\nName=\"*Feature\">", GdlToken::ConstructOpen,
                     u"CONSTRUCT"},
        ClassifyCase{"name_then_carriage_return", u"<GDL_ATTRIBUTE\r\nName=\"*X\">", GdlToken::AttributeOpen,
                     u"GDL_ATTRIBUTE"},
        ClassifyCase{"end_tag_then_line_feed", u"</CONSTRUCT\n>", GdlToken::ConstructClose, u"/CONSTRUCT"},
        ClassifyCase{"one_letter_name", u"<a>", GdlToken::OtherOpen, u"a"},
        ClassifyCase{"one_letter_empty_element", u"<b/>", GdlToken::OtherOpen, u"b"},
        ClassifyCase{"gt_inside_quoted_value", u"<GDL_ATTRIBUTE Name=\"a>b\">", GdlToken::AttributeOpen,
                     u"GDL_ATTRIBUTE"},
        ClassifyCase{"space_after_lt", u"< CONSTRUCT>", GdlToken::EndOfInput, u""},
        ClassifyCase{"nothing_between", u"<>", GdlToken::EndOfInput, u""},
        ClassifyCase{"no_closing_gt", u"<CONSTRUCT Name=\"*Feature\"", GdlToken::EndOfInput, u""},
        ClassifyCase{"unclosed_quote", u"<CONSTRUCT Name=\"*Feature>", GdlToken::EndOfInput, u""},
        ClassifyCase{"unterminated_comment", u"<!-- no end >", GdlToken::EndOfInput, u""},
        ClassifyCase{"unterminated_cdata", u"<![CDATA[ no end >", GdlToken::EndOfInput, u""},
        ClassifyCase{"no_tag", u"just text", GdlToken::EndOfInput, u""},
        ClassifyCase{"empty_text", u"", GdlToken::EndOfInput, u""}),
    [](const ::testing::TestParamInfo<ClassifyCase>& info) { return std::string(info.param.label); });

// The token an advance returned and the depth right after it, before the next advance gives back
// the level of an empty element or skipped construct.
struct Step {
    GdlToken token;
    LONG depth;
};

std::vector<Step> Walk(const std::u16string& text) {
    Reader r(text);
    std::vector<Step> steps;
    // The limit turns a tokenizer that never reaches EndOfInput into a size mismatch in
    // ExpectSteps instead of a hang.
    for (int guard = 0; guard < 100; ++guard) {
        const GdlToken token = r.tokenizer.NextToken();
        steps.push_back({token, r.tokenizer.Depth()});
        // EndOfInput is stored before the loop ends, so each expected list has to finish with that
        // step.
        if (token == GdlToken::EndOfInput) {
            break;
        }
    }
    return steps;
}

void ExpectSteps(const std::u16string& text, const std::vector<Step>& expected) {
    const std::vector<Step> steps = Walk(text);
    // Fatal, so that the loop below cannot index expected past its end.
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].token, expected[i].token) << "step " << i;
        EXPECT_EQ(steps[i].depth, expected[i].depth) << "step " << i;
    }
}

// A start tag's depth counts the tag itself. CONSTRUCT gives 1 and the empty attribute 2; the next
// advance first drops back to 1, so the second attribute stands at 2 as well. The two end tags
// then leave 1 and 0.
TEST(TokenizerDepth, StartAndEndTagsNestAndEmptyElementsAreUndone) {
    ExpectSteps(u"<CONSTRUCT><GDL_ATTRIBUTE Name=\"*X\"/><GDL_ATTRIBUTE>1</GDL_ATTRIBUTE></CONSTRUCT>",
                {{GdlToken::ConstructOpen, 1},
                 {GdlToken::AttributeOpen, 2},
                 {GdlToken::AttributeOpen, 2},
                 {GdlToken::AttributeClose, 1},
                 {GdlToken::ConstructClose, 0},
                 {GdlToken::EndOfInput, 0}});
}

// Comment, CDATA and instruction each stand one level inside the feature, and the next advance
// gives that level back. The final end tag therefore goes from 2 to 1 for the instruction and to 0
// for the feature.
TEST(TokenizerDepth, SkippedConstructsAreOneTokenEachWhateverTheyHold) {
    ExpectSteps(u"<feature><!-- <CONSTRUCT> a > b --><![CDATA[<x>]]><?pi <y>?></feature>",
                {{GdlToken::FeatureOpen, 1},
                 {GdlToken::Comment, 2},
                 {GdlToken::CData, 2},
                 {GdlToken::ProcessingInstruction, 2},
                 {GdlToken::FeatureClose, 0},
                 {GdlToken::EndOfInput, 0}});
}

// The three end tags have nothing to close. Had they been counted, the feature would open at -2
// instead of 1.
TEST(TokenizerDepth, StrayEndTagsNeverTakeItBelowZero) {
    ExpectSteps(u"</a></b></CONSTRUCT><feature></feature>",
                {{GdlToken::OtherClose, 0},
                 {GdlToken::OtherClose, 0},
                 {GdlToken::ConstructClose, 0},
                 {GdlToken::FeatureOpen, 1},
                 {GdlToken::FeatureClose, 0},
                 {GdlToken::EndOfInput, 0}});
}

// An empty element has no end tag in the text, so PendingClose marks a level still to be given
// back. The next advance lowers the depth from 1 to 0 before option raises it to 1; without that,
// option would stand at 2.
TEST(TokenizerWalk, EmptyElementIsPendingCloseAndTheNextAdvanceRestoresDepth) {
    Reader r(u"<GDL_ATTRIBUTE Name=\"*X\"/><option>");
    EXPECT_EQ(r.tokenizer.NextToken(), GdlToken::AttributeOpen);
    EXPECT_TRUE(r.tokenizer.PendingClose());
    EXPECT_EQ(r.tokenizer.Depth(), 1);
    EXPECT_EQ(r.tokenizer.GetText(), u"");
    EXPECT_EQ(r.tokenizer.NextToken(), GdlToken::OptionOpen);
    EXPECT_FALSE(r.tokenizer.PendingClose());
    EXPECT_EQ(r.tokenizer.Depth(), 1);
}

TEST(TokenizerWalk, PeekShowsTheNextTagWithoutMoving) {
    Reader r(u"<GDL_ATTRIBUTE Name=\"*X\"> <![CDATA[v]]></GDL_ATTRIBUTE>");
    EXPECT_EQ(r.tokenizer.PeekToken(), GdlToken::AttributeOpen);
    r.tokenizer.NextToken();
    EXPECT_EQ(r.tokenizer.PeekToken(), GdlToken::CData);
    EXPECT_EQ(r.tokenizer.PeekToken(), GdlToken::CData);
    // Peeking leaves the current tag and depth alone, whereas advancing to the CDATA section would
    // change both.
    EXPECT_EQ(r.tokenizer.Token(), GdlToken::AttributeOpen);
    EXPECT_EQ(r.tokenizer.Depth(), 1);
    EXPECT_EQ(r.tokenizer.NextToken(), GdlToken::CData);
    EXPECT_EQ(r.tokenizer.PeekToken(), GdlToken::AttributeClose);
    r.tokenizer.NextToken();
    EXPECT_EQ(r.tokenizer.PeekToken(), GdlToken::EndOfInput);
}

// Two advances reach the end tag of feature, so the first call in the loop meets only trailing
// text. The further rounds show that the end is a lasting state in which queries give empty
// strings.
TEST(TokenizerWalk, AfterTheEndEveryCallAnswersEndOfInput) {
    Reader r(u"<feature>x</feature> trailing text");
    r.tokenizer.NextToken();
    r.tokenizer.NextToken();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.tokenizer.NextToken(), GdlToken::EndOfInput);
        EXPECT_EQ(r.tokenizer.PeekToken(), GdlToken::EndOfInput);
        EXPECT_EQ(r.tokenizer.Depth(), 0);
        EXPECT_EQ(r.tokenizer.GetText(), u"");
        EXPECT_EQ(r.tokenizer.GetAttribute(u"Name"), u"");
    }
}

// The blank after the opening bracket makes the second tag unreadable. The tokenizer does not
// search on behind it, so option is not reported by the repeated call either.
TEST(TokenizerWalk, UnreadableTagEndsTheInputThere) {
    Reader r(u"<feature>< bad><option>");
    EXPECT_EQ(r.tokenizer.NextToken(), GdlToken::FeatureOpen);
    EXPECT_EQ(r.tokenizer.NextToken(), GdlToken::EndOfInput);
    EXPECT_EQ(r.tokenizer.NextToken(), GdlToken::EndOfInput);
}

struct AttributeCase {
    const char* label;
    std::u16string text;  // the current tag is the first one
    std::u16string name;
    // Empty stands for an absent attribute as well as for an empty value, since GetAttribute
    // answers both alike.
    std::u16string expected;
};

class TokenizerAttributes : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(TokenizerAttributes, ValueOfTheCurrentStartTag) {
    const AttributeCase& c = GetParam();
    Reader r(c.text);
    // The result is not checked because the unclosed_value case gets EndOfInput here, and its
    // lookup must still answer with an empty string.
    r.tokenizer.NextToken();
    EXPECT_EQ(r.tokenizer.GetAttribute(c.name), c.expected);
}

// A lookup needs the whole name, in the same case, outside other values and on the current tag.
// &#65; decodes to A, and &#x1F600; to two UTF-16 units. Zero, the surrogate D800, 110000, FFFE
// and FFFF stay as written, as does a reference without its semicolon. Literal white space becomes
// blanks, but white space written as a reference is kept, so replacing it after decoding would
// lose the difference.
INSTANTIATE_TEST_SUITE_P(
    Values, TokenizerAttributes,
    ::testing::Values(
        AttributeCase{"instance", u"<CONSTRUCT Name=\"*Feature\" Instance=\"PaperSize\">", u"Instance", u"PaperSize"},
        AttributeCase{"first_of_two", u"<CONSTRUCT Name=\"*Feature\" Instance=\"PaperSize\">", u"Name", u"*Feature"},
        AttributeCase{"absent", u"<CONSTRUCT Name=\"*Feature\">", u"Instance", u""},
        AttributeCase{"only_on_a_later_tag", u"<CONSTRUCT Name=\"*Feature\"><CONSTRUCT Instance=\"A4\">",
                      u"Instance", u""},
        AttributeCase{"name_is_suffix_of_another", u"<GDL_ATTRIBUTE XName=\"no\" Name=\"yes\">", u"Name", u"yes"},
        AttributeCase{"key_text_inside_another_value", u"<GDL_ATTRIBUTE Note=\" Name=&quot;no\" Name=\"yes\">",
                      u"Name", u"yes"},
        AttributeCase{"case_counts", u"<GDL_ATTRIBUTE name=\"lower\">", u"Name", u""},
        AttributeCase{"empty_value", u"<GDL_ATTRIBUTE Name=\"\">", u"Name", u""},
        AttributeCase{"empty_element", u"<GDL_ATTRIBUTE Name=\"*X\"/>", u"Name", u"*X"},
        AttributeCase{"end_tag_has_none", u"</GDL_ATTRIBUTE Name=\"*X\">", u"Name", u""},
        AttributeCase{"comment_has_none", u"<!-- Name=\"*X\" -->", u"Name", u""},
        AttributeCase{"white_space_kept", u"<GDL_ATTRIBUTE Name=\" a  b \">", u"Name", u" a  b "},
        AttributeCase{"single_quotes", u"<GDL_ATTRIBUTE Name='*Single'>", u"Name", u"*Single"},
        AttributeCase{"line_feed_before_name", u"<CONSTRUCT\nName=\"*Feature\"\n\tInstance=\"Tray\">", u"Instance",
                      u"Tray"},
        AttributeCase{"spaces_around_equals", u"<CONSTRUCT Name = \"*Feature\">", u"Name", u"*Feature"},
        AttributeCase{"gt_inside_value", u"<GDL_ATTRIBUTE Name=\"a>b\" Personality=\"P\">", u"Personality", u"P"},
        AttributeCase{"unclosed_value", u"<GDL_ATTRIBUTE Name=\"abc>", u"Name", u""},
        AttributeCase{"predefined_entities", u"<CONSTRUCT Instance=\"&lt;&gt;&amp;&quot;&apos;\">", u"Instance",
                      u"<>&\"'"},
        AttributeCase{"character_references", u"<CONSTRUCT Instance=\"&#65;&#x42;&#x63;\">", u"Instance", u"ABc"},
        AttributeCase{"reference_beyond_the_basic_plane", u"<CONSTRUCT Instance=\"&#x1F600;\">", u"Instance",
                      u"\U0001F600"},
        AttributeCase{"unknown_entity_kept", u"<CONSTRUCT Instance=\"&nbsp;&amp\">", u"Instance", u"&nbsp;&amp"},
        AttributeCase{"invalid_references_kept", u"<CONSTRUCT Instance=\"&#0;&#xD800;&#x110000;&#;&#xG;\">",
                      u"Instance", u"&#0;&#xD800;&#x110000;&#;&#xG;"},
        AttributeCase{"reference_with_leading_zeros", u"<CONSTRUCT Instance=\"&#0000000000065;&#x000000000042;\">",
                      u"Instance", u"AB"},
        AttributeCase{"noncharacters_kept", u"<CONSTRUCT Instance=\"&#xFFFE;&#65535;\">", u"Instance",
                      u"&#xFFFE;&#65535;"},
        AttributeCase{"bare_ampersand", u"<CONSTRUCT Instance=\"A & B\">", u"Instance", u"A & B"},
        // White space in a value reads as XML reads it.
        AttributeCase{"tab_line_feed_carriage_return_are_spaces", u"<CONSTRUCT Instance=\"a\tb\nc\rd\">",
                      u"Instance", u"a b c d"},
        AttributeCase{"line_end_is_one_space", u"<CONSTRUCT Instance=\"a\r\nb\r\n\">", u"Instance", u"a b "},
        AttributeCase{"references_to_white_space_stay", u"<CONSTRUCT Instance=\"&#9;&#10;&#13;&#x0D;\n\">",
                      u"Instance", u"\t\n\r\r "}),
    [](const ::testing::TestParamInfo<AttributeCase>& info) { return std::string(info.param.label); });

struct TextCase {
    const char* label;
    std::u16string text;
    int advances;  // NextToken calls before asking
    std::u16string expected;
};

class TokenizerText : public ::testing::TestWithParam<TextCase> {};

TEST_P(TokenizerText, TextOfTheCurrentTag) {
    const TextCase& c = GetParam();
    Reader r(c.text);
    // One advance stands on the first tag; the end_tag case needs two to stand on the end tag.
    for (int i = 0; i < c.advances; ++i) {
        r.tokenizer.NextToken();
    }
    EXPECT_EQ(r.tokenizer.GetText(), c.expected);
}

// Text counts only when another tag follows it. Blanks that come from references are trimmed at
// the ends too: &#32;a&#9;b&#32;&#10; leaves a, tab, b. CDATA is neither trimmed nor decoded,
// though its line ends still become line feeds. Line ends must be changed before references are
// decoded: otherwise &#13; followed by a line feed would shrink to one character instead of
// staying two.
INSTANTIATE_TEST_SUITE_P(
    Texts, TokenizerText,
    ::testing::Values(
        TextCase{"trimmed", u"<GDL_ATTRIBUTE>  12 \r\n</GDL_ATTRIBUTE>", 1, u"12"},
        TextCase{"inner_space_kept", u"<GDL_ATTRIBUTE>\ta b\t</GDL_ATTRIBUTE>", 1, u"a b"},
        TextCase{"entities_decoded", u"<GDL_ATTRIBUTE>x &amp; y &lt;1&gt; &#x41;</GDL_ATTRIBUTE>", 1,
                 u"x & y <1> A"},
        // Trimmed after decoding too, as the XML document's text is.
        TextCase{"decoded_space_is_trimmed", u"<GDL_ATTRIBUTE>&#32;a&#9;b&#32;&#10;</GDL_ATTRIBUTE>", 1, u"a\tb"},
        TextCase{"none_before_next_tag", u"<GDL_ATTRIBUTE><feature>", 1, u""},
        TextCase{"no_later_tag", u"<GDL_ATTRIBUTE>dangling", 1, u""},
        TextCase{"empty_element", u"<GDL_ATTRIBUTE Name=\"*X\"/>text<a>", 1, u""},
        TextCase{"end_tag", u"<a></a>after<b>", 2, u""},
        TextCase{"cdata_verbatim", u"<![CDATA[a<b]]>", 1, u"a<b"},
        TextCase{"cdata_not_decoded", u"<![CDATA[ &amp; ]]>", 1, u" &amp; "},
        TextCase{"cdata_with_gt", u"<![CDATA[a>b]]>", 1, u"a>b"},
        TextCase{"empty_cdata", u"<![CDATA[]]>", 1, u""},
        TextCase{"comment", u"<!-- c -->x<a>", 1, u""},
        TextCase{"line_ends_are_line_feeds", u"<GDL_ATTRIBUTE>a\r\nb\rc\nd</GDL_ATTRIBUTE>", 1, u"a\nb\nc\nd"},
        TextCase{"referenced_carriage_return_stays", u"<GDL_ATTRIBUTE>a&#13;\nb</GDL_ATTRIBUTE>", 1, u"a\r\nb"},
        TextCase{"cdata_line_ends_are_line_feeds", u"<![CDATA[a\r\nb\rc]]>", 1, u"a\nb\nc"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.label); });

}  // namespace
