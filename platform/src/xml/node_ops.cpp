/*
 * Implements the node operations of the IXMLDOM interfaces on top of libxml2 nodes. Calls reach
 * the libxml2 node, its shared tree and the owning document through NodeAccess; reads turn a field
 * into a BSTR or VARIANT or wrap a neighbouring node with WrapNode, while edits are passed on to
 * the tree_edit functions. A node object handed in as an argument is accepted only when SameTree
 * finds that it shares the caller's tree. An absent neighbour or name part is reported as S_FALSE
 * with a null result, which still passes SUCCEEDED, so callers must look at the pointer as well.
 */
#include <charconv>

#include "dom_objects.h"
#include "serialize.h"
#include "text_convert.h"
#include "tree_edit.h"

namespace standin::xml {

namespace {

template <class Out>
HRESULT Hand(Out* made, Out** out)
{
    *out = made;
    return made ? S_OK : S_FALSE;
}

// A null neighbour and a neighbour that WrapNode has no object for end the same way: *out is null
// and the result is S_FALSE.
HRESULT Related(NodeAccess& self, xmlNodePtr related, IXMLDOMNode** out)
{
    if (!out) {
        return E_INVALIDARG;
    }
    *out = nullptr;
    return Guarded([&] { return Hand(related ? WrapNode(self.Owner(), self.Tree(), related) : nullptr, out); });
}

// libxml2 gives attributes a parent, children and prev/next links like other nodes. The navigation
// functions test this first, so that an attribute reports no parent, child or sibling.
bool IsAttribute(xmlNodePtr node) { return node->type == XML_ATTRIBUTE_NODE; }

// The kinds whose nodeValue is a string. For the others GetNodeValue answers VT_NULL and
// PutNodeValue fails.
bool HasOwnValue(xmlNodePtr node)
{
    switch (node->type) {
    case XML_ATTRIBUTE_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        return true;
    default:
        return false;
    }
}

// An empty string still yields an allocated BSTR and S_OK; a null *out with S_FALSE is kept by the
// callers for "there is none".
HRESULT StringOut(const std::string& text, BSTR* out)
{
    if (!out) {
        return E_INVALIDARG;
    }
    *out = nullptr;
    return Guarded([&] {
        *out = NewBstr(text);
        return *out ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT StringVariantOut(const std::string& text, VARIANT* out)
{
    if (!out) {
        return E_INVALIDARG;
    }
    // VariantInit does not release what the VARIANT held before, so the caller must pass one that
    // owns nothing.
    VariantInit(out);
    BSTR value = NewBstr(text);
    if (!value) {
        return E_OUTOFMEMORY;
    }
    // The type is set only once the string exists; after a failed allocation the VARIANT stays
    // VT_EMPTY and can be cleared without touching a stray pointer.
    out->vt = VT_BSTR;
    out->bstrVal = value;
    return S_OK;
}

// The node object behind an interface pointer, when it belongs to the same tree.
NodeAccess* SameTree(NodeAccess& self, IUnknown* other)
{
    // A null pointer, an object of another implementation and a node of another tree all give
    // null. Comparing trees matters because the edit functions relink raw libxml2 pointers, which
    // must not cross from one tree to another.
    NodeAccess* access = other ? AccessOf(other) : nullptr;
    return access && access->Tree() == self.Tree() ? access : nullptr;
}

HRESULT NameParts(NodeAccess& self, bool wantPrefix, BSTR* out)
{
    if (!out) {
        return E_INVALIDARG;
    }
    *out = nullptr;
    xmlNodePtr node = self.Node();
    // The type test must come before ns is read: elements and attributes have that field at the
    // same place in their libxml2 structures, but a document does not.
    if (node->type != XML_ELEMENT_NODE && node->type != XML_ATTRIBUTE_NODE) {
        return S_FALSE;
    }
    if (wantPrefix) {
        if (!node->ns || !node->ns->prefix) {
            return S_FALSE;
        }
        return StringOut(reinterpret_cast<const char*>(node->ns->prefix), out);
    }
    // A name created with a prefix but no namespace keeps it in its text.
    std::string name = reinterpret_cast<const char*>(node->name);
    // With a namespace the stored name is already the local part. Without one, "a:b" is cut after
    // the colon and gives "b".
    if (!node->ns) {
        const std::size_t colon = name.find(':');
        if (colon != std::string::npos) {
            name.erase(0, colon + 1);
        }
    }
    return StringOut(name, out);
}

}  // namespace

// A cross-cast from the COM interface to the internal one; it gives null for an object that does
// not implement NodeAccess.
NodeAccess* AccessOf(IUnknown* object) { return dynamic_cast<NodeAccess*>(object); }

// Accepts strings and integers. Other types, such as VT_BOOL, VT_R8, VT_NULL or a by-reference
// VARIANT, give DISP_E_TYPEMISMATCH and leave *text untouched.
HRESULT VariantText(const VARIANT& value, std::string* text)
{
    // Large enough for the longest 64-bit values: "-9223372036854775808" and
    // "18446744073709551615" take 20 characters each.
    char digits[32];
    auto number = [&](auto n) {
        // to_chars writes no terminating NUL, so the end pointer it returns marks the length.
        const auto end = std::to_chars(digits, digits + sizeof(digits), n).ptr;
        text->assign(digits, end);
        return S_OK;
    };
    switch (value.vt) {
    case VT_BSTR:
        *text = BstrToUtf8(value.bstrVal);
        return S_OK;
    case VT_I1:
        return number(static_cast<int>(value.cVal));
    case VT_UI1:
        return number(static_cast<unsigned>(value.bVal));
    case VT_I2:
        return number(value.iVal);
    case VT_UI2:
        return number(value.uiVal);
    case VT_I4:
    case VT_INT:
        return number(value.lVal);
    case VT_UI4:
    case VT_UINT:
        return number(value.ulVal);
    case VT_I8:
        return number(value.llVal);
    case VT_UI8:
        return number(value.ullVal);
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

// The document is represented by its owner object, with a reference added for the caller. For
// other nodes a new object is made on every call, so two pointers to the same node may differ and
// pointer equality does not tell whether nodes are the same. A type outside the list, such as a
// DTD, gives null.
IXMLDOMNode* WrapNode(DomDocument* owner, const std::shared_ptr<DomTree>& tree, xmlNodePtr node)
{
    switch (node->type) {
    case XML_DOCUMENT_NODE:
        owner->AddRef();
        return owner;
    case XML_ELEMENT_NODE:
        return new ElementNode(owner, tree, node);
    case XML_ATTRIBUTE_NODE:
        return new AttributeNode(owner, tree, node);
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
    case XML_ENTITY_REF_NODE:
        return new PlainNode(owner, tree, node);
    default:
        return nullptr;
    }
}

// Does not check the type: the node must be an element.
IXMLDOMElement* WrapElement(DomDocument* owner, const std::shared_ptr<DomTree>& tree, xmlNodePtr node)
{
    return new ElementNode(owner, tree, node);
}

IXMLDOMAttribute* WrapAttribute(DomDocument* owner, const std::shared_ptr<DomTree>& tree, xmlAttrPtr attr)
{
    return new AttributeNode(owner, tree, reinterpret_cast<xmlNodePtr>(attr));
}

namespace node_ops {

HRESULT GetNodeName(NodeAccess& self, BSTR* name) { return StringOut(QualifiedName(self.Node()), name); }

HRESULT GetNodeValue(NodeAccess& self, VARIANT* value)
{
    if (!value) {
        return E_INVALIDARG;
    }
    // Elements and documents report VT_NULL with S_OK, not an error.
    VariantInit(value);
    if (!HasOwnValue(self.Node())) {
        value->vt = VT_NULL;
        return S_OK;
    }
    return Guarded([&] { return StringVariantOut(NodeText(self.Node()), value); });
}

HRESULT PutNodeValue(NodeAccess& self, const VARIANT& value)
{
    if (!HasOwnValue(self.Node())) {
        return E_FAIL;
    }
    return Guarded([&] {
        std::string text;
        // The value is converted before the node is touched, so an unsupported type leaves the old
        // text in place.
        const HRESULT hr = VariantText(value, &text);
        return FAILED(hr) ? hr : SetNodeText(*self.Tree(), self.Node(), text);
    });
}

HRESULT GetNodeType(NodeAccess& self, DOMNodeType* type)
{
    if (!type) {
        return E_INVALIDARG;
    }
    switch (self.Node()->type) {
    case XML_ELEMENT_NODE:
        *type = NODE_ELEMENT;
        break;
    case XML_ATTRIBUTE_NODE:
        *type = NODE_ATTRIBUTE;
        break;
    case XML_TEXT_NODE:
        *type = NODE_TEXT;
        break;
    case XML_CDATA_SECTION_NODE:
        *type = NODE_CDATA_SECTION;
        break;
    case XML_ENTITY_REF_NODE:
        *type = NODE_ENTITY_REFERENCE;
        break;
    case XML_PI_NODE:
        *type = NODE_PROCESSING_INSTRUCTION;
        break;
    case XML_COMMENT_NODE:
        *type = NODE_COMMENT;
        break;
    case XML_DOCUMENT_NODE:
        *type = NODE_DOCUMENT;
        break;
    case XML_DOCUMENT_FRAG_NODE:
        *type = NODE_DOCUMENT_FRAGMENT;
        break;
    // Kinds without a DOM counterpart here, such as a DTD, are reported as NODE_INVALID, still
    // with S_OK.
    default:
        *type = NODE_INVALID;
        break;
    }
    return S_OK;
}

HRESULT GetParentNode(NodeAccess& self, IXMLDOMNode** parent)
{
    xmlNodePtr node = self.Node();
    return Related(self, IsAttribute(node) ? nullptr : node->parent, parent);
}

HRESULT GetChildNodes(NodeAccess& self, IXMLDOMNodeList** children)
{
    if (!children) {
        return E_INVALIDARG;
    }
    *children = nullptr;
    return Guarded([&] {
        std::vector<xmlNodePtr> nodes;
        if (!IsAttribute(self.Node())) {
            // The children are collected at the time of the call; an attribute gives an empty list
            // rather than its internal text nodes.
            for (xmlNodePtr child = self.Node()->children; child; child = child->next) {
                nodes.push_back(child);
            }
        }
        *children = new DomNodeList(self.Owner(), self.Tree(), std::move(nodes));
        return S_OK;
    });
}

HRESULT GetFirstChild(NodeAccess& self, IXMLDOMNode** child)
{
    xmlNodePtr node = self.Node();
    return Related(self, IsAttribute(node) ? nullptr : node->children, child);
}

HRESULT GetLastChild(NodeAccess& self, IXMLDOMNode** child)
{
    xmlNodePtr node = self.Node();
    return Related(self, IsAttribute(node) ? nullptr : node->last, child);
}

HRESULT GetPreviousSibling(NodeAccess& self, IXMLDOMNode** sibling)
{
    xmlNodePtr node = self.Node();
    // The attributes of an element are chained through prev and next, so without the test they
    // would show up as each other's siblings.
    return Related(self, IsAttribute(node) || node->type == XML_DOCUMENT_NODE ? nullptr : node->prev, sibling);
}

HRESULT GetNextSibling(NodeAccess& self, IXMLDOMNode** sibling)
{
    xmlNodePtr node = self.Node();
    return Related(self, IsAttribute(node) || node->type == XML_DOCUMENT_NODE ? nullptr : node->next, sibling);
}

HRESULT GetAttributes(NodeAccess& self, IXMLDOMNamedNodeMap** attributes)
{
    if (!attributes) {
        return E_INVALIDARG;
    }
    *attributes = nullptr;
    if (self.Node()->type != XML_ELEMENT_NODE) {
        return S_FALSE;
    }
    return Guarded([&] {
        *attributes = new AttributeMap(self.Owner(), self.Tree(), self.Node());
        return S_OK;
    });
}

// Inserts before refChild, or appends when refChild is VT_EMPTY, VT_NULL or holds a null pointer.
// Any other type, for example a VT_I4 index, is E_INVALIDARG. A node that already sits in the tree
// is moved, not copied.
HRESULT InsertBefore(NodeAccess& self, IXMLDOMNode* newChild, const VARIANT& refChild, IXMLDOMNode** outNewChild)
{
    if (outNewChild) {
        *outNewChild = nullptr;
    }
    if (!newChild) {
        return E_INVALIDARG;
    }
    NodeAccess* child = SameTree(self, newChild);
    if (!child) {
        return E_INVALIDARG;
    }
    xmlNodePtr before = nullptr;
    // One read of punkVal serves both types, since the pointers share storage in the union and
    // IDispatch derives from IUnknown.
    if (refChild.vt == VT_UNKNOWN || refChild.vt == VT_DISPATCH) {
        if (refChild.punkVal) {
            NodeAccess* reference = SameTree(self, refChild.punkVal);
            if (!reference) {
                return E_INVALIDARG;
            }
            before = reference->Node();
        }
    } else if (refChild.vt != VT_EMPTY && refChild.vt != VT_NULL) {
        return E_INVALIDARG;
    }
    return Guarded([&] {
        const HRESULT hr = InsertChild(*self.Tree(), self.Node(), child->Node(), before);
        if (SUCCEEDED(hr) && outNewChild) {
            // The caller gets back the same interface pointer it passed in, with a reference of
            // its own.
            newChild->AddRef();
            *outNewChild = newChild;
        }
        return hr;
    });
}

HRESULT RemoveChild(NodeAccess& self, IXMLDOMNode* child, IXMLDOMNode** oldChild)
{
    if (oldChild) {
        *oldChild = nullptr;
    }
    NodeAccess* access = SameTree(self, child);
    // An attribute also has its element as libxml2 parent, so it needs its own test or it could be
    // removed here as if it were a child.
    if (!access || IsAttribute(access->Node()) || access->Node()->parent != self.Node()) {
        return E_INVALIDARG;
    }
    return Guarded([&] {
        // The node is unlinked but not freed; child still refers to it and may be inserted again
        // later.
        DetachNode(*self.Tree(), access->Node());
        if (oldChild) {
            child->AddRef();
            *oldChild = child;
        }
        return S_OK;
    });
}

HRESULT HasChildNodes(NodeAccess& self, VARIANT_BOOL* hasChild)
{
    if (!hasChild) {
        return E_INVALIDARG;
    }
    // The answer is given twice: in *hasChild and as S_OK or S_FALSE.
    const bool has = !IsAttribute(self.Node()) && self.Node()->children != nullptr;
    *hasChild = has ? VARIANT_TRUE : VARIANT_FALSE;
    return has ? S_OK : S_FALSE;
}

HRESULT GetOwnerDocument(NodeAccess& self, IXMLDOMDocument** document)
{
    if (!document) {
        return E_INVALIDARG;
    }
    *document = nullptr;
    if (self.Node()->type == XML_DOCUMENT_NODE) {
        return S_FALSE;
    }
    self.Owner()->AddRef();
    *document = self.Owner();
    return S_OK;
}

// The copy has no parent and belongs to the same tree, so it can be passed straight to
// InsertBefore. Documents cannot be cloned.
HRESULT CloneNode(NodeAccess& self, VARIANT_BOOL deep, IXMLDOMNode** clone)
{
    if (!clone) {
        return E_INVALIDARG;
    }
    *clone = nullptr;
    xmlNodePtr node = self.Node();
    if (node->type == XML_DOCUMENT_NODE) {
        return E_NOTIMPL;
    }
    return Guarded([&] {
        DomTree& tree = *self.Tree();
        xmlNodePtr copy = nullptr;
        if (IsAttribute(node)) {
            // The copy carries its qualified name; its prefix is bound again where it is set.
            auto* attr = reinterpret_cast<xmlAttrPtr>(node);
            copy = reinterpret_cast<xmlNodePtr>(xmlNewDocProp(tree.doc(), X(QualifiedName(node)), X(AttributeValue(attr))));
        } else {
            // For xmlDocCopyNode, 1 copies the whole subtree and 2 copies the element with its
            // attributes and namespace declarations but no children.
            copy = xmlDocCopyNode(node, tree.doc(), deep ? 1 : 2);
        }
        if (!copy) {
            throw std::bad_alloc();
        }
        // Registered with the tree before it is wrapped, so the copy is already on record if
        // creating the object throws. InsertChild and AttachAttribute take it off again.
        tree.KeepDetached(copy);
        *clone = WrapNode(self.Owner(), self.Tree(), copy);
        return S_OK;
    });
}

HRESULT GetText(NodeAccess& self, BSTR* text)
{
    return Guarded([&] { return StringOut(NodeText(self.Node()), text); });
}

// On an element this replaces all children with one text node; a null or empty string leaves it
// with none.
HRESULT PutText(NodeAccess& self, BSTR text)
{
    return Guarded([&] { return SetNodeText(*self.Tree(), self.Node(), BstrToUtf8(text)); });
}

HRESULT GetXml(NodeAccess& self, BSTR* xml)
{
    return Guarded([&] { return StringOut(NodeXml(*self.Tree(), self.Node()), xml); });
}

// Unlike GetNodeValue, this gives the text of an element too, and the result is a VT_BSTR whatever
// the content looks like.
HRESULT GetNodeTypedValue(NodeAccess& self, VARIANT* value)
{
    if (!value) {
        return E_INVALIDARG;
    }
    VariantInit(value);
    return Guarded([&] { return StringVariantOut(NodeText(self.Node()), value); });
}

// Takes elements as well, which PutNodeValue refuses: a VT_I4 of 42 makes "42" the element's only
// content.
HRESULT PutNodeTypedValue(NodeAccess& self, const VARIANT& value)
{
    return Guarded([&] {
        std::string text;
        const HRESULT hr = VariantText(value, &text);
        return FAILED(hr) ? hr : SetNodeText(*self.Tree(), self.Node(), text);
    });
}

HRESULT GetNamespaceUri(NodeAccess& self, BSTR* uri)
{
    if (!uri) {
        return E_INVALIDARG;
    }
    *uri = nullptr;
    xmlNodePtr node = self.Node();
    const bool named = node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE;
    // An empty URI, as left by xmlns="", counts as no namespace.
    if (!named || !node->ns || !node->ns->href || !node->ns->href[0]) {
        return S_FALSE;
    }
    return StringOut(reinterpret_cast<const char*>(node->ns->href), uri);
}

HRESULT GetPrefix(NodeAccess& self, BSTR* prefix) { return NameParts(self, true, prefix); }

HRESULT GetBaseName(NodeAccess& self, BSTR* name) { return NameParts(self, false, name); }

HRESULT SelectNodes(NodeAccess& self, BSTR query, IXMLDOMNodeList** result)
{
    if (!result) {
        return E_INVALIDARG;
    }
    *result = nullptr;
    return Guarded([&] {
        std::vector<xmlNodePtr> nodes;
        // No match is not an error here: the result is S_OK with an empty list, whereas
        // SelectSingleNode answers S_FALSE and null.
        const HRESULT hr = self.Owner()->Select(self.Node(), query, false, &nodes);
        if (FAILED(hr)) {
            return hr;
        }
        *result = new DomNodeList(self.Owner(), self.Tree(), std::move(nodes));
        return S_OK;
    });
}

HRESULT SelectSingleNode(NodeAccess& self, BSTR query, IXMLDOMNode** result)
{
    if (!result) {
        return E_INVALIDARG;
    }
    *result = nullptr;
    return Guarded([&] {
        std::vector<xmlNodePtr> nodes;
        const HRESULT hr = self.Owner()->Select(self.Node(), query, true, &nodes);
        if (FAILED(hr)) {
            return hr;
        }
        return Hand(nodes.empty() ? nullptr : WrapNode(self.Owner(), self.Tree(), nodes.front()), result);
    });
}

}  // namespace node_ops

}  // namespace standin::xml
