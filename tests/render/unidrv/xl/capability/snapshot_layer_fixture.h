// One snapshot object holding either a tree or a document made from the same text, and the
// questions the tests ask of it, answered straight from whichever layer it holds: from the tree
// through the tree's own lookups, from the document through XPath written here. The same cases
// then run against both layers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/document_layer/snapshot_document.h"
#include "capability/cache/xml_stream.h"
#include "common/text/utf8_strings.h"
#include "win/gdl_namespace.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace snapshottest {

enum class Layer { Tree, Document };

inline const char* LayerName(Layer layer) { return layer == Layer::Tree ? "Tree" : "Document"; }

// "<SnapshotRoot>" in the GDL namespace around the given body.
inline std::u16string SnapshotText(const std::u16string& body)
{
    return std::u16string(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SnapshotRoot xmlns=\"") + kGdlNamespaceUri +
           u"\">\n" + body + u"</SnapshotRoot>\n";
}

// A feature construct with empty option constructs.
inline std::u16string FeatureText(const std::u16string& feature, std::initializer_list<const char16_t*> options)
{
    std::u16string text = u"<CONSTRUCT Name=\"*Feature\" Instance=\"" + feature + u"\">\n";
    text += u"<GDL_ATTRIBUTE Name=\"*Name\">" + feature + u"</GDL_ATTRIBUTE>\n";
    for (const char16_t* option : options) {
        text += u"<CONSTRUCT Name=\"*Option\" Instance=\"" + std::u16string(option) +
                u"\"><GDL_ATTRIBUTE Name=\"*Name\">" + option + u"</GDL_ATTRIBUTE></CONSTRUCT>\n";
    }
    return text + u"</CONSTRUCT>\n";
}

// The feature as the layer holds it.
inline bool LayerHasFeature(GdlSnapshotBase& snapshot, const std::u16string& feature)
{
    auto* derived = dynamic_cast<GdlSnapshot*>(&snapshot);
    if (derived != nullptr && derived->tree != nullptr) {
        return !derived->tree->FindFeature(feature).name.empty();
    }
    if (snapshot.document == nullptr) {
        return false;
    }
    ScopedBstr query((u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='" + feature + u"']").c_str());
    IXMLDOMNode* node = nullptr;
    const HRESULT result = snapshot.document->selectSingleNode(query.get(), &node);
    if (node != nullptr) {
        node->Release();
    }
    return result == S_OK;
}

inline bool LayerHasOption(GdlSnapshotBase& snapshot, const std::u16string& feature, const std::u16string& option)
{
    auto* derived = dynamic_cast<GdlSnapshot*>(&snapshot);
    if (derived != nullptr && derived->tree != nullptr) {
        return !derived->tree->FindOption(feature, option).name.empty();
    }
    if (snapshot.document == nullptr) {
        return false;
    }
    ScopedBstr query((u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='" + feature + u"']/gdl:CONSTRUCT[@Instance='" +
                      option + u"']")
                         .c_str());
    IXMLDOMNode* node = nullptr;
    const HRESULT result = snapshot.document->selectSingleNode(query.get(), &node);
    if (node != nullptr) {
        node->Release();
    }
    return result == S_OK;
}

// Existence answered from the layer itself, so that the operations that ask it can be tested on
// their own.
class LayerSnapshot : public GdlSnapshot {
public:
    HRESULT FeatureExists(const char* feature) override
    {
        return feature != nullptr && LayerHasFeature(*this, Utf8ToWideString(feature)) ? S_OK : E_FAIL;
    }
};

// Puts the text into the snapshot as the given layer, as a load would.
inline void HoldText(GdlSnapshot& snapshot, Layer layer, const std::u16string& text)
{
    if (layer == Layer::Tree) {
        std::unique_ptr<GdlTree> parsed = GdlTree::Parse(text);
        ASSERT_NE(parsed, nullptr);
        snapshot.tree = parsed.release();
        snapshot.ownsTree = 1;
        return;
    }
    XMLStream* stream = nullptr;
    ASSERT_EQ(CreateSnapshotStream(&stream), S_OK);
    stream->SetText(text.c_str());
    const HRESULT loaded = LoadSnapshotDocument(snapshot, stream, FALSE);
    stream->Release();
    ASSERT_EQ(loaded, S_OK);
    ASSERT_NE(snapshot.document, nullptr);
}

}  // namespace snapshottest
