/*
 * Keeps a libxml2 document together with the nodes and namespaces taken off it, and frees them all
 * at once.
 */
#include "dom_tree.h"

#include "libxml_support.h"

namespace standin::xml {

DomTree::DomTree(xmlDocPtr doc, bool hadDeclaration) : doc_(doc), hadDeclaration_(hadDeclaration) {}

DomTree::~DomTree()
{
    QuietLibxml quiet;
    // Detached nodes first: freeing them consults their document (its dictionary).
    for (xmlNodePtr node : detached_) {
        xmlFreeNode(node);
    }
    xmlFreeDoc(doc_);
    xmlFreeNsList(retiredNamespaces_);
}

std::shared_ptr<DomTree> DomTree::Empty()
{
    EnsureLibxmlReady();
    xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (!doc) {
        throw std::bad_alloc();
    }
    return std::make_shared<DomTree>(doc, false);
}

void DomTree::KeepDetached(xmlNodePtr node)
{
    if (node) {
        detached_.insert(node);
    }
}

// Needed whenever a kept node is inserted: left in the set, it would be freed by the destructor's
// loop and again with the document.
void DomTree::ForgetDetached(xmlNodePtr node) { detached_.erase(node); }

void DomTree::KeepNamespace(xmlNsPtr ns)
{
    // Reuses next for this list, so ns must already be unlinked from its element.
    ns->next = retiredNamespaces_;
    retiredNamespaces_ = ns;
}

}  // namespace standin::xml
