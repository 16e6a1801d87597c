// Paper sizes of a feature's options in tenths of a millimetre and the combined name, keyword and
// size lists, in both layers from the same text, with the two-call size answers of each buffer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "snapshot_attribute_layers.h"
#include "snapshot_getter_text.h"
#include "snapshot_options_fixture.h"
#include "win/errors.h"

// Found by argument lookup, so beside POINT.
bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

namespace {

using attributetest::Layer;
using optionstest::ListBuffer;

class SnapshotOptionPaper : public ::testing::TestWithParam<Layer> {
protected:
    void SetUp() override
    {
        snapshot = attributetest::MakeSnapshot(GetParam(), gettertest::SnapshotText(optionstest::kOptionsBody));
        ASSERT_NE(snapshot, nullptr);
    }

    std::unique_ptr<GdlSnapshot> snapshot;
};

TEST_P(SnapshotOptionPaper, PaperSizesInTenthsOfAMillimetre)
{
    DWORD count = 0;
    DWORD needed = 0;
    EXPECT_EQ(snapshot->GetPaperSizes(u"PaperSize", nullptr, 0, &count, &needed), E_FAIL);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(needed, 32u);

    // Widths at 600 units per inch, heights at 1200; halves go to the even neighbour.
    POINT sizes[4] = {};
    EXPECT_EQ(snapshot->GetPaperSizes(u"PaperSize", sizes, sizeof(sizes), &count, &needed), S_OK);
    EXPECT_EQ(sizes[0], (POINT{64, 1080}));   // 63.5 and 1079.5
    EXPECT_EQ(sizes[1], (POINT{2100, 95}));   // 2100.09 and 95.25
    EXPECT_EQ(sizes[2], (POINT{190, 254}));   // 190.5 and 254
    EXPECT_EQ(sizes[3], (POINT{2159, 0}));    // no page height

    // Another feature's options take the sizes of the PaperSize options of the same keywords.
    POINT media[2] = {};
    EXPECT_EQ(snapshot->GetPaperSizesA("MediaSize", media, sizeof(media), &count, &needed), S_OK);
    EXPECT_EQ(media[0], (POINT{64, 1080}));
    EXPECT_EQ(media[1], (POINT{2100, 95}));
}

TEST_P(SnapshotOptionPaper, PaperSizesShortBufferIsNotWritten)
{
    POINT sizes[4] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    DWORD count = 0;
    DWORD needed = 0;
    EXPECT_EQ(snapshot->GetPaperSizes(u"PaperSize", sizes, 31, &count, &needed), E_FAIL);
    EXPECT_EQ(needed, 32u);
    EXPECT_EQ(count, 4u);
    for (const POINT& size : sizes) {
        EXPECT_EQ(size, (POINT{-1, -1}));
    }
    EXPECT_EQ(snapshot->GetPaperSizes(u"PaperSize", nullptr, 32, &count, &needed), E_FAIL);
}

TEST_P(SnapshotOptionPaper, KeywordsAndNamesTwoCalls)
{
    const bool tree = GetParam() == Layer::Tree;
    DWORD count = 0;
    DWORD namesNeeded = 0;
    DWORD keywordsNeeded = 0;
    EXPECT_EQ(snapshot->EnumOptionKeywordsAndNames(u"MediaSize", nullptr, 0, &count, &namesNeeded, nullptr, 0,
                                                   &keywordsNeeded),
              S_FALSE);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(namesNeeded, 46u);
    // Three pointer entries, then a slot per keyword: two bytes per wide character in the tree,
    // the UTF-8 bytes in the document layer.
    EXPECT_EQ(keywordsNeeded, tree ? 36u : 30u);

    ListBuffer names(namesNeeded);
    ListBuffer keywords(keywordsNeeded);
    EXPECT_EQ(snapshot->EnumOptionKeywordsAndNames(u"MediaSize", names.data(), names.size(), &count, &namesNeeded,
                                                   keywords.data(), keywords.size(), &keywordsNeeded),
              S_OK);
    EXPECT_EQ(names.WideAt(names.Offset(0)), u"Big");
    EXPECT_EQ(names.WideAt(names.Offset(1)), u"Small");
    EXPECT_EQ(names.WideAt(names.Offset(2)), u"");
    EXPECT_EQ(keywords.Offset(0), 24);
    EXPECT_EQ(keywords.Offset(1), tree ? 30 : 27);
    EXPECT_EQ(keywords.Utf8At(keywords.Offset(0)), "A4");
    EXPECT_EQ(keywords.Utf8At(keywords.Offset(1)), "A5");
    EXPECT_TRUE(keywords.EntryUntouched(2));  // the reserved entry

    // One byte short: the first keyword is stored, the call says a buffer was too small.
    ListBuffer shortKeywords(keywordsNeeded - 1);
    EXPECT_EQ(snapshot->EnumOptionKeywordsAndNames(u"MediaSize", names.data(), names.size(), &count, &namesNeeded,
                                                   shortKeywords.data(), shortKeywords.size(), &keywordsNeeded),
              S_FALSE);
    EXPECT_EQ(shortKeywords.Utf8At(24), "A4");
    EXPECT_EQ(keywordsNeeded, tree ? 36u : 30u);

    // Names one byte short give the same answer; without a keyword buffer the names alone count.
    ListBuffer shortNames(namesNeeded - 1);
    EXPECT_EQ(snapshot->EnumOptionKeywordsAndNames(u"MediaSize", shortNames.data(), shortNames.size(), &count,
                                                   &namesNeeded, keywords.data(), keywords.size(), &keywordsNeeded),
              S_FALSE);
    EXPECT_EQ(snapshot->EnumOptionKeywordsAndNamesA("MediaSize", names.data(), names.size(), &count, &namesNeeded,
                                                    nullptr, 0, &keywordsNeeded),
              S_OK);
}

TEST_P(SnapshotOptionPaper, OptionsWithPaperSizes)
{
    const bool tree = GetParam() == Layer::Tree;
    DWORD count = 0;
    DWORD namesNeeded = 0;
    DWORD sizesNeeded = 0;
    DWORD keywordsNeeded = 0;
    EXPECT_EQ(snapshot->EnumOptionsWithPaperSizes(u"PaperSize", nullptr, 0, &count, &namesNeeded, nullptr, 0,
                                                  &sizesNeeded, nullptr, 0, &keywordsNeeded),
              S_FALSE);
    EXPECT_EQ(count, 4u);
    // Names "A4", "A5", "Letter", "B5"; keywords "A4", "A5", "LETTER", "B5".
    EXPECT_EQ(namesNeeded, 40u + 6u + 6u + 14u + 6u + 2u);
    EXPECT_EQ(sizesNeeded, 32u);
    EXPECT_EQ(keywordsNeeded, tree ? 40u + 6u + 6u + 14u + 6u : 40u + 3u + 3u + 7u + 3u);

    ListBuffer names(namesNeeded);
    ListBuffer keywords(keywordsNeeded);
    POINT sizes[4] = {};
    EXPECT_EQ(snapshot->EnumOptionsWithPaperSizes(u"PaperSize", names.data(), names.size(), &count, &namesNeeded,
                                                  sizes, sizeof(sizes), &sizesNeeded, keywords.data(),
                                                  keywords.size(), &keywordsNeeded),
              S_OK);
    EXPECT_EQ(names.WideAt(names.Offset(2)), u"Letter");
    EXPECT_EQ(keywords.Utf8At(keywords.Offset(2)), "LETTER");
    EXPECT_EQ(sizes[0], (POINT{64, 1080}));
    EXPECT_EQ(sizes[3], (POINT{2159, 0}));

    // A sizes buffer short of its needed size: S_FALSE and no pair written; a null one holds
    // nothing whatever size comes with it.
    POINT shortSizes[4] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    EXPECT_EQ(snapshot->EnumOptionsWithPaperSizes(u"PaperSize", names.data(), names.size(), &count, &namesNeeded,
                                                  shortSizes, 31, &sizesNeeded, keywords.data(), keywords.size(),
                                                  &keywordsNeeded),
              S_FALSE);
    EXPECT_EQ(shortSizes[0], (POINT{-1, -1}));
    EXPECT_EQ(snapshot->EnumOptionsWithPaperSizes(u"PaperSize", names.data(), names.size(), &count, &namesNeeded,
                                                  nullptr, 32, &sizesNeeded, keywords.data(), keywords.size(),
                                                  &keywordsNeeded),
              S_FALSE);
}

TEST_P(SnapshotOptionPaper, CombinedListOfAnUnnamedOption)
{
    DWORD count = 0;
    DWORD namesNeeded = 0;
    DWORD keywordsNeeded = 0;
    ListBuffer names(20);
    ListBuffer keywords(32);
    const HRESULT result = snapshot->EnumOptionKeywordsAndNames(u"Unnamed", names.data(), names.size(), &count,
                                                                &namesNeeded, keywords.data(), keywords.size(),
                                                                &keywordsNeeded);
    // Every buffer held its part; the document layer still fails for the name it could not get.
    EXPECT_EQ(result, GetParam() == Layer::Tree ? S_OK : E_FAIL);
    EXPECT_EQ(keywords.Utf8At(keywords.Offset(0)), "U1");
}

INSTANTIATE_TEST_SUITE_P(Layers, SnapshotOptionPaper, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const auto& info) { return attributetest::LayerName(info.param); });

