// The cache file that a model selection writes reads alike, and locks alike, in both layers.
#include <gtest/gtest.h>

#include <string>

#include "lock_layers_agree.h"
#include "model_selection_fixture.h"
#include "snapshot_attribute_layers.h"
#include "snapshot_layers_agree.h"
#include "support/snapshot_generator.h"

namespace {

using namespace modeltest;

// Runs one whole selection, takes the cache file it leaves, cuts off the version header and builds
// a tree-layer and a document-layer snapshot from the same text, so that a difference in their
// answers can come only from the layers.
TEST_F(ModelSelection, BothLayersReadTheWrittenCacheAlike)
{
    // Has to be written before Select: the DLL reads its scenario when the instance is made and
    // keeps those answers until the instance is freed.
    Scenario("series=Quendal QL-4200 series\n");
    HRESULT result = E_FAIL;
    Select(Printer({standin::PrinterDataValue::Binary(u"PrinterSelection", {0}),
                    standin::PrinterDataValue::String(u"AutomaticPrinterModelName", u"Quendal QL-4200 series")}),
           &result);
    ASSERT_EQ(result, S_OK);
    const auto cached = ReadFile(CommonCacheFile(u"Quendal QL-4200 series"));
    ASSERT_TRUE(cached);
    const std::string header = "Version-1.0,GDL-";
    // rfind with position 0 matches at the start of the text and nowhere else, so this is a prefix
    // test. The header is not XML and must be cut before parsing.
    ASSERT_EQ(cached->rfind(header, 0), 0u);
    const std::u16string text = testsupport::Utf8ToUtf16(cached->substr(header.size()));

    const auto tree = attributetest::MakeSnapshot(attributetest::Layer::Tree, text);
    const auto document = attributetest::MakeSnapshot(attributetest::Layer::Document, text);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(tree->HasDriverCollection(), 1);
    EXPECT_EQ(document->HasDriverCollection(), 1);
    EXPECT_EQ(tree->IsStringCodeSetSupported(), document->IsStringCodeSetSupported());
    EXPECT_EQ(tree->FeatureExists("JobPQPresets"), S_OK);
    EXPECT_EQ(tree->GetMinimumPinCharacter(), 6);
    EXPECT_EQ(document->GetMinimumPinCharacter(), 6);
    EXPECT_EQ(tree->GetCustomPaperMinWidth(), document->GetCustomPaperMinWidth());
    EXPECT_GT(attributetest::CompareLayers(*tree, *document), 20u);
}

// The patched snapshot of each kind of model, as its cache file holds it.
struct PatchedCase {
    const char* name;
    std::string scenario;
    // Names the cache file to open. For a series the database does not know, this is a generic
    // model and not the series text.
    std::u16string cacheModel;
};

void PrintTo(const PatchedCase& c, std::ostream* os) { *os << c.name; }

class PatchedSnapshotLocks : public ModelSelection, public ::testing::WithParamInterface<PatchedCase> {};

TEST_P(PatchedSnapshotLocks, AgreeInBothLayers)
{
    const PatchedCase& c = GetParam();
    Scenario(c.scenario);
    HRESULT result = E_FAIL;
    // The stored name differs from the cacheModel of each case, so the expected file cannot come
    // from the stored name.
    Select(Printer({standin::PrinterDataValue::Binary(u"PrinterSelection", {0}),
                    standin::PrinterDataValue::String(u"AutomaticPrinterModelName", u"Quendal QL-2100 series")}),
           &result);
    ASSERT_EQ(result, S_OK);
    const auto cached = ReadFile(CommonCacheFile(c.cacheModel));
    ASSERT_TRUE(cached);
    const std::string header = "Version-1.0,GDL-";
    ASSERT_EQ(cached->rfind(header, 0), 0u);
    // Opened after the last ASSERT, since a failing ASSERT returns at once and would skip
    // ClosePrinter.
    HANDLE printer = lockstest::PrinterWithLockDocument(u"Lock Printer", locklayers::kLockDocument);
    const locklayers::Compared compared =
        locklayers::CompareLockLayers(testsupport::Utf8ToUtf16(cached->substr(header.size())), printer);
    EXPECT_GT(compared.words, 0u);
    ClosePrinter(printer);
}

// GenericColour sets no color key, so IsColorPrinter answers its default of 1; color=0 alone turns
// the same unknown series into the mono generic model.
INSTANTIATE_TEST_SUITE_P(
    Models, PatchedSnapshotLocks,
    ::testing::Values(PatchedCase{"DetectedModel", "series=Quendal QL-4200 series\n", u"Quendal QL-4200 series"},
                      PatchedCase{"GenericColour", "series=Unknown Printer 9000\n", u"Universal Color Laser"},
                      PatchedCase{"GenericMono", "series=Unknown Printer 9000\ncolor=0\n", u"Rarezuvor Uruv Udera"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
