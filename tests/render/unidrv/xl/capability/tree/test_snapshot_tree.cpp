/*
 * Parses small snapshot texts into a GdlTree and checks which are refused, what the tree then
 * holds and how edits change it. Snapshot, Feature, Option and Attribute nest into one another to
 * build the texts, so a test states only the part it is about. The read tests look nodes up by
 * name and compare values, order and depths. The edit tests start from a tree that the TreeEdits
 * fixture parses anew for each of them, and check the result code together with the tree
 * afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "capability/tree/gdl_tree.h"

namespace {

// Wraps the body in a declaration and a root element. The root is at depth 1, so features and
// attributes placed directly in the body are at depth 2.
std::u16string Snapshot(const std::u16string& body) {
    return u"<?xml version=\"1.0\"?>\n<SnapshotRoot xmlns=\"urn:standin-platform:print:gdl:1.0\">\n" + body +
           u"\n</SnapshotRoot>\n";
}

// Name and value go in unescaped, which lets tests pass references, CDATA or child elements as the
// value. A literal ampersand or opening bracket has to be escaped by the caller.
std::u16string Attribute(const std::u16string& name, const std::u16string& value) {
    return u"<GDL_ATTRIBUTE Name=\"" + name + u"\">" + value + u"</GDL_ATTRIBUTE>";
}

std::u16string Option(const std::u16string& instance, const std::u16string& content = u"") {
    return u"<CONSTRUCT Name=\"*Option\" Instance=\"" + instance + u"\">" + content + u"</CONSTRUCT>";
}

// Content takes attributes and options joined as strings, in the order they should stand in the
// document.
std::u16string Feature(const std::u16string& instance, const std::u16string& content = u"") {
    return u"<CONSTRUCT Name=\"*Feature\" Instance=\"" + instance + u"\">" + content + u"</CONSTRUCT>";
}

using Names = std::vector<std::u16string>;

struct ParseCase {
    const char* label;
    std::u16string text;
    bool accepted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. Failures then show the label instead of a byte dump.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.label; }

class TreeParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TreeParse, AcceptsOrRefusesTheText) {
    const ParseCase& c = GetParam();
    // A refused text gives a null tree, so acceptance is just the pointer test.
    EXPECT_EQ(GdlTree::Parse(c.text) != nullptr, c.accepted);
}

const std::u16string kPaper = Feature(u"PaperSize", Attribute(u"*Name", u"Paper") + Option(u"A4"));

// Unknown elements are skipped at root level and inside an option, but refused inside a feature or
// an attribute. Plain text is refused in features and options, while a feature may hold comments
// and CDATA. Features and options need a non-empty Instance, attributes a Name. An attribute's
// text must be followed by its end tag, and a part of a composite value must have text. A text
// that ends before its root is closed is refused at whatever level it stops.
INSTANTIATE_TEST_SUITE_P(
    Texts, TreeParse,
    ::testing::Values(
        ParseCase{"minimal", Snapshot(kPaper), true},
        ParseCase{"empty_root", u"<SnapshotRoot></SnapshotRoot>", true},
        ParseCase{"empty_root_element", u"<SnapshotRoot/>", true},
        ParseCase{"leading_text_and_comments", u"GDL-<!-- c --><?pi x?>" + Snapshot(kPaper), true},
        ParseCase{"unknown_element_at_root", Snapshot(u"<Extra><CONSTRUCT Name=\"odd\"/></Extra>" + kPaper), true},
        ParseCase{"unknown_empty_element_at_root", Snapshot(u"<Extra/>" + kPaper), true},
        ParseCase{"comment_and_cdata_in_feature", Snapshot(Feature(u"F", u"<!-- x --><![CDATA[y]]>")), true},
        ParseCase{"other_element_in_option", Snapshot(Feature(u"F", Option(u"O", u"<Extra>t</Extra>"))), true},
        ParseCase{"empty_text", u"", false},
        ParseCase{"no_snapshot_root", Feature(u"PaperSize", Option(u"A4")), false},
        ParseCase{"root_in_other_case", u"<snapshotroot>" + kPaper + u"</snapshotroot>", false},
        ParseCase{"cut_short_at_root_level", u"<SnapshotRoot>" + kPaper, false},
        ParseCase{"cut_short_in_skipped_element", u"<SnapshotRoot><Extra><a>" + kPaper, false},
        ParseCase{"top_level_option", Snapshot(Option(u"A4")), false},
        ParseCase{"feature_without_instance", Snapshot(u"<CONSTRUCT Name=\"*Feature\"></CONSTRUCT>"), false},
        ParseCase{"feature_with_empty_instance", Snapshot(Feature(u"")), false},
        ParseCase{"feature_without_name", Snapshot(u"<CONSTRUCT Instance=\"F\"></CONSTRUCT>"), false},
        ParseCase{"feature_with_text", Snapshot(u"<CONSTRUCT Name=\"*Feature\" Instance=\"F\">t</CONSTRUCT>"),
                  false},
        ParseCase{"option_without_instance", Snapshot(Feature(u"F", u"<CONSTRUCT Name=\"*Option\"/>")), false},
        ParseCase{"feature_inside_feature", Snapshot(Feature(u"F", Feature(u"G"))), false},
        ParseCase{"option_with_text",
                  Snapshot(Feature(u"F", u"<CONSTRUCT Name=\"*Option\" Instance=\"O\">t</CONSTRUCT>")), false},
        ParseCase{"other_element_in_feature", Snapshot(Feature(u"F", u"<Extra/>")), false},
        ParseCase{"end_inside_feature", u"<SnapshotRoot><CONSTRUCT Name=\"*Feature\" Instance=\"F\">", false},
        ParseCase{"end_inside_option",
                  u"<SnapshotRoot><CONSTRUCT Name=\"*Feature\" Instance=\"F\">"
                  u"<CONSTRUCT Name=\"*Option\" Instance=\"O\">",
                  false},
        ParseCase{"end_inside_attribute", u"<SnapshotRoot><GDL_ATTRIBUTE Name=\"*X\">1", false},
        ParseCase{"attribute_without_name", Snapshot(u"<GDL_ATTRIBUTE>1</GDL_ATTRIBUTE>"), false},
        ParseCase{"element_after_attribute_text", Snapshot(Attribute(u"*X", u"1<Extra/>")), false},
        ParseCase{"cdata_after_attribute_text", Snapshot(Attribute(u"*X", u"1<![CDATA[2]]>")), false},
        ParseCase{"composite_part_without_text", Snapshot(Attribute(u"*rcNameID", u"<feature></feature>")), false},
        ParseCase{"composite_part_empty_element", Snapshot(Attribute(u"*rcNameID", u"<option/>")), false},
        ParseCase{"composite_part_empty_cdata",
                  Snapshot(Attribute(u"*rcNameID", u"<feature>RESDLL</feature><option><![CDATA[]]></option>")),
                  false},
        ParseCase{"other_element_in_composite", Snapshot(Attribute(u"*rcNameID", u"<Extra>1</Extra>")), false}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.label); });

TEST(TreeRead, FeaturesOptionsAndAttributesInDocumentOrder) {
    auto tree = GdlTree::Parse(Snapshot(Attribute(u"*HorizontalUnits", u"1200") +
                                        Feature(u"PaperSize", Attribute(u"*DefaultOption", u"A4") +
                                                                  Option(u"LETTER", Attribute(u"*PageWidth", u"10200")) +
                                                                  Option(u"A4", Attribute(u"*PageWidth", u"9921"))) +
                                        Feature(u"InputBin", Option(u"QndTray1"))));
    // Fatal, because the lines below dereference the tree.
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->FeatureNames(), (Names{u"PaperSize", u"InputBin"}));
    // LETTER stays before A4, so names come in document order and not sorted.
    EXPECT_EQ(tree->GetFeatureOptions(u"PaperSize").GetNames(), (Names{u"LETTER", u"A4"}));
    EXPECT_EQ(tree->rootAttributes.Find(u"*HorizontalUnits").GetValueText(), u"1200");
    EXPECT_EQ(tree->FindFeatureAttribute(u"PaperSize", u"*DefaultOption").GetValueText(), u"A4");
    EXPECT_EQ(tree->FindOptionAttribute(u"PaperSize", u"A4", u"*PageWidth").GetValueText(), u"9921");
    EXPECT_EQ(tree->FindOption(u"InputBin", u"QndTray1").name, u"QndTray1");
    EXPECT_EQ(tree->FindFeature(u"InputBin").depth, 2u);
    EXPECT_EQ(tree->FindOption(u"InputBin", u"QndTray1").depth, 3u);
    // The indent is two tabs fewer than the depth: one for this option at 3, and two for an
    // attribute at 4.
    EXPECT_EQ(tree->FindOption(u"InputBin", u"QndTray1").Indent(), u"\t");
}

// Lookups return a node even on a miss, so callers recognise a missing feature, option or
// attribute by its empty name and need no null check. A miss in the feature also carries through
// to lookups of its options.
TEST(TreeRead, MissingNamesGiveDefaultNodesWithEmptyNames) {
    auto tree = GdlTree::Parse(Snapshot(Feature(u"PaperSize", Option(u"A4", Attribute(u"*Name", u"A4 paper")))));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->FindFeature(u"").name, u"");
    EXPECT_EQ(tree->FindFeature(u"papersize").name, u"");  // case counts
    EXPECT_EQ(tree->FindOption(u"PaperSize", u"A5").name, u"");
    EXPECT_EQ(tree->FindOption(u"Missing", u"A4").name, u"");
    EXPECT_TRUE(tree->GetFeatureOptions(u"Missing").GetNames().empty());
    EXPECT_EQ(tree->FindOptionAttribute(u"PaperSize", u"A4", u"*Missing").name, u"");
    // The answer is the text of the option's *Name attribute, not its instance name A4.
    EXPECT_EQ(tree->GetOptionName(u"PaperSize", u"A4"), u"A4 paper");
    EXPECT_EQ(tree->GetOptionName(u"PaperSize", u"A5"), u"");
    EXPECT_EQ(tree->GetOptionName(u"", u"A4"), u"");
}

// A repeated name is dropped with all it holds and is not merged: the second F brings an option
// called Other, yet the options of F remain just O.
TEST(TreeRead, DuplicatesKeepTheFirst) {
    auto tree = GdlTree::Parse(Snapshot(
        Attribute(u"*Units", u"first") + Attribute(u"*Units", u"second") +
        Feature(u"F", Attribute(u"*A", u"first") + Attribute(u"*A", u"second") +
                          Option(u"O", Attribute(u"*V", u"first") + Attribute(u"*V", u"second")) +
                          Option(u"O", Attribute(u"*V", u"later option"))) +
        Feature(u"F", Attribute(u"*A", u"later feature") + Option(u"Other"))));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->rootAttributes.Find(u"*Units").GetValueText(), u"first");
    EXPECT_EQ(tree->rootAttributes.GetNames(), (Names{u"*Units"}));
    EXPECT_EQ(tree->FeatureNames(), (Names{u"F"}));
    EXPECT_EQ(tree->FindFeatureAttribute(u"F", u"*A").GetValueText(), u"first");
    EXPECT_EQ(tree->GetFeatureOptions(u"F").GetNames(), (Names{u"O"}));
    EXPECT_EQ(tree->FindOptionAttribute(u"F", u"O", u"*V").GetValueText(), u"first");
}

TEST(TreeRead, CDataValueIsKeptVerbatim) {
    auto tree = GdlTree::Parse(Snapshot(Attribute(u"*Settings", u"<![CDATA[Std(Resolution.Qnd600dpi) &amp; <x>]]>") +
                                        Attribute(u"*Plain", u"12")));
    ASSERT_NE(tree, nullptr);
    const GdlAttribute& settings = tree->rootAttributes.Find(u"*Settings");
    // The reference stays as five characters; in plain text it would be decoded to an ampersand.
    EXPECT_EQ(settings.GetValueText(), u"Std(Resolution.Qnd600dpi) &amp; <x>");
    EXPECT_EQ(settings.value.isCData, 1);
    EXPECT_EQ(tree->rootAttributes.Find(u"*Plain").value.isCData, 0);
}

TEST(TreeRead, EmptyCDataIsAnEmptyValueAndReadingGoesOn) {
    auto tree = GdlTree::Parse(
        Snapshot(Feature(u"F", Attribute(u"*Empty", u"<![CDATA[]]>") + Attribute(u"*Next", u"2") + Option(u"O"))));
    ASSERT_NE(tree, nullptr);
    const GdlAttribute& empty = tree->FindFeatureAttribute(u"F", u"*Empty");
    // The name tells this attribute from a missing one, since both have an empty value text.
    EXPECT_EQ(empty.name, u"*Empty");
    EXPECT_EQ(empty.GetValueText(), u"");
    EXPECT_EQ(empty.value.isCData, 1);
    // The attribute and option after the empty section show that it did not end the feature or
    // swallow what follows.
    EXPECT_EQ(tree->FindFeatureAttribute(u"F", u"*Next").GetValueText(), u"2");
    EXPECT_EQ(tree->GetFeatureOptions(u"F").GetNames(), (Names{u"O"}));
}

// A composite attribute has no text of its own; its value is spread over the feature, option and
// resourceID children. White space and the comment between them are skipped, and the blanks around
// 2110 are trimmed.
TEST(TreeRead, CompositeValueHasPersonalityAndParts) {
    auto tree = GdlTree::Parse(Snapshot(Feature(
        u"PaperSize",
        Option(u"CUSTOMSIZE", u"<GDL_ATTRIBUTE Name=\"*rcNameID\" Personality=\"composite\">\n"
                              u"\t<feature>RESDLL</feature>\n\t<option>COMMON_RESDLL</option>\n"
                              u"\t<!-- id --><resourceID> 2110 </resourceID>\n</GDL_ATTRIBUTE>"))));
    ASSERT_NE(tree, nullptr);
    const GdlAttribute& id = tree->FindOptionAttribute(u"PaperSize", u"CUSTOMSIZE", u"*rcNameID");
    EXPECT_EQ(id.GetValueText(), u"");
    EXPECT_EQ(id.GetPersonality(), u"composite");
    EXPECT_EQ(id.GetFeaturePart(), u"RESDLL");
    EXPECT_EQ(id.GetOptionPart(), u"COMMON_RESDLL");
    EXPECT_EQ(id.GetResourceIdPart(), u"2110");
    EXPECT_EQ(id.GetValueParts().level, 5u);  // root 1, feature 2, option 3, attribute 4
}

// Here the attribute has both a Personality and the text 1. The text decides, and the Personality
// is not kept.
TEST(TreeRead, PersonalityIsReadOnlyWithoutATextValue) {
    auto tree = GdlTree::Parse(Snapshot(u"<GDL_ATTRIBUTE Name=\"*X\" Personality=\"p\">1</GDL_ATTRIBUTE>"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->rootAttributes.Find(u"*X").GetPersonality(), u"");
}

// The inner Constraints element has its own end tag, so skipping must count nesting. Stopping at
// the first end tag would leave the reader inside the outer block. The feature and the attribute
// in there must not reach the tree, and reading resumes with After.
TEST(TreeRead, ConstraintsLeaveNoTrace) {
    const std::u16string constraints =
        u"<Constraints><Constraint>" + Feature(u"Hidden", Option(u"H")) + Attribute(u"*InConstraints", u"1") +
        u"<Constraints><Constraint/></Constraints></Constraint></Constraints>";
    auto tree = GdlTree::Parse(Snapshot(Feature(u"Before") + constraints + u"<Constraints/>" + Feature(u"After")));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->FeatureNames(), (Names{u"Before", u"After"}));
    EXPECT_TRUE(tree->rootAttributes.GetNames().empty());
}

// The wrapper holds a complete CONSTRUCT whose end tag looks like the option's own. Ending option
// A there would lose *After, so the end must be matched by depth. *Inner must not turn up on the
// option or on the feature around it.
TEST(TreeRead, NestedElementCannotEndAnOptionEarly) {
    auto tree = GdlTree::Parse(Snapshot(Feature(
        u"F", Option(u"A", u"<Wrapper><CONSTRUCT Name=\"*Other\" Instance=\"N\">" + Attribute(u"*Inner", u"deep") +
                               u"</CONSTRUCT></Wrapper>" + Attribute(u"*After", u"1")) +
                  Option(u"B"))));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetFeatureOptions(u"F").GetNames(), (Names{u"A", u"B"}));
    EXPECT_EQ(tree->FindOptionAttribute(u"F", u"A", u"*After").GetValueText(), u"1");
    EXPECT_EQ(tree->FindOptionAttribute(u"F", u"A", u"*Inner").name, u"");
    EXPECT_TRUE(tree->FindFeature(u"F").attributes.GetNames().empty());
}

// No end tag follows the empty option, so the reader has to close it itself. Otherwise Full would
// be taken for its child and Empty would not stand beside it.
TEST(TreeRead, EmptyOptionElementIsItsOwnNode) {
    auto tree = GdlTree::Parse(Snapshot(Feature(
        u"F", u"<CONSTRUCT Name=\"*Option\" Instance=\"Empty\"/>" + Option(u"Full", Attribute(u"*V", u"1")))));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetFeatureOptions(u"F").GetNames(), (Names{u"Empty", u"Full"}));
    EXPECT_TRUE(tree->FindOption(u"F", u"Empty").attributes.GetNames().empty());
    EXPECT_EQ(tree->FindOptionAttribute(u"F", u"Full", u"*V").GetValueText(), u"1");
}

TEST(TreeRead, WhiteSpaceOtherThanBlanksInsideTags) {
    auto tree = GdlTree::Parse(
        u"<SnapshotRoot\n\txmlns=\"urn:x\">\r\n<CONSTRUCT\tName=\"*Feature\"\r\n\tInstance='Tray'>"
        u"<GDL_ATTRIBUTE\nName = \"*Name\">Tray 2</GDL_ATTRIBUTE\n></CONSTRUCT\t></SnapshotRoot>");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->FindFeatureAttribute(u"Tray", u"*Name").GetValueText(), u"Tray 2");
}

// Names are stored decoded, so lookups use the decoded form: &#52; is character 52, the digit 4,
// and the option is found as A4. In the value, &#x20; and &#32; both give a blank.
TEST(TreeRead, ReferencesAreDecodedInNamesAndValues) {
    auto tree = GdlTree::Parse(Snapshot(Feature(
        u"Paper&amp;Size", Option(u"A&#52;", Attribute(u"*Name", u"A4 &lt;210&#x20;x&#32;297&gt; &quot;ISO&quot;")) +
                               u"<GDL_ATTRIBUTE Name=\"*Q&apos;s\">x</GDL_ATTRIBUTE>")));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->FindOptionAttribute(u"Paper&Size", u"A4", u"*Name").GetValueText(), u"A4 <210 x 297> \"ISO\"");
    EXPECT_EQ(tree->FindFeatureAttribute(u"Paper&Size", u"*Q's").GetValueText(), u"x");
}

// Four end tags come before the root. If they lowered the depth, the feature would be at -2
// instead of 2, and the indent would be wrong too.
TEST(TreeRead, StrayEndTagsDoNotDisturbDepths) {
    auto tree = GdlTree::Parse(u"</a></b></c></d>" + Snapshot(Feature(u"F", Option(u"O", Attribute(u"*V", u"1")))));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->FindFeature(u"F").depth, 2u);
    EXPECT_EQ(tree->FindOptionAttribute(u"F", u"O", u"*V").depth, 4u);
    EXPECT_EQ(tree->FindOptionAttribute(u"F", u"O", u"*V").Indent(), u"\t\t");
}

class TreeEdits : public ::testing::Test {
protected:
    void SetUp() override {
        // Only ColorPrintQuality has *DisableInUI?, so the tests can set an attribute that exists
        // and one that does not. It also comes first, which makes its move on renaming visible.
        tree = GdlTree::Parse(Snapshot(Feature(u"ColorPrintQuality", Attribute(u"*DisableInUI?", u"FALSE") +
                                                                         Option(u"PQLEVEL1")) +
                                       Feature(u"PaperSize", Option(u"A3") + Option(u"A4") + Option(u"B4")) +
                                       Feature(u"InputBin", Option(u"QndTray1"))));
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which uses the
        // tree without checking it.
        ASSERT_NE(tree, nullptr);
    }
    std::unique_ptr<GdlTree> tree;
};

// The renamed feature loses its place in the order but keeps its options, and the old name is no
// longer found.
TEST_F(TreeEdits, RenameMovesTheFeatureToTheEnd) {
    EXPECT_EQ(tree->RenameFeature(u"ColorPrintQuality", u"JobPQPresets"), S_OK);
    EXPECT_EQ(tree->FeatureNames(), (Names{u"PaperSize", u"InputBin", u"JobPQPresets"}));
    EXPECT_EQ(tree->FindFeature(u"ColorPrintQuality").name, u"");
    EXPECT_EQ(tree->FindFeature(u"JobPQPresets").name, u"JobPQPresets");
    EXPECT_EQ(tree->FindOption(u"JobPQPresets", u"PQLEVEL1").name, u"PQLEVEL1");
}

// A name already in use, an unknown feature and an empty name on either side are refused. The
// checks at the end show that a refusal leaves the order and the options as they were.
TEST_F(TreeEdits, RenameRefusals) {
    EXPECT_EQ(tree->RenameFeature(u"ColorPrintQuality", u"PaperSize"), E_FAIL);
    EXPECT_EQ(tree->RenameFeature(u"Missing", u"New"), E_FAIL);
    EXPECT_EQ(tree->RenameFeature(u"", u"New"), E_FAIL);
    EXPECT_EQ(tree->RenameFeature(u"PaperSize", u""), E_FAIL);
    EXPECT_EQ(tree->FeatureNames(), (Names{u"ColorPrintQuality", u"PaperSize", u"InputBin"}));
    EXPECT_EQ(tree->GetFeatureOptions(u"PaperSize").GetNames(), (Names{u"A3", u"A4", u"B4"}));
}

TEST_F(TreeEdits, SetFeatureAttributeChangesOnlyWhatIsThere) {
    EXPECT_EQ(tree->SetFeatureAttribute(u"ColorPrintQuality", u"*DisableInUI?", u"TRUE"), S_OK);
    EXPECT_EQ(tree->FindFeatureAttribute(u"ColorPrintQuality", u"*DisableInUI?").GetValueText(), u"TRUE");
    EXPECT_EQ(tree->SetFeatureAttribute(u"PaperSize", u"*DisableInUI?", u"TRUE"), E_FAIL);
    // The refused call must not have created the attribute.
    EXPECT_EQ(tree->FindFeatureAttribute(u"PaperSize", u"*DisableInUI?").name, u"");
    EXPECT_EQ(tree->SetFeatureAttribute(u"Missing", u"*DisableInUI?", u"TRUE"), E_FAIL);
}

TEST_F(TreeEdits, AddOptionAttributeOnlyToAnExistingOptionWithoutIt) {
    EXPECT_EQ(tree->AddOptionAttribute(u"PaperSize", u"A4", u"*PageWidth", u"9921"), S_OK);
    EXPECT_EQ(tree->FindOptionAttribute(u"PaperSize", u"A4", u"*PageWidth").GetValueText(), u"9921");
    EXPECT_EQ(tree->AddOptionAttribute(u"PaperSize", u"A4", u"*PageWidth", u"1"), E_FAIL);
    // The refused second add leaves the first value in place instead of overwriting it with 1.
    EXPECT_EQ(tree->FindOptionAttribute(u"PaperSize", u"A4", u"*PageWidth").GetValueText(), u"9921");
    EXPECT_EQ(tree->AddOptionAttribute(u"PaperSize", u"A5", u"*PageWidth", u"1"), E_FAIL);
    EXPECT_EQ(tree->AddOptionAttribute(u"Missing", u"A4", u"*PageWidth", u"1"), E_FAIL);
}

TEST_F(TreeEdits, RemoveOptionAndAddByName) {
    tree->RemoveOption(u"PaperSize", u"A3");
    // Removing an unknown option, or one of an unknown feature, reports nothing and leaves A4 and
    // B4 alone.
    tree->RemoveOption(u"PaperSize", u"TABLOID");
    tree->RemoveOption(u"Missing", u"A4");
    EXPECT_EQ(tree->GetFeatureOptions(u"PaperSize").GetNames(), (Names{u"A4", u"B4"}));
    EXPECT_EQ(tree->FindOption(u"PaperSize", u"A3").name, u"");

    // The map works without a tree. A second Letter is refused and does not add another entry.
    GdlOptionMap options;
    EXPECT_EQ(options.AddByName(u"Letter"), S_OK);
    EXPECT_EQ(options.AddByName(u"Letter"), E_FAIL);
    EXPECT_EQ(options.GetNames(), (Names{u"Letter"}));
}

}  // namespace
