/*
 * Parses small hand-written snapshots with GdlTree::Parse and looks up single attributes in the
 * result. The parameterized test puts the body of a case inside feature F and adds a closing
 * attribute, *Last, so that a case checks both the element under test and the state in which the
 * parser leaves it. Lookups go through the feature or the option, depending on whether the case
 * names an option. Further tests cover the CDATA mark, elements that make the whole parse fail,
 * and attributes nested too deep to belong to an option.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "capability/tree/gdl_tree.h"

// Attribute elements that are read in one look and those next to them that are read tag by tag
// must come out alike: value, depth, and what follows.
namespace {

struct ElementCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold nothing
    // but letters, digits and underscores.
    const char* label;
    // Pasted into the snapshot as it stands: references, CDATA sections and quotes reach the
    // parser in the spelling given here, and the tags have to balance for *Last to stay a child of
    // F.
    std::u16string body;          // inside feature F
    const char16_t* option;       // null: an attribute of F itself
    const char16_t* attribute;
    std::u16string value;
    DWORD depth;                  // root 1, feature 2, its attributes and options 3
};

class TreeAttributeElements : public ::testing::TestWithParam<ElementCase> {};

TEST_P(TreeAttributeElements, ReadAsWritten) {
    const ElementCase& c = GetParam();
    // *Last directly follows the body. If reading the body consumed too much, or left the nesting
    // count off by one, this attribute would be lost or would get a depth other than 3.
    auto tree = GdlTree::Parse(u"<SnapshotRoot>\n\t<CONSTRUCT Name=\"*Feature\" Instance=\"F\">" + c.body +
                               u"<GDL_ATTRIBUTE Name=\"*Last\">end</GDL_ATTRIBUTE></CONSTRUCT>\n</SnapshotRoot>");
    ASSERT_NE(tree, nullptr);
    // A lookup that finds nothing still yields an attribute, one with an empty name, so the name
    // comparison below is what tells a miss from a wrong value.
    const GdlAttribute& attribute = c.option == nullptr ? tree->FindFeatureAttribute(u"F", c.attribute)
                                                        : tree->FindOptionAttribute(u"F", c.option, c.attribute);
    EXPECT_EQ(attribute.name, c.attribute);
    EXPECT_EQ(attribute.GetValueText(), c.value);
    EXPECT_EQ(attribute.depth, c.depth);
    // Holds for option cases too: after O is closed at depth 3, the next child of F must be
    // counted as 3 again, not 4.
    EXPECT_EQ(tree->FindFeatureAttribute(u"F", u"*Last").depth, 3u);
}

// References are decoded in plain text, so "A &amp; &#66;" reads as "A & B" (66 is the code of B),
// but stay as written in CDATA. A section ends at the first "]]>": in "]] ]>]]>" the space keeps
// the first brackets from closing it, so "]] ]>" belongs to the value. Text between the section
// and the end tag is dropped, which leaves "kept". Depth 4 arises inside an option: root 1, F 2, O
// 3, attribute 4; *Own must get it even after Wrapper has opened and closed a level before it.
INSTANTIATE_TEST_SUITE_P(
    Elements, TreeAttributeElements,
    ::testing::Values(
        ElementCase{"name_as_fifth_attribute",
                    u"<GDL_ATTRIBUTE A=\"1\" B=\"2\" C=\"3\" D=\"4\" Name=\"*Fifth\">5</GDL_ATTRIBUTE>", nullptr,
                    u"*Fifth", u"5", 3},
        ElementCase{"after_an_empty_option",
                    u"<CONSTRUCT Name=\"*Option\" Instance=\"E\"/><GDL_ATTRIBUTE Name=\"*After\">1</GDL_ATTRIBUTE>",
                    nullptr, u"*After", u"1", 3},
        ElementCase{"after_a_comment_in_an_option",
                    u"<CONSTRUCT Name=\"*Option\" Instance=\"O\"><!-- c --><GDL_ATTRIBUTE Name=\"*V\">2</GDL_ATTRIBUTE>"
                    u"</CONSTRUCT>",
                    u"O", u"*V", u"2", 4},
        ElementCase{"after_an_empty_attribute",
                    u"<GDL_ATTRIBUTE Name=\"*Empty\"/><GDL_ATTRIBUTE Name=\"*Next\">3</GDL_ATTRIBUTE>", nullptr,
                    u"*Next", u"3", 3},
        ElementCase{"end_tag_with_a_space", u"<GDL_ATTRIBUTE Name=\"*S\">v</GDL_ATTRIBUTE >", nullptr, u"*S", u"v", 3},
        ElementCase{"text_with_references", u"<GDL_ATTRIBUTE Name=\"*R\">A &amp; &#66;</GDL_ATTRIBUTE>", nullptr, u"*R",
                    u"A & B", 3},
        ElementCase{"text_with_white_space_around", u"<GDL_ATTRIBUTE Name=\"*W\">  12 \r\n</GDL_ATTRIBUTE>", nullptr,
                    u"*W", u"12", 3},
        ElementCase{"single_quoted_name", u"<GDL_ATTRIBUTE Name='*Q'>q</GDL_ATTRIBUTE>", nullptr, u"*Q", u"q", 3},
        ElementCase{"name_with_a_reference", u"<GDL_ATTRIBUTE Name=\"*A&amp;B\">ab</GDL_ATTRIBUTE>", nullptr, u"*A&B",
                    u"ab", 3},
        ElementCase{"cdata_after_white_space", u"<GDL_ATTRIBUTE Name=\"*C\">\n\t<![CDATA[ a <b> &amp; ]]>\n</GDL_ATTRIBUTE>",
                    nullptr, u"*C", u" a <b> &amp; ", 3},
        ElementCase{"cdata_then_text_before_the_end_tag",
                    u"<GDL_ATTRIBUTE Name=\"*T\"><![CDATA[kept]]>ignored</GDL_ATTRIBUTE>", nullptr, u"*T", u"kept", 3},
        ElementCase{"cdata_holding_tags_and_brackets",
                    u"<GDL_ATTRIBUTE Name=\"*B\"><![CDATA[</GDL_ATTRIBUTE> ]] ]>]]></GDL_ATTRIBUTE>", nullptr, u"*B",
                    u"</GDL_ATTRIBUTE> ]] ]>", 3},
        ElementCase{"nested_in_an_option_element", u"<CONSTRUCT Name=\"*Option\" Instance=\"O\"><Wrapper>"
                                                   u"<GDL_ATTRIBUTE Name=\"*Deep\">d</GDL_ATTRIBUTE></Wrapper>"
                                                   u"<GDL_ATTRIBUTE Name=\"*Own\">o</GDL_ATTRIBUTE></CONSTRUCT>",
                    u"O", u"*Own", u"o", 4}),
    [](const ::testing::TestParamInfo<ElementCase>& info) { return std::string(info.param.label); });

// The mark records how the value was written, independent of the white space around the section
// and of whether the section holds anything.
TEST(TreeAttributeElementsCData, MarkedWhereverItStands) {
    auto tree = GdlTree::Parse(
        u"<SnapshotRoot><GDL_ATTRIBUTE Name=\"*Spaced\"> <![CDATA[v]]> </GDL_ATTRIBUTE>"
        u"<GDL_ATTRIBUTE Name=\"*Empty\">\n<![CDATA[]]></GDL_ATTRIBUTE><GDL_ATTRIBUTE Name=\"*Plain\">p</GDL_ATTRIBUTE>"
        u"</SnapshotRoot>");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->rootAttributes.Find(u"*Spaced").value.isCData, 1);
    // The value is empty here, so the mark is the one thing that tells an empty section from an
    // element without content.
    EXPECT_EQ(tree->rootAttributes.Find(u"*Empty").value.isCData, 1);
    EXPECT_EQ(tree->rootAttributes.Find(u"*Empty").GetValueText(), u"");
    // The tag has no Personality attribute, which reads as an empty text.
    EXPECT_EQ(tree->rootAttributes.Find(u"*Empty").GetPersonality(), u"");
    EXPECT_EQ(tree->rootAttributes.Find(u"*Plain").value.isCData, 0);
}

// One bad attribute element makes Parse return null for the whole snapshot; no partial tree comes
// back.
TEST(TreeAttributeElementsRefused, AnEmptyNameIsRefusedWhateverFollows) {
    EXPECT_EQ(GdlTree::Parse(u"<SnapshotRoot><GDL_ATTRIBUTE Name=\"\">1</GDL_ATTRIBUTE></SnapshotRoot>"), nullptr);
    // A missing Name counts the same as an empty one; the unrelated attribute does not stand in
    // for it.
    EXPECT_EQ(GdlTree::Parse(u"<SnapshotRoot><GDL_ATTRIBUTE Other=\"*X\">1</GDL_ATTRIBUTE></SnapshotRoot>"), nullptr);
    // A child element after the value is refused even though the name is valid.
    EXPECT_EQ(GdlTree::Parse(u"<SnapshotRoot><GDL_ATTRIBUTE Name=\"*X\">1<b/></GDL_ATTRIBUTE></SnapshotRoot>"), nullptr);
    // Stray text after a CDATA section is tolerated, as the case with "kept" shows, but an element
    // in the same place is not.
    EXPECT_EQ(GdlTree::Parse(u"<SnapshotRoot><GDL_ATTRIBUTE Name=\"*X\"><![CDATA[1]]><b/></GDL_ATTRIBUTE></SnapshotRoot>"),
              nullptr);
}

// *Deep sits at depth 5: root 1, F 2, O 3, Wrapper 4. An attribute of O itself would be at 4, so
// the parse succeeds but the attribute is not attached to O.
TEST(TreeAttributeElementsDepth, OptionAttributesOnlyAtTheirOwnLevel) {
    auto tree = GdlTree::Parse(
        u"<SnapshotRoot><CONSTRUCT Name=\"*Feature\" Instance=\"F\"><CONSTRUCT Name=\"*Option\" Instance=\"O\">"
        u"<Wrapper><GDL_ATTRIBUTE Name=\"*Deep\">d</GDL_ATTRIBUTE></Wrapper></CONSTRUCT></CONSTRUCT></SnapshotRoot>");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->FindOptionAttribute(u"F", u"O", u"*Deep").name, u"");
    // Nor may it move up to the enclosing feature when the option does not take it.
    EXPECT_EQ(tree->FindFeatureAttribute(u"F", u"*Deep").name, u"");
}

}  // namespace
