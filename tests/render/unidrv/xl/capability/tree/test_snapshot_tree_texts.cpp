/*
 * Checks the text values of a tree through their life: loaded, copied out, edited, renamed, and
 * read into collections that belong to no tree. Most tests start from the small snapshot that Load
 * parses, which has a decoded reference, a plain value and a composite value. One test drives
 * GdlTokenizer by hand and compares its results with those of a full parse, and the last exercises
 * GdlText by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "capability/tree/gdl_tokenizer.h"
#include "capability/tree/gdl_tree.h"

// The texts of a loaded tree stay in the tree; what is copied out of it, and what an edit puts
// into it, must not depend on where they came from.
namespace {

// "Paper &amp; size" differs from its decoded form, so that value cannot simply be a stretch of
// the source text, while "FALSE" needs no decoding.
std::unique_ptr<GdlTree> Load() {
    return GdlTree::Parse(
        u"<SnapshotRoot><CONSTRUCT Name=\"*Feature\" Instance=\"PaperSize\">"
        u"<GDL_ATTRIBUTE Name=\"*Name\">Paper &amp; size</GDL_ATTRIBUTE>"
        u"<GDL_ATTRIBUTE Name=\"*DisableInUI?\">FALSE</GDL_ATTRIBUTE>"
        u"<CONSTRUCT Name=\"*Option\" Instance=\"CUSTOMSIZE\">"
        u"<GDL_ATTRIBUTE Name=\"*rcNameID\" Personality=\"composite\"><feature>RESDLL</feature>"
        u"<option>COMMON_RESDLL</option><resourceID>2110</resourceID></GDL_ATTRIBUTE>"
        u"</CONSTRUCT></CONSTRUCT></SnapshotRoot>");
}

TEST(TreeTexts, CopiesOutliveTheTree) {
    auto tree = Load();
    ASSERT_NE(tree, nullptr);
    // A reference into the tree, valid only until the reset below; whatever is needed later has to
    // be copied out first.
    const GdlAttribute& id = tree->FindOptionAttribute(u"PaperSize", u"CUSTOMSIZE", u"*rcNameID");
    const GdlValueParts parts = id.GetValueParts();
    // Declared as values, not references: these copies must hold on to their characters by
    // themselves.
    const GdlText name = tree->FindFeatureAttribute(u"PaperSize", u"*Name").name;
    const GdlText value = tree->FindFeatureAttribute(u"PaperSize", u"*Name").value.text;
    const std::u16string personality = id.GetPersonality();
    // Destroys the tree and the texts it owns. From here on id dangles, and just the copies may be
    // read.
    tree.reset();
    EXPECT_EQ(parts.GetFeatureText(), u"RESDLL");
    EXPECT_EQ(parts.GetOptionText(), u"COMMON_RESDLL");
    EXPECT_EQ(parts.GetResourceIdText(), u"2110");
    EXPECT_EQ(name, u"*Name");
    EXPECT_EQ(value, u"Paper & size");
    EXPECT_EQ(personality, u"composite");
}

TEST(TreeTexts, TextsEndWithANulWhereverTheyLive) {
    auto tree = Load();
    ASSERT_NE(tree, nullptr);
    const GdlAttribute& name = tree->FindFeatureAttribute(u"PaperSize", u"*Name");
    // Building a string from c_str() alone reads up to the first NUL, so equality proves that the
    // terminator stands right after the last character and that no neighbouring text runs on.
    EXPECT_EQ(std::u16string(name.value.text.c_str()), u"Paper & size");  // decoded
    EXPECT_EQ(std::u16string(name.name.c_str()), u"*Name");
    EXPECT_EQ(std::u16string(tree->FindFeature(u"PaperSize").name.c_str()), u"PaperSize");
    ASSERT_EQ(tree->SetFeatureAttribute(u"PaperSize", u"*DisableInUI?", u"TRUE"), S_OK);
    // Fetched after the edit, so that it refers to the text the edit put in.
    const GdlText& edited = tree->FindFeatureAttribute(u"PaperSize", u"*DisableInUI?").value.text;
    EXPECT_EQ(std::u16string(edited.c_str()), u"TRUE");
}

TEST(TreeTexts, EditsReplaceLoadedTexts) {
    auto tree = Load();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->SetFeatureAttribute(u"PaperSize", u"*Name", u"Papier"), S_OK);
    // The first call replaces a loaded text, this one a text that came from an edit; both have to
    // work.
    EXPECT_EQ(tree->SetFeatureAttribute(u"PaperSize", u"*Name", u"Papier 2"), S_OK);
    EXPECT_EQ(tree->FindFeatureAttribute(u"PaperSize", u"*Name").GetValueText(), u"Papier 2");
    EXPECT_EQ(tree->AddOptionAttribute(u"PaperSize", u"CUSTOMSIZE", u"*PageWidth", u"9921"), S_OK);
    // The options and attributes move along with the feature: the added *PageWidth and the loaded
    // *rcNameID are both found under the new name below.
    EXPECT_EQ(tree->RenameFeature(u"PaperSize", u"MediaSize"), S_OK);
    EXPECT_EQ(tree->FindOptionAttribute(u"MediaSize", u"CUSTOMSIZE", u"*PageWidth").GetValueText(), u"9921");
    EXPECT_EQ(tree->FindFeature(u"MediaSize").name, u"MediaSize");
    EXPECT_EQ(tree->FindOptionAttribute(u"MediaSize", u"CUSTOMSIZE", u"*rcNameID").GetResourceIdPart(), u"2110");
}

// An element read into a collection of the caller's own (its texts on the heap, not in a tree's
// pool) reads its value as the load does: element text trimmed after its references are
// decoded, a CDATA section verbatim.
TEST(TreeTexts, ElementsAddedFromXmlReadAsTheLoadReadsThem) {
    // In the first case "&#32;600&#32;" decodes to " 600 " and is then trimmed to "600"; trimming
    // before decoding would keep the spaces. The space inside "a b" stays, since just the ends are
    // trimmed, and the CDATA case keeps both of its outer spaces.
    const struct {
        const char* label;
        std::u16string value;  // as written between the tags
        std::u16string expected;
    } cases[] = {
        {"referenced spaces around", u"&#32;600&#32;", u"600"},
        {"referenced tab and line feed around", u"&#9;a b&#10;", u"a b"},
        {"white space around", u"  12 \r\n", u"12"},
        {"references inside", u"A &amp; &#66;", u"A & B"},
        {"cdata", u"<![CDATA[ a ]]>", u" a "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::u16string attributeText = u"<GDL_ATTRIBUTE Name=\"*V\">" + c.value + u"</GDL_ATTRIBUTE>";
        GdlTokenizer attributeReader(attributeText);
        attributeReader.InitTagTable();
        attributeReader.Reset();
        // The tag table and the reset come before the first token. The opening token is taken
        // here, because AddFromXml is handed a reader that already stands on the element it is to
        // read.
        ASSERT_EQ(attributeReader.NextToken(), GdlToken::AttributeOpen);
        GdlAttributeMap attributes;
        attributes.AddFromXml(attributeReader);
        EXPECT_EQ(attributes.Find(u"*V").GetValueText(), c.expected);

        const std::u16string optionText =
            u"<CONSTRUCT Name=\"*Option\" Instance=\"O\">" + attributeText + u"</CONSTRUCT>";
        GdlTokenizer optionReader(optionText);
        optionReader.InitTagTable();
        optionReader.Reset();
        // The same protocol one level up: the reader stands on the option's opening tag, and
        // AddFromXml also reads the attribute nested in it.
        ASSERT_EQ(optionReader.NextToken(), GdlToken::ConstructOpen);
        GdlOptionMap options;
        options.AddFromXml(optionReader);
        EXPECT_EQ(options.Find(u"O").attributes.Find(u"*V").GetValueText(), c.expected);

        // Third route for the same element text, so a difference between the load and the two
        // collections shows up under the label of the case.
        auto tree = GdlTree::Parse(u"<SnapshotRoot>" + attributeText + u"</SnapshotRoot>");
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->rootAttributes.Find(u"*V").GetValueText(), c.expected) << "the load";
    }
}

TEST(TreeTexts, ComparesAndConvertsLikeAString) {
    GdlText text(u"*PageWidth");
    const std::u16string copy = text;
    EXPECT_EQ(copy, u"*PageWidth");
    EXPECT_EQ(text, copy);
    EXPECT_NE(text, u"*PageHeight");
    EXPECT_EQ(text.substr(1), u"PageWidth");
    EXPECT_EQ(u"<" + text + u">", u"<*PageWidth>");
    // The new value is made from characters that the assignment itself replaces; the first five,
    // "*Page", must arrive intact.
    text = text.substr(0, 5);  // from a part of itself
    EXPECT_EQ(text, u"*Page");
    text = u"";
    EXPECT_TRUE(text.empty());
    // An empty text must still give a pointer to a NUL, since building a string from a null
    // pointer is undefined.
    EXPECT_EQ(std::u16string(text.c_str()), u"");
}

}  // namespace
