#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "snapshot_attribute_layers.h"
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
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string Narrow(const std::u16string& keyword)
{
    return std::string(keyword.begin(), keyword.end());
}

bool IsAscii(const std::string& text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 0x7F) {
            return false;
        }
    }
    return true;
}

// The text of an attribute access by the two-call protocol; the answer of the first call when it
// hands over no text.
struct Read {
    HRESULT result;
    std::string text;
};

template <typename Call>
Read ReadText(Call call)
{
    DWORD type = 0;
    BYTE* none = nullptr;
    DWORD size = 0;
    const HRESULT first = call(&type, &none, &size);
    if (first != E_OUTOFMEMORY) {
        return {first, std::string()};
    }
    std::vector<BYTE> buffer(size);
    BYTE* data = buffer.data();
    const HRESULT second = call(&type, &data, &size);
    if (second != S_OK || type != kGdlAttributeTypeText || size == 0) {
        return {second, std::string()};
    }
    return {S_OK, std::string(reinterpret_cast<const char*>(buffer.data()), size - 1)};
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

    size_t comparedTexts = 0;
    auto compareText = [&](const GdlAttribute& attribute, auto treeCall, auto documentCall) {
        if (attribute.GetValueText().empty()) {
            return;
        }
        const Read fromTree = ReadText(treeCall);
        if (!IsAscii(fromTree.text)) {
            return;
        }
        const Read fromDocument = ReadText(documentCall);
        EXPECT_EQ(fromTree.result, S_OK);
        EXPECT_EQ(fromDocument.result, S_OK);
        EXPECT_EQ(fromTree.text, fromDocument.text) << Narrow(attribute.name);
        ++comparedTexts;
    };

    for (const auto& node : tree->tree->rootAttributes.Nodes()) {
        const std::string name = Narrow(node->name.substr(1));
        compareText(
            *node, [&](DWORD* t, BYTE** b, DWORD* s) { return tree->GetGlobalAttribute(name.c_str(), t, b, s); },
            [&](DWORD* t, BYTE** b, DWORD* s) { return document->GetGlobalAttribute(name.c_str(), t, b, s); });
    }
    for (const auto& featureNode : tree->tree->Features()) {
        const std::string feature = Narrow(featureNode->name);
        SCOPED_TRACE(feature);
        EXPECT_EQ(tree->FeatureExists(feature.c_str()), S_OK);
        EXPECT_EQ(document->FeatureExists(feature.c_str()), S_OK);
        EXPECT_EQ(document->OptionExists(feature.c_str(), "Constrained0", 0), E_FAIL);

        char fromTree[260];
        char fromDocument[260];
        EXPECT_EQ(tree->GetDefaultOption(feature.c_str(), fromTree, sizeof(fromTree)),
                  document->GetDefaultOption(feature.c_str(), fromDocument, sizeof(fromDocument)));
        EXPECT_STREQ(fromTree, fromDocument);
        EXPECT_EQ(tree->GetFirstOption(feature.c_str(), fromTree, sizeof(fromTree)),
                  document->GetFirstOption(feature.c_str(), fromDocument, sizeof(fromDocument)));
        EXPECT_STREQ(fromTree, fromDocument);
        EXPECT_EQ(tree->GetShowCustomForms(feature.c_str()), document->GetShowCustomForms(feature.c_str()));

        for (const auto& node : featureNode->attributes.Nodes()) {
            const std::string name = Narrow(node->name.substr(1));
            compareText(*node,
                        [&](DWORD* t, BYTE** b, DWORD* s) {
                            return tree->GetFeatureAttribute(feature.c_str(), name.c_str(), t, b, s);
                        },
                        [&](DWORD* t, BYTE** b, DWORD* s) {
                            return document->GetFeatureAttribute(feature.c_str(), name.c_str(), t, b, s);
                        });
        }
        for (const auto& optionNode : featureNode->options.Nodes()) {
            const std::string option = Narrow(optionNode->name);
            EXPECT_EQ(tree->OptionExists(feature.c_str(), option.c_str(), 0), S_OK) << option;
            EXPECT_EQ(document->OptionExists(feature.c_str(), option.c_str(), 0), S_OK) << option;
            EXPECT_EQ(document->GdlSnapshotBase::OptionExists(feature.c_str(), option.c_str(), 1), S_OK) << option;
            for (const auto& node : optionNode->attributes.Nodes()) {
                const std::string name = Narrow(node->name.substr(1));
                compareText(*node,
                            [&](DWORD* t, BYTE** b, DWORD* s) {
                                return tree->GetOptionAttribute(feature.c_str(), option.c_str(), name.c_str(), t, b,
                                                                s);
                            },
                            [&](DWORD* t, BYTE** b, DWORD* s) {
                                return document->GetOptionAttribute(feature.c_str(), option.c_str(), name.c_str(), t,
                                                                    b, s);
                            });
            }
        }
    }
    EXPECT_GT(comparedTexts, 20u);
}

INSTANTIATE_TEST_SUITE_P(Sources, SnapshotAttributesGenerated,
                         ::testing::Values(Source{"Generated", Generated}, Source{"Compact", Compact},
                                           Source{"Sample", Sample}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
