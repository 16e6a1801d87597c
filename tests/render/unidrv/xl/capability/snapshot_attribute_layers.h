// Snapshot objects over the same text in each of their two layers: one that answers from its own
// parsed tree, and one without a tree that answers through XPath over a loaded document.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "win/com.h"
#include "win/gdl_namespace.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace attributetest {

enum class Layer { Tree, Document };

inline const char* LayerName(Layer layer) { return layer == Layer::Tree ? "Tree" : "Document"; }

inline HRESULT SetDocumentProperty(IXMLDOMDocument2* document, const WCHAR* name, const std::u16string& value)
{
    ScopedBstr property(name);
    ScopedVariant text = ScopedVariant::FromString(value.c_str());
    return document->setProperty(property.get(), text.get());
}

// Parses the text into a tree that the snapshot then owns; false when it does not parse.
inline bool AttachParsedTree(GdlSnapshot& snapshot, const std::u16string& text)
{
    std::unique_ptr<GdlTree> tree = GdlTree::Parse(text);
    if (tree == nullptr) {
        return false;
    }
    snapshot.tree = tree.release();
    snapshot.ownsTree = 1;
    return true;
}

// Null when the text cannot be parsed or loaded.
inline std::unique_ptr<GdlSnapshot> MakeSnapshot(Layer layer, const std::u16string& text)
{
    auto snapshot = std::make_unique<GdlSnapshot>();
    if (layer == Layer::Tree) {
        return AttachParsedTree(*snapshot, text) ? std::move(snapshot) : nullptr;
    }
    // The object's destructor balances the initialisation it is told about.
    const HRESULT initialized = CoInitialize(nullptr);
    if (initialized == S_OK || initialized == S_FALSE) {
        snapshot->comInitialized = 1;
    }
    if (CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument2,
                         reinterpret_cast<void**>(&snapshot->document)) != S_OK) {
        return nullptr;
    }
    ScopedBstr source(text.c_str());
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (snapshot->document->loadXML(source.get(), &loaded) != S_OK ||
        SetDocumentProperty(snapshot->document, u"SelectionLanguage", u"XPath") != S_OK ||
        SetDocumentProperty(snapshot->document, u"SelectionNamespaces",
                            std::u16string(u"xmlns:gdl='") + kGdlNamespaceUri + u"'") != S_OK) {
        return nullptr;
    }
    return snapshot;
}

}  // namespace attributetest
