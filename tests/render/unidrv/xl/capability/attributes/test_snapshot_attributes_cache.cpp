#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "snapshot_attribute_layers.h"
#include "win/errors.h"
#include "win/gdl_namespace.h"
#include "win/msxml.h"

namespace {

using attributetest::Layer;

std::u16string TwoFeatures()
{
    return std::u16string(u"<SnapshotRoot xmlns=\"") + kGdlNamespaceUri +
           u"\">"
           u"<CONSTRUCT Name=\"*Feature\" Instance=\"PaperSize\">"
           u"<CONSTRUCT Name=\"*Option\" Instance=\"LETTER\"></CONSTRUCT>"
           u"<CONSTRUCT Name=\"*Option\" Instance=\"A4\"></CONSTRUCT>"
           u"</CONSTRUCT>"
           u"<CONSTRUCT Name=\"*Feature\" Instance=\"InputBin\">"
           u"<CONSTRUCT Name=\"*Option\" Instance=\"TRAY1\"></CONSTRUCT>"
           u"</CONSTRUCT>"
           u"</SnapshotRoot>";
}

// Takes a feature construct out of the document, so that only a kept node can still find its
// options.
void RemoveFeature(IXMLDOMDocument2* document, const char16_t* feature)
{
    const std::u16string query = std::u16string(u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='") + feature + u"']";
    ScopedBstr expression(query.c_str());
    IXMLDOMNode* node = nullptr;
    ASSERT_EQ(document->selectSingleNode(expression.get(), &node), S_OK);
    IXMLDOMNode* parent = nullptr;
    ASSERT_EQ(node->get_parentNode(&parent), S_OK);
    IXMLDOMNode* removed = nullptr;
    EXPECT_EQ(parent->removeChild(node, &removed), S_OK);
    if (removed != nullptr) {
        removed->Release();
    }
    parent->Release();
    node->Release();
}

bool KeywordIsCleared(const GdlSnapshotBase& snapshot)
{
    const char zeros[kCachedFeatureKeywordSize] = {};
    return std::memcmp(snapshot.cachedFeatureKeyword, zeros, sizeof(zeros)) == 0;
}

TEST(SnapshotAttributesCache, DocumentLayerKeepsTheFeatureNodeForTheNextOption)
{
    const auto snapshot = attributetest::MakeSnapshot(Layer::Document, TwoFeatures());
    ASSERT_NE(snapshot, nullptr);
    GdlSnapshotBase& base = *snapshot;

    EXPECT_EQ(base.GdlSnapshotBase::OptionExists("PaperSize", "LETTER", 1), S_OK);
    EXPECT_STREQ(base.cachedFeatureKeyword, "PaperSize");
    ASSERT_NE(base.cachedFeatureNode, nullptr);

    // The feature is asked for once: with its construct gone from the document, the kept node
    // still answers for its other option, while a fresh query finds nothing.
    RemoveFeature(base.document, u"PaperSize");
    EXPECT_EQ(base.GdlSnapshotBase::OptionExists("PaperSize", "A4", 1), S_OK);
    EXPECT_EQ(base.GdlSnapshotBase::OptionExists("PaperSize", "TRAY1", 1), E_FAIL);
    EXPECT_EQ(base.GdlSnapshotBase::OptionExists("PaperSize", "A4", 0), E_FAIL);
    // Only the low byte of the flag counts.
    EXPECT_EQ(base.GdlSnapshotBase::OptionExists("PaperSize", "A4", 0x100), E_FAIL);
    EXPECT_EQ(base.GdlSnapshotBase::OptionExists("PaperSize", "A4", 0x101), S_OK);
    // The object's own operation never uses the kept node.
    EXPECT_EQ(snapshot->OptionExists("PaperSize", "A4", 1), E_FAIL);
    EXPECT_STREQ(base.cachedFeatureKeyword, "PaperSize");

    // Another feature replaces the kept one.
    EXPECT_EQ(base.GdlSnapshotBase::OptionExists("InputBin", "TRAY1", 1), S_OK);
    EXPECT_STREQ(base.cachedFeatureKeyword, "InputBin");

    // A feature that is not found leaves nothing kept.
    EXPECT_EQ(base.GdlSnapshotBase::OptionExists("PaperSize", "A4", 1), E_FAIL);
    EXPECT_EQ(base.cachedFeatureNode, nullptr);
    EXPECT_TRUE(KeywordIsCleared(base));
    EXPECT_EQ(base.GdlSnapshotBase::OptionExists("InputBin", "TRAY1", 1), S_OK);
    EXPECT_EQ(base.GdlSnapshotBase::OptionExists("Rear'Tray", "TRAY1", 1), E_FAIL);
    EXPECT_EQ(base.cachedFeatureNode, nullptr);
    EXPECT_TRUE(KeywordIsCleared(base));
}

TEST(SnapshotAttributesCache, TreeLayerIgnoresTheFlag)
{
    const auto snapshot = attributetest::MakeSnapshot(Layer::Tree, TwoFeatures());
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->OptionExists("PaperSize", "A4", 1), S_OK);
    EXPECT_EQ(snapshot->OptionExists("InputBin", "A4", 1), E_FAIL);
    EXPECT_EQ(snapshot->cachedFeatureNode, nullptr);
    EXPECT_TRUE(KeywordIsCleared(*snapshot));
}

// Without a tree and without a document every question gets its not-found answer, except a
// percent keyword, which the object's own operation accepts before it looks at either.
TEST(SnapshotAttributesCache, ObjectWithNothingLoaded)
{
    GdlSnapshot snapshot;
    GdlSnapshotBase& base = snapshot;
    EXPECT_EQ(snapshot.FeatureExists("%PSMemory"), S_OK);
    EXPECT_EQ(base.GdlSnapshotBase::FeatureExists("%PSMemory"), E_FAIL);
    EXPECT_EQ(snapshot.FeatureExists("PaperSize"), E_FAIL);
    EXPECT_EQ(snapshot.OptionExists("PaperSize", "A4", 0), E_FAIL);
    EXPECT_EQ(base.GdlSnapshotBase::OptionExists("PaperSize", "A4", 1), E_FAIL);
    EXPECT_EQ(snapshot.HasDriverCollection(), 0);
    EXPECT_EQ(snapshot.IsStringCodeSetSupported(), 0);
    EXPECT_EQ(snapshot.GetShowCustomForms("PaperSize"), 1);

    DWORD type = 0xEE;
    BYTE storage[8] = {};
    BYTE* data = storage;
    DWORD size = sizeof(storage);
    EXPECT_EQ(snapshot.GetGlobalAttribute("LanguageVersion", &type, &data, &size), E_FAIL);
    EXPECT_EQ(size, 0u);
    size = sizeof(storage);
    EXPECT_EQ(snapshot.GetFeatureAttribute("PaperSize", "Name", &type, &data, &size), E_FAIL);
    EXPECT_EQ(size, 0u);
    size = sizeof(storage);
    EXPECT_EQ(snapshot.GetOptionAttribute("PaperSize", "A4", "Name", &type, &data, &size), E_FAIL);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(type, 0xEEu);

    // Nothing to read: the keyword buffers are left as they were.
    char keyword[4] = "xxx";
    EXPECT_EQ(snapshot.GetDefaultOption("PaperSize", keyword, sizeof(keyword)), E_FAIL);
    EXPECT_EQ(snapshot.GetFirstOption("PaperSize", keyword, sizeof(keyword)), E_FAIL);
    EXPECT_STREQ(keyword, "xxx");
}

}  // namespace
