/*
 * Runs whole snapshot texts, two generated and one read from the samples directory, through both
 * capability layers and expects matching answers. A source pairs a label with a function that
 * yields UTF-8 text, and the test body calls that function, so the text is made when the case
 * runs. The text is then converted to UTF-16 and loaded once as a tree and once as a document, and
 * CompareLayers does the detailed comparison of the two snapshots.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "snapshot_attribute_layers.h"
#include "snapshot_layers_agree.h"
#include "support/paths.h"
#include "support/snapshot_generator.h"
#include "win/errors.h"

namespace {

using attributetest::Layer;

struct Source {
    const char* label;
    std::string (*text)();
};

void PrintTo(const Source& source, std::ostream* os) { *os << source.label; }

std::string Generated()
{
    testsupport::SnapshotShape shape;
    shape.seed = 7;
    shape.features = 12;
    return testsupport::GenerateSnapshot(shape);
}

std::string Compact()
{
    testsupport::SnapshotShape shape;
    shape.seed = 3;
    shape.pretty = false;
    shape.compositeEvery = 3;
    return testsupport::GenerateSnapshot(shape);
}

std::string Sample()
{
    std::ifstream file(testsupport::SamplesDir() / "snapshot" / "quendal_ql4200dn.gdl", std::ios::binary);
    // A file that cannot be opened yields an empty string here, which the test's check for empty
    // text turns into a failure.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class SnapshotAttributesGenerated : public ::testing::TestWithParam<Source> {};

// Both layers agree on every feature, option, default and first option, and on every attribute
// text that is ASCII (the layers turn other text into 8-bit text differently) and not empty (the
// layers answer empty text and composite resource names differently).
TEST_P(SnapshotAttributesGenerated, LayersAgree)
{
    const std::string utf8 = GetParam().text();
    ASSERT_FALSE(utf8.empty());
    const std::u16string text = testsupport::Utf8ToUtf16(utf8);
    const auto tree = attributetest::MakeSnapshot(Layer::Tree, text);
    const auto document = attributetest::MakeSnapshot(Layer::Document, text);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(document, nullptr);

    EXPECT_EQ(tree->HasDriverCollection(), 0);
    EXPECT_EQ(document->HasDriverCollection(), 0);
    EXPECT_EQ(tree->IsStringCodeSetSupported(), document->IsStringCodeSetSupported());

    // The lower bound keeps the test from passing when the comparison found next to nothing to
    // compare in the text.
    EXPECT_GT(attributetest::CompareLayers(*tree, *document), 20u);
}

INSTANTIATE_TEST_SUITE_P(Sources, SnapshotAttributesGenerated,
                         ::testing::Values(Source{"Generated", Generated}, Source{"Compact", Compact},
                                           Source{"Sample", Sample}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