// A keyword whose UTF-8 form is longer than two bytes per wide character keeps its whole slot in
// the tree's keyword buffer instead of running into the next keyword; the document layer hands
// the same UTF-8 over in a slot of its UTF-8 length.
TEST(SnapshotOptionKeywordSlots, LongUtf8KeywordKeepsItsOwnSlot)
{
    using optionstest::Option;
    const std::u16string text = gettertest::SnapshotText(
        optionstest::Feature(u"Wide", Option(u"\u65E5\u672C", optionstest::Attribute(u"*Name", u"N")) +
                                          Option(u"A4", optionstest::Attribute(u"*Name", u"M"))));
    struct Case {
        Layer layer;
        DWORD keywordsNeeded;
        std::string first;
    } const cases[] = {
        {Layer::Tree, 24 + 7 + 6, "\xE6\x97\xA5\xE6\x9C\xAC"},
        {Layer::Document, 24 + 7 + 3, "\xE6\x97\xA5\xE6\x9C\xAC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(attributetest::LayerName(c.layer));
        std::unique_ptr<GdlSnapshot> snapshot = attributetest::MakeSnapshot(c.layer, text);
        ASSERT_NE(snapshot, nullptr);
        DWORD count = 0;
        DWORD namesNeeded = 0;
        DWORD keywordsNeeded = 0;
        ListBuffer names(64);
        EXPECT_EQ(snapshot->EnumOptionKeywordsAndNames(u"Wide", names.data(), names.size(), &count, &namesNeeded,
                                                       nullptr, 0, &keywordsNeeded),
                  S_OK);
        EXPECT_EQ(keywordsNeeded, c.keywordsNeeded);
        ListBuffer keywords(keywordsNeeded);
        EXPECT_EQ(snapshot->EnumOptionKeywordsAndNames(u"Wide", names.data(), names.size(), &count, &namesNeeded,
                                                       keywords.data(), keywords.size(), &keywordsNeeded),
                  S_OK);
        EXPECT_EQ(keywords.Utf8At(keywords.Offset(0)), c.first);
        EXPECT_EQ(keywords.Utf8At(keywords.Offset(1)), "A4");
    }
}

}  // namespace
