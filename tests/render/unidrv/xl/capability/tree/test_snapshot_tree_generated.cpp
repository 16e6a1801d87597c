/*
 * Compares parsed trees with what is known about their source: the numbers in a SnapshotShape for
 * generated snapshots, and fixed values for a sample file. For a generated one, the shape drives
 * the generator, the UTF-8 result is converted to UTF-16 and parsed, and the tree is then walked
 * from root to features to options while values of special kinds are counted. The sample test
 * looks up selected features, options and attributes by name instead.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "capability/tree/gdl_tree.h"
#include "support/paths.h"
#include "support/snapshot_generator.h"

namespace {

using testsupport::SnapshotShape;
using Names = std::vector<std::u16string>;

struct ShapeCase {
    const char* label;
    SnapshotShape shape;
};

// gtest finds this overload through the namespace of ShapeCase, so it has to stay beside the type.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.label; }

class TreeGenerated : public ::testing::TestWithParam<ShapeCase> {};

// Every feature, option and attribute the generator wrote is in the tree, and nothing of the
// Constraints block is.
TEST_P(TreeGenerated, HoldsWhatTheShapeAskedFor) {
    const SnapshotShape& shape = GetParam().shape;
    const std::u16string text = testsupport::Utf8ToUtf16(testsupport::GenerateSnapshot(shape));
    auto tree = GdlTree::Parse(text);
    ASSERT_NE(tree, nullptr);

    // Checked first and fatally, since the loops below would pass without testing anything if the
    // tree had no features.
    ASSERT_EQ(tree->FeatureNames().size(), static_cast<size_t>(shape.features));
    // The generator writes two root attributes on top of the number the shape asks for.
    EXPECT_EQ(tree->rootAttributes.Size(), static_cast<size_t>(shape.rootAttributes + 2));
    EXPECT_EQ(tree->rootAttributes.Find(u"*HorizontalUnits").GetValueText(), u"1200");
    size_t cdata = 0;
    size_t composite = 0;
    // Captures the counters by reference, so the totals run over the root, the features and the
    // options of the whole tree.
    auto countValues = [&](const GdlAttributeMap& attributes) {
        for (const auto& node : attributes.Nodes()) {
            // Goes back through Find with the name of the node instead of using the node itself,
            // so each listed attribute is also proved reachable by lookup.
            const GdlAttribute& attribute = attributes.Find(node->name);
            // isCData is 0 or 1, so adding it counts the marked values.
            cdata += attribute.value.isCData;
            // The composite value must come apart into its three parts; for the resource id just
            // the length of four characters is checked.
            if (attribute.name == u"*rcNameID") {
                ++composite;
                EXPECT_EQ(attribute.GetFeaturePart(), u"RESDLL");
                EXPECT_EQ(attribute.GetOptionPart(), u"COMMON_RESDLL");
                EXPECT_EQ(attribute.GetResourceIdPart().size(), 4u);
            }
        }
    };
    countValues(tree->rootAttributes);
    for (const auto& node : tree->Features()) {
        // Same round trip as for attributes: listed by node, then fetched by name.
        const GdlFeature& feature = tree->FindFeature(node->name);
        ASSERT_EQ(feature.options.Size(), static_cast<size_t>(shape.optionsPerFeature))
            << ::testing::PrintToString(feature.name);
        // display name, default option (when there are options) and the numbered attributes
        const int defaultOption = shape.optionsPerFeature > 0 ? 1 : 0;
        // With attributesPerFeature at n, a feature with options holds n + 2 attributes and one
        // without holds n + 1, as in the "no_options" shape.
        EXPECT_EQ(feature.attributes.Size(), static_cast<size_t>(shape.attributesPerFeature + 1 + defaultOption));
        countValues(feature.attributes);
        // This node hides the outer one; the feature was already fetched above, so nothing in here
        // needs the outer node.
        for (const auto& node : feature.options.Nodes()) {
            const GdlOption& option = feature.options.Find(node->name);
            // One attribute comes on top of the numbered ones here; options have no default option
            // to add.
            EXPECT_EQ(option.attributes.Size(), static_cast<size_t>(shape.attributesPerOption + 1));
            countValues(option.attributes);
        }
    }
    // Works in both directions: a setting of 0 must give no such value at all, and a positive one
    // at least one. "plain_values" sets both to 0, so there a single marked or composite value is
    // a failure.
    EXPECT_EQ(cdata > 0, shape.cdataEvery > 0);
    EXPECT_EQ(composite > 0, shape.compositeEvery > 0);
    for (const std::u16string& featureName : tree->FeatureNames()) {
        // A name from the Constraints block must not have become an option of a feature; a miss
        // shows as an empty name.
        EXPECT_EQ(tree->GetFeatureOptions(featureName).Find(u"Constrained0").name, u"");
    }
}

// Fields not assigned here, such as rootAttributes and attributesPerOption, keep the defaults of
// SnapshotShape. The last three parameters are all int, so swapped arguments compile silently: in
// "pretty", 7 is compositeEvery, 11 is cdataEvery and 10 is constraints.
SnapshotShape Shape(std::uint32_t seed, int features, int options, bool pretty, int composite, int cdata,
                    int constraints) {
    SnapshotShape shape;
    shape.seed = seed;
    shape.features = features;
    shape.optionsPerFeature = options;
    shape.pretty = pretty;
    shape.compositeEvery = composite;
    shape.cdataEvery = cdata;
    shape.constraints = constraints;
    return shape;
}

// "large" takes its shape from a size of 4 << 20, which is 4194304, instead of from explicit
// counts.
INSTANTIATE_TEST_SUITE_P(Shapes, TreeGenerated,
                         ::testing::Values(ShapeCase{"pretty", Shape(1, 30, 6, true, 7, 11, 10)},
                                           ShapeCase{"compact", Shape(2, 30, 6, false, 3, 5, 10)},
                                           ShapeCase{"plain_values", Shape(3, 12, 4, true, 0, 0, 0)},
                                           ShapeCase{"no_options", Shape(4, 5, 0, true, 2, 3, 3)},
                                           ShapeCase{"large", testsupport::ShapeForSize(4 << 20, 5)}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.label); });

// Binary mode keeps line ends as they are in the file. A file that cannot be opened reads as an
// empty string without an error here, so the trouble shows up in the caller's checks.
std::u16string ReadSample(const char* name) {
    std::ifstream file(testsupport::SamplesDir() / "snapshot" / name, std::ios::binary);
    return testsupport::Utf8ToUtf16(std::string(std::istreambuf_iterator<char>(file), {}));
}

TEST(TreeSample, ReadsTheShippedModelSnapshot) {
    auto tree = GdlTree::Parse(ReadSample("quendal_ql4200dn.gdl"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->rootAttributes.Find(u"*HorizontalUnits").GetValueText(), u"1200");
    EXPECT_EQ(tree->rootAttributes.Find(u"*LanguageVersion").GetValueText(), u"English");
    // The comparison includes order: names come back in the expected sequence, not merely as a
    // set.
    EXPECT_EQ(tree->GetFeatureOptions(u"PaperSize").GetNames(),
              (Names{u"LETTER", u"LEGAL", u"STATEMENT", u"TABLOID", u"A3", u"A4", u"A5", u"ENV10", u"CUSTOMSIZE"}));
    EXPECT_EQ(tree->FindOptionAttribute(u"PaperSize", u"A4", u"*PageWidth").GetValueText(), u"9921");
    EXPECT_EQ(tree->FindOptionAttribute(u"PaperSize", u"A4", u"*ImageHeight").GetValueText(), u"13631");
    EXPECT_EQ(tree->FindFeatureAttribute(u"PaperSize", u"*OtherEnvFeedType").GetValueText(), u"Center");
    EXPECT_EQ(tree->FindOptionAttribute(u"PaperSize", u"CUSTOMSIZE", u"*rcNameID").GetResourceIdPart(), u"2110");
    EXPECT_EQ(tree->FindOption(u"JobDuplexSupport", u"AUTO").name, u"AUTO");
    EXPECT_EQ(tree->FindOption(u"InputBin", u"QndTray2").name, u"QndTray2");
    // GetOptionName returns the display text, not the instance name "Mono" used for the lookup.
    EXPECT_EQ(tree->GetOptionName(u"ColorMode", u"Mono"), u"Black and White");
    // The list inside the value, with its parentheses and commas, stays one unsplit text.
    EXPECT_EQ(tree->FindOptionAttribute(u"JobPQPresets", u"PQSTANDARD", u"*Settings").GetValueText(),
              u"Standard(Resolution.Qnd600dpi,JobColorSaver.OFF)");
    EXPECT_EQ(tree->FindFeature(u"IsThirdPartyModel").name, u"");
    EXPECT_EQ(tree->GetFeatureOptions(u"JobDuplexSupport").Find(u"Duplex").name, u"");  // only in Constraints
}

}  // namespace
