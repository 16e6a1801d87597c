/*
 * Looks up and creates child elements through MSXML, holding each interface in a DomRef or
 * ScopedBstr so that early returns release it. The lookup passes each direct child to a matcher
 * that yields an owned element or null, while creation goes through the parent's owner document
 * and then attaches the result.
 */
#include "settings/document/settings_bstr.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_dom_ref.h"
#include "win/msxml.h"
#include "win/wstring.h"

namespace {

// The node as an element whose name equals `name` without regard to case, else null.
IXMLDOMElement* MatchingElement(IXMLDOMNode* node, const WCHAR* name)
{
    DOMNodeType type = NODE_INVALID;
    if (FAILED(node->get_nodeType(&type)) || type != NODE_ELEMENT) {
        return nullptr;
    }
    ScopedBstr nodeName;
    // A null name compares as an empty string, since _wcsicmp must not be given null.
    if (FAILED(node->get_nodeName(nodeName.receive())) || _wcsicmp(nodeName.get() ? nodeName.get() : u"", name) != 0) {
        return nullptr;
    }
    IXMLDOMElement* element = nullptr;
    // On success QueryInterface adds a reference, which passes to the caller along with the
    // pointer.
    if (FAILED(node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&element)))) {
        return nullptr;
    }
    return element;
}

}  // namespace

IXMLDOMElement* FindChildElement(IXMLDOMElement* parent, const WCHAR* name)
{
    if (parent == nullptr || name == nullptr) {
        return nullptr;
    }
    VARIANT_BOOL hasChildren = VARIANT_FALSE;
    if (FAILED(parent->hasChildNodes(&hasChildren)) || hasChildren == VARIANT_FALSE) {
        return nullptr;
    }
    DomRef<IXMLDOMNodeList> children;
    if (FAILED(parent->get_childNodes(children.receive())) || !children) {
        return nullptr;
    }
    LONG count = 0;
    if (FAILED(children->get_length(&count))) {
        return nullptr;
    }
    // A document may repeat an element; the last one wins.
    DomRef<IXMLDOMElement> found;
    for (LONG index = 0; index < count; ++index) {
        DomRef<IXMLDOMNode> child;
        // get_item can answer S_FALSE with no node, which SUCCEEDED would let through.
        if (children->get_item(index, child.receive()) != S_OK || !child) {
            continue;
        }
        if (IXMLDOMElement* match = MatchingElement(child.get(), name)) {
            // reset releases the earlier match: for "copies" among Copies, Scaling, COPIES, index
            // 2 replaces the element held since index 0.
            found.reset(match);
        }
    }
    return found.release();
}

IXMLDOMElement* AppendChildElement(IXMLDOMElement* parent, const WCHAR* name)
{
    if (parent == nullptr || name == nullptr) {
        return nullptr;
    }
    DomRef<IXMLDOMDocument> document;
    if (FAILED(parent->get_ownerDocument(document.receive())) || !document) {
        return nullptr;
    }
    ScopedBstr tagName = RequireBstr(name);
    DomRef<IXMLDOMElement> created;
    if (FAILED(document->createElement(tagName.get(), created.receive())) || !created) {
        return nullptr;
    }
    // createElement leaves the element outside the tree until this call; if it fails, `created`
    // releases it.
    if (FAILED(parent->appendChild(created.get(), nullptr))) {
        return nullptr;
    }
    return created.release();
}
