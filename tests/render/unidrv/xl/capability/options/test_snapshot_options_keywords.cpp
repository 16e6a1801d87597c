// Packed option lists of the capability model in both layers from the same text: keywords and
// display names with their pointer table, texts and final empty text, the two-call size answers,
// keyword byte counts, and the required arguments.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "snapshot_attribute_layers.h"
#include "snapshot_getter_text.h"
#include "snapshot_options_fixture.h"
#include "win/errors.h"

namespace {

using attributetest::Layer;
using optionstest::ListBuffer;

class SnapshotOptionLists : public ::testing::TestWithParam<Layer> {
protected:
    void SetUp() override
    {
        snapshot = attributetest::MakeSnapshot(GetParam(), gettertest::SnapshotText(optionstest::kOptionsBody));
        ASSERT_NE(snapshot, nullptr);
    }

    std::unique_ptr<GdlSnapshot> snapshot;
};

TEST_P(SnapshotOptionLists, KeywordListSizeQueryThenExactBuffer)
{
    DWORD count = 99;
    DWORD needed = 99;
    EXPECT_EQ(snapshot->EnumOptionKeywords("MediaSize", nullptr, 0, &count, &needed, nullptr), E_FAIL);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(needed, 31u);  // 3 pointers, "A4", "A5", final empty text

    ListBuffer buffer(31);
    EXPECT_EQ(snapshot->EnumOptionKeywords("MediaSize", buffer.data(), buffer.size(), &count, &needed, nullptr), S_OK);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(needed, 31u);
    EXPECT_EQ(buffer.Offset(0), 24);
    EXPECT_EQ(buffer.Offset(1), 27);
    EXPECT_EQ(buffer.Offset(2), 30);
    EXPECT_EQ(buffer.Utf8At(24), "A4");
    EXPECT_EQ(buffer.Utf8At(27), "A5");
    EXPECT_EQ(buffer.bytes[30], 0);
}

TEST_P(SnapshotOptionLists, KeywordListShortBuffers)
{
    DWORD count = 0;
    DWORD needed = 0;
    ListBuffer oneShort(30);
    EXPECT_EQ(snapshot->EnumOptionKeywords("MediaSize", oneShort.data(), oneShort.size(), &count, &needed, nullptr),
              E_FAIL);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(needed, 31u);
    EXPECT_EQ(oneShort.Utf8At(oneShort.Offset(0)), "A4");
    // A5 did not fit: its pointer and the last one both show the final empty text.
    EXPECT_EQ(oneShort.Offset(1), 27);
    EXPECT_EQ(oneShort.Offset(2), 27);
    EXPECT_EQ(oneShort.bytes[27], 0);
    EXPECT_EQ(oneShort.bytes[28], optionstest::kUntouched);

    // The pointer array needs a buffer strictly larger than its 24 bytes; a smaller one is never
    // written, and a null buffer counts as empty whatever size comes with it.
    ListBuffer pointersOnly(24);
    EXPECT_EQ(snapshot->EnumOptionKeywords("MediaSize", pointersOnly.data(), pointersOnly.size(), &count, &needed,
                                           nullptr),
              E_FAIL);
    EXPECT_TRUE(pointersOnly.AllUntouched());
    EXPECT_EQ(needed, 31u);
    EXPECT_EQ(snapshot->EnumOptionKeywords("MediaSize", nullptr, 1000, &count, &needed, nullptr), E_FAIL);
    EXPECT_EQ(needed, 31u);
}

TEST_P(SnapshotOptionLists, FeatureTheSnapshotLacksIsAnEmptyList)
{
    for (const char* feature : {"NoSuchFeature", "It's"}) {
        SCOPED_TRACE(feature);
        DWORD count = 99;
        DWORD needed = 0;
        ListBuffer buffer(9);
        EXPECT_EQ(snapshot->EnumOptionKeywords(feature, buffer.data(), buffer.size(), &count, &needed, nullptr), S_OK);
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(needed, 9u);
        EXPECT_EQ(buffer.Offset(0), 8);
        EXPECT_EQ(buffer.bytes[8], 0);
    }
}

TEST_P(SnapshotOptionLists, DisplayNameListExactAndOneByteShort)
{
    DWORD count = 0;
    DWORD needed = 0;
    EXPECT_EQ(snapshot->EnumOptionDisplayNames(u"MediaSize", nullptr, 0, &count, &needed), E_FAIL);
    EXPECT_EQ(count, 2u);
    // 3 pointers, "Big" and "Small" (the unires text wins over the plain name) in wide units, and
    // the 2-byte final empty text.
    EXPECT_EQ(needed, 24u + 8u + 12u + 2u);

    ListBuffer exact(46);
    EXPECT_EQ(snapshot->EnumOptionDisplayNames(u"MediaSize", exact.data(), exact.size(), &count, &needed), S_OK);
    EXPECT_EQ(exact.Offset(0), 24);
    EXPECT_EQ(exact.Offset(1), 32);
    EXPECT_EQ(exact.Offset(2), 44);
    EXPECT_EQ(exact.WideAt(24), u"Big");
    EXPECT_EQ(exact.WideAt(32), u"Small");
    EXPECT_EQ(exact.WideAt(44), u"");

    ListBuffer shortBuffer(45);
    EXPECT_EQ(snapshot->EnumOptionDisplayNames(u"MediaSize", shortBuffer.data(), shortBuffer.size(), &count, &needed),
              E_FAIL);
    EXPECT_EQ(needed, 46u);
    EXPECT_EQ(shortBuffer.WideAt(shortBuffer.Offset(0)), u"Big");

    // The 8-bit form answers the same through the object's own layer.
    ListBuffer viaNarrow(46);
    EXPECT_EQ(snapshot->EnumOptionDisplayNamesA("MediaSize", viaNarrow.data(), viaNarrow.size(), &count, &needed),
              S_OK);
    EXPECT_EQ(viaNarrow.WideAt(viaNarrow.Offset(1)), u"Small");
}

TEST_P(SnapshotOptionLists, OptionWithoutAnyName)
{
    DWORD count = 0;
    DWORD needed = 0;
    ListBuffer buffer(20);
    const HRESULT result = snapshot->EnumOptionDisplayNames(u"Unnamed", buffer.data(), buffer.size(), &count, &needed);
    // The tree lists an empty name; the document layer fails a list whose name it cannot supply.
    EXPECT_EQ(result, GetParam() == Layer::Tree ? S_OK : E_FAIL);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(needed, 16u + 2u + 2u);
    // The option's own entry is an empty text, never the next entry's.
    EXPECT_EQ(buffer.Offset(0), 16);
    EXPECT_EQ(buffer.Offset(1), 18);
    EXPECT_EQ(buffer.WideAt(16), u"");
}

TEST_P(SnapshotOptionLists, CountOptionsGivesKeywordBytesPerLayer)
{
    DWORD count = 0;
    // Two bytes per wide character in the tree, UTF-8 bytes in the document layer.
    EXPECT_EQ(snapshot->CountOptions("MediaSize", &count), GetParam() == Layer::Tree ? 12u : 6u);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(snapshot->CountOptions("NoSuchFeature", &count), 0u);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(snapshot->CountOptions(nullptr, &count), 0u);
    EXPECT_EQ(snapshot->CountOptions("MediaSize", nullptr), 0u);
}

TEST_P(SnapshotOptionLists, RequiredArgumentsMissing)
{
    DWORD count = 7;
    DWORD needed = 7;
    EXPECT_EQ(snapshot->EnumOptionKeywords(nullptr, nullptr, 0, &count, &needed, nullptr), E_FAIL);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(needed, 0u);
    EXPECT_EQ(snapshot->EnumOptionKeywords("MediaSize", nullptr, 0, nullptr, &needed, nullptr), E_FAIL);
    EXPECT_EQ(snapshot->EnumOptionKeywords("MediaSize", nullptr, 0, &count, nullptr, nullptr), E_FAIL);
    EXPECT_EQ(snapshot->EnumOptionDisplayNames(nullptr, nullptr, 0, &count, &needed), E_FAIL);
    EXPECT_EQ(snapshot->EnumNUpOptions(nullptr, 0, nullptr, &needed, nullptr), E_FAIL);
    EXPECT_EQ(snapshot->GetPaperSizes(u"PaperSize", nullptr, 0, &count, nullptr), E_FAIL);
    EXPECT_EQ(snapshot->EnumOptionKeywordsAndNames(u"MediaSize", nullptr, 0, &count, &needed, nullptr, 0, nullptr),
              E_FAIL);
    EXPECT_EQ(snapshot->EnumOptionsWithPaperSizes(nullptr, nullptr, 0, &count, &needed, nullptr, 0, &needed, nullptr,
                                                  0, &needed),
              E_FAIL);
}

INSTANTIATE_TEST_SUITE_P(Layers, SnapshotOptionLists, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const auto& info) { return attributetest::LayerName(info.param); });

// An object that holds neither a tree nor a document has nothing to list.
TEST(SnapshotOptionListsWithoutSource, EveryListFails)
{
    GdlSnapshot snapshot;
    DWORD count = 5;
    DWORD needed = 5;
    EXPECT_EQ(snapshot.EnumOptionKeywords("MediaSize", nullptr, 0, &count, &needed, nullptr), E_FAIL);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(needed, 0u);
    EXPECT_EQ(snapshot.EnumNUpOptions(nullptr, 0, &count, &needed, "2"), E_FAIL);
    EXPECT_EQ(snapshot.EnumOptionDisplayNames(u"MediaSize", nullptr, 0, &count, &needed), E_FAIL);
    EXPECT_EQ(snapshot.GetPaperSizes(u"PaperSize", nullptr, 0, &count, &needed), E_FAIL);
    EXPECT_EQ(snapshot.CountOptions("MediaSize", &count), 0u);
    EXPECT_EQ(snapshot.EnumOptionKeywordsAndNames(u"MediaSize", nullptr, 0, &count, &needed, nullptr, 0, &needed),
              E_FAIL);
}

}  // namespace
