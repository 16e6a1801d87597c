// The check that both layers of one snapshot text answer alike: every feature, option, default
// and first option, and every attribute text that is ASCII (the layers turn other text into 8-bit
// text differently) and not empty (the layers answer empty text and composite resource names
// differently).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "win/errors.h"

namespace attributetest {

// Keeps the low byte of each UTF-16 unit, so only ASCII comes through whole: u"A4" gives "A4", but
// U+20AC would become the single byte 0xAC. Use it for names handed to the getters and for failure
// messages, not for comparing text.
inline std::string Narrow(const std::u16string& keyword)
{
    return std::string(keyword.begin(), keyword.end());
}

// Empty text counts as ASCII, so a read that failed and returned no text still goes on to the
// result checks in CompareLayers instead of being skipped.
inline bool IsAscii(const std::string& text)
{
    for (char c : text) {
        // The cast matters where char is signed: there 0xE9 would be negative and pass as not
        // greater than 0x7F.
        if (static_cast<unsigned char>(c) > 0x7F) {
            return false;
        }
    }
    return true;
}

// The text of an attribute access by the two-call protocol; the answer of the first call when it
// hands over no text.
struct Read {
    // The second call's result if there was one, otherwise the first call's.
    HRESULT result;
    // Without the terminating zero; also empty when the call failed or answered with a type other
    // than text.
    std::string text;
};

// The first call offers a null buffer of size 0 and must answer E_OUTOFMEMORY, leaving the needed
// byte count in size; the second call fills a buffer of that size. The getter arrives as a
// callable, so global, feature and option attributes share this one routine.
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
    // The test for zero must come before the subtraction below, where size - 1 would wrap to a
    // huge length.
    if (second != S_OK || type != kGdlAttributeTypeText || size == 0) {
        return {second, std::string()};
    }
    // The size includes the terminating zero: "Big" is reported as 4 bytes and 3 are kept.
    return {S_OK, std::string(reinterpret_cast<const char*>(buffer.data()), size - 1)};
}

// Compares the two objects (the first holds a tree, the second a document) and returns how many
// attribute texts were compared.
inline size_t CompareLayers(GdlSnapshot& treeSnapshot, GdlSnapshot& documentSnapshot)
{
    GdlSnapshot* tree = &treeSnapshot;
    GdlSnapshot* document = &documentSnapshot;
    size_t comparedTexts = 0;
    // The two calls have distinct closure types, hence the auto parameters. They capture the
    // caller's names by reference, which holds because both run before compareText returns.
    auto compareText = [&](const GdlAttribute& attribute, auto treeCall, auto documentCall) {
        if (attribute.GetValueText().empty()) {
            return;
        }
        const Read fromTree = ReadText(treeCall);
        // The tree's text alone decides whether the pair is compared, so the document is not even
        // asked about text that is skipped here.
        if (!IsAscii(fromTree.text)) {
            return;
        }
        const Read fromDocument = ReadText(documentCall);
        EXPECT_EQ(fromTree.result, S_OK);
        EXPECT_EQ(fromDocument.result, S_OK);
        EXPECT_EQ(fromTree.text, fromDocument.text) << Narrow(attribute.name);
        // Reached even when an expectation above failed, since EXPECT does not leave the function.
        // A caller can check the count to be sure that the comparison was not empty.
        ++comparedTexts;
    };

    // The tree supplies the names for all the loops, and the document is asked only about these.
    for (const auto& node : tree->tree->rootAttributes.Nodes()) {
        // Drops the leading "*", which the getters do not take: "*Name" is asked for as "Name".
        // The stored name must not be empty, or substr throws.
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
        // A probe for a name expected to be no option of any feature. Without it, a document that
        // said S_OK to everything would pass the existence checks below.
        EXPECT_EQ(document->OptionExists(feature.c_str(), "Constrained0", 0), E_FAIL);

        char fromTree[260];
        char fromDocument[260];
        EXPECT_EQ(tree->GetDefaultOption(feature.c_str(), fromTree, sizeof(fromTree)),
                  document->GetDefaultOption(feature.c_str(), fromDocument, sizeof(fromDocument)));
        EXPECT_STREQ(fromTree, fromDocument);
        EXPECT_EQ(tree->GetFirstOption(feature.c_str(), fromTree, sizeof(fromTree)),
                  document->GetFirstOption(feature.c_str(), fromDocument, sizeof(fromDocument)));
        EXPECT_STREQ(fromTree, fromDocument);
        // No expected value is known here, so the two answers are only held against each other.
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
            // The qualified call picks the base class's own version, even if GdlSnapshot replaces
            // it, and passes 1 as last argument where the calls above pass 0.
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
    return comparedTexts;
}

}  // namespace attributetest
