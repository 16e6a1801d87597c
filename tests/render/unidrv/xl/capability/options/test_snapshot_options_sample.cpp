// Both snapshot layers list the sample snapshot's paper options alike: the same count, display
// names and paper sizes in the same order.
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

struct PaperLists {
    DWORD count = 0;
    HRESULT namesResult = E_FAIL;
    std::vector<std::u16string> names;
    std::vector<std::pair<LONG, LONG>> sizes;
};

PaperLists ReadPaperLists(GdlSnapshot& snapshot)
{
    PaperLists lists;
    DWORD needed = 0;
    EXPECT_EQ(snapshot.EnumOptionDisplayNames(u"PaperSize", nullptr, 0, &lists.count, &needed), E_FAIL);
    ListBuffer names(needed);
    lists.namesResult =
        snapshot.EnumOptionDisplayNames(u"PaperSize", names.data(), names.size(), &lists.count, &needed);
    for (DWORD index = 0; index < lists.count; ++index) {
        lists.names.push_back(names.WideAt(names.Offset(index)));
    }
    EXPECT_EQ(snapshot.GetPaperSizes(u"PaperSize", nullptr, 0, &lists.count, &needed), E_FAIL);
    std::vector<POINT> sizes(needed / sizeof(POINT));
    EXPECT_EQ(snapshot.GetPaperSizes(u"PaperSize", sizes.data(), needed, &lists.count, &needed), S_OK);
    for (const POINT& size : sizes) {
        lists.sizes.emplace_back(size.x, size.y);
    }
    return lists;
}

TEST(SnapshotOptionsSample, BothLayersListThePaperOptionsAlike)
{
    const std::u16string text = gettertest::SampleSnapshotText();
    ASSERT_FALSE(text.empty());
    std::unique_ptr<GdlSnapshot> tree = attributetest::MakeSnapshot(Layer::Tree, text);
    std::unique_ptr<GdlSnapshot> document = attributetest::MakeSnapshot(Layer::Document, text);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(document, nullptr);
    PaperLists fromTree;
    PaperLists fromDocument;
    {
        SCOPED_TRACE("tree");
        fromTree = ReadPaperLists(*tree);
    }
    {
        SCOPED_TRACE("document");
        fromDocument = ReadPaperLists(*document);
    }
    EXPECT_GT(fromTree.count, 0u);
    // A resource string that cannot be loaded here is an empty name in both lists; only the
    // document layer fails its list for it.
    EXPECT_EQ(fromTree.namesResult, S_OK);
    EXPECT_EQ(fromTree.count, fromDocument.count);
    EXPECT_EQ(fromTree.names, fromDocument.names);
    EXPECT_EQ(fromTree.sizes, fromDocument.sizes);
}

}  // namespace
