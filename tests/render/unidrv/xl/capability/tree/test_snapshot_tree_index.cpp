/*
 * Builds a tree with one feature of twelve options and ten features of one option each, then
 * changes it and checks that lookups by name still agree with the listed order. The fixture parses
 * a fresh tree for each test, and FoundOptions does the name lookups that are compared with
 * GetNames. The last test fills a GdlOptionMap directly, without a tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capability/tree/gdl_tree.h"

// Collections of more than a handful of nodes are searched through an index of positions: the
// index must follow removals, renames and additions.
namespace {

using Names = std::vector<std::u16string>;

// The display text is the instance plus " name", so a lookup that lands on a neighbouring option
// gives a visibly wrong text. The instance is inserted unescaped and must not contain markup
// characters.
std::u16string Option(const std::u16string& instance) {
    return u"<CONSTRUCT Name=\"*Option\" Instance=\"" + instance + u"\"><GDL_ATTRIBUTE Name=\"*Name\">" + instance +
           u" name</GDL_ATTRIBUTE></CONSTRUCT>";
}

std::u16string Feature(const std::u16string& instance, const std::u16string& content) {
    return u"<CONSTRUCT Name=\"*Feature\" Instance=\"" + instance + u"\">" + content + u"</CONSTRUCT>";
}

const Names kTrays = {u"T01", u"T02", u"T03", u"T04", u"T05", u"T06",
                      u"T07", u"T08", u"T09", u"T10", u"T11", u"T12"};
const Names kFeatures = {u"F01", u"F02", u"F03", u"F04", u"F05", u"F06", u"F07", u"F08", u"F09", u"F10"};

class TreeIndex : public ::testing::Test {
protected:
    // A fatal failure in here makes gtest skip the test body, so the tests can use tree without
    // checking it.
    void SetUp() override {
        std::u16string options;
        for (const std::u16string& tray : kTrays) {
            options += Option(tray);
        }
        options += Option(u"T02");  // a later duplicate: the first stays
        std::u16string body = Feature(u"InputBin", options);
        for (const std::u16string& feature : kFeatures) {
            // The option name repeats across the features, so a lookup for it has to go through
            // the right feature.
            body += Feature(feature, Option(u"Only"));
        }
        tree = GdlTree::Parse(u"<SnapshotRoot>" + body + u"</SnapshotRoot>");
        ASSERT_NE(tree, nullptr);
    }

    // Asks for each tray by name and keeps those that come back under that name; a removed one
    // yields an empty name and drops out. The result follows the order of kTrays, not that of the
    // tree, which is why GetNames is checked separately.
    Names FoundOptions() const {
        Names found;
        for (const std::u16string& tray : kTrays) {
            if (tree->FindOption(u"InputBin", tray).name == tray) {
                found.push_back(tray);
            }
        }
        return found;
    }

    std::unique_ptr<GdlTree> tree;
};

TEST_F(TreeIndex, EveryNodeIsFoundAndADuplicateKeepsTheFirst) {
    // Twelve names, not thirteen: the second T02 adds no node.
    EXPECT_EQ(tree->GetFeatureOptions(u"InputBin").GetNames(), kTrays);
    EXPECT_EQ(FoundOptions(), kTrays);
    EXPECT_EQ(tree->GetOptionName(u"InputBin", u"T12"), u"T12 name");
    EXPECT_EQ(tree->FindOption(u"InputBin", u"T13").name, u"");
    // Names are matched with regard to case.
    EXPECT_EQ(tree->FindOption(u"InputBin", u"t01").name, u"");
    // The ten features of kFeatures and InputBin make 11.
    EXPECT_EQ(tree->FeatureNames().size(), kFeatures.size() + 1);
}

TEST_F(TreeIndex, RemovalsKeepTheOthersFound) {
    // Takes the first, a middle and the last option, so positions shift by different amounts: T02
    // moves from 1 to 0, T11 from 10 to 8.
    tree->RemoveOption(u"InputBin", u"T01");
    tree->RemoveOption(u"InputBin", u"T06");
    tree->RemoveOption(u"InputBin", u"T12");
    // Removing an absent name must leave the rest untouched; the nine names below would show a
    // neighbour lost by mistake.
    tree->RemoveOption(u"InputBin", u"T06");  // already gone
    const Names left = {u"T02", u"T03", u"T04", u"T05", u"T07", u"T08", u"T09", u"T10", u"T11"};
    EXPECT_EQ(tree->GetFeatureOptions(u"InputBin").GetNames(), left);
    EXPECT_EQ(FoundOptions(), left);
    EXPECT_EQ(tree->GetOptionName(u"InputBin", u"T11"), u"T11 name");

    // Down to the handful searched in order, and back up.
    for (const char16_t* tray : {u"T02", u"T03", u"T04", u"T05"}) {
        tree->RemoveOption(u"InputBin", tray);
    }
    EXPECT_EQ(FoundOptions(), (Names{u"T07", u"T08", u"T09", u"T10", u"T11"}));
    // T09 began at position 8 and is now at 2. An edit through a stale position would miss it or
    // change another option.
    EXPECT_EQ(tree->AddOptionAttribute(u"InputBin", u"T09", u"*Capacity", u"500"), S_OK);
    EXPECT_EQ(tree->FindOptionAttribute(u"InputBin", u"T09", u"*Capacity").GetValueText(), u"500");
}

TEST_F(TreeIndex, RenameAmongManyFeatures) {
    EXPECT_EQ(tree->RenameFeature(u"F03", u"JobPQPresets"), S_OK);
    EXPECT_EQ(tree->FindFeature(u"F03").name, u"");
    EXPECT_EQ(tree->FindOption(u"JobPQPresets", u"Only").name, u"Only");
    // A name already in use is refused, and the loop below checks that both F04 and F05 are still
    // found.
    EXPECT_EQ(tree->RenameFeature(u"F04", u"F05"), E_FAIL);
    for (const std::u16string& feature : kFeatures) {
        if (feature != u"F03") {
            EXPECT_EQ(tree->FindFeature(feature).name, feature);
        }
    }
    const Names names = tree->FeatureNames();
    ASSERT_FALSE(names.empty());
    // A renamed feature moves to the end of the order instead of keeping its place.
    EXPECT_EQ(names.back(), u"JobPQPresets");
    EXPECT_EQ(FoundOptions(), kTrays);
}

TEST(TreeIndexMap, AddedNamesAreFoundOnceWhateverTheCount) {
    GdlOptionMap options;
    for (int i = 0; i < 40; ++i) {
        // The suffix runs through consecutive character codes: 'A' is 65, so i = 39 gives 104,
        // which is 'h'. It passes the punctuation between 'Z' and 'a' on the way, and the names
        // are all distinct.
        EXPECT_EQ(options.AddByName(u"Option" + std::u16string(1, static_cast<char16_t>(u'A' + i))), S_OK);
    }
    EXPECT_EQ(options.AddByName(u"OptionA"), E_FAIL);
    EXPECT_EQ(options.AddByName(u"Optionh"), E_FAIL);  // the 40th
    EXPECT_EQ(options.Size(), 40u);
    EXPECT_EQ(options.Find(u"OptionZ").name, u"OptionZ");
    // A common prefix of the stored names is not a match.
    EXPECT_EQ(options.Find(u"Option").name, u"");
    // Removing the first of 40 shifts each remaining position by one, so the next lookup fails if
    // the index is not adjusted.
    options.Remove(u"OptionA");
    EXPECT_EQ(options.Find(u"OptionB").name, u"OptionB");
    EXPECT_EQ(options.Find(u"OptionA").name, u"");
    // A removed name is free again, and the new node goes to the end, not back to its old place.
    EXPECT_EQ(options.AddByName(u"OptionA"), S_OK);
    EXPECT_EQ(options.GetNames().back(), u"OptionA");
}

}  // namespace
