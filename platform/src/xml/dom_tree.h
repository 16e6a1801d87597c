// One parsed (or built) document: the libxml2 tree and every node that was taken out of it or
// made for it and not inserted. Nodes are freed only with the whole tree, so that a node object
// that still points at a removed node stays valid.
#pragma once

#include <memory>
#include <unordered_set>

#include <libxml/tree.h>

namespace standin::xml {

class DomTree {
public:
    // Takes ownership of doc.
    DomTree(xmlDocPtr doc, bool hadDeclaration);
    ~DomTree();
    DomTree(const DomTree&) = delete;
    DomTree& operator=(const DomTree&) = delete;

    static std::shared_ptr<DomTree> Empty();

    xmlDocPtr doc() const { return doc_; }
    // Whether the loaded text began with an XML declaration (kept for the xml text).
    bool hadDeclaration() const { return hadDeclaration_; }

    // A node without a parent that belongs to this tree: kept until the tree is freed.
    void KeepDetached(xmlNodePtr node);
    // The node has been given a parent again.
    void ForgetDetached(xmlNodePtr node);
    // A namespace declaration taken off its element: nodes may still point at it.
    void KeepNamespace(xmlNsPtr ns);

private:
    xmlDocPtr doc_;
    bool hadDeclaration_;
    std::unordered_set<xmlNodePtr> detached_;
    xmlNsPtr retiredNamespaces_ = nullptr;
};

}  // namespace standin::xml
