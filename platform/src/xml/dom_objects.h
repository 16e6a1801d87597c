// The COM objects of the stand-in XML document: the document itself, one object kind per node
// kind (made afresh for every lookup, each holding the document and its tree), node lists and
// attribute maps.
#pragma once

#include <atomic>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <libxml/tree.h>

#include "dom_tree.h"
#include "standin/xmldom.h"
#include "win/msxml.h"
#include "xml_parse.h"
#include "xpath_select.h"

namespace standin::xml {

class DomDocument;

// What every node object of ours tells about itself (found with AccessOf).
class NodeAccess {
public:
    // Lent without adding a reference, so a caller that keeps it must call AddRef itself.
    virtual DomDocument* Owner() = 0;
    // The tree the node was taken from. For the document it is the present tree, which can differ
    // from that of a node object made earlier; comparing the shared pointers tells them apart.
    virtual const std::shared_ptr<DomTree>& Tree() = 0;
    // May be a document cast to a node, so test type before reading fields such as properties,
    // which a document lacks.
    virtual xmlNodePtr Node() = 0;

protected:
    // Protected and not virtual: nobody can delete an object through this interface, as its
    // lifetime is ruled by the COM reference count.
    ~NodeAccess() = default;
};

// Null for objects that are not nodes of the stand-in document.
NodeAccess* AccessOf(IUnknown* object);

// New node objects with one reference each; null for nodes that have no object (namespace
// nodes). A document node gives its document.
IXMLDOMNode* WrapNode(DomDocument* owner, const std::shared_ptr<DomTree>& tree, xmlNodePtr node);
IXMLDOMElement* WrapElement(DomDocument* owner, const std::shared_ptr<DomTree>& tree, xmlNodePtr node);
IXMLDOMAttribute* WrapAttribute(DomDocument* owner, const std::shared_ptr<DomTree>& tree, xmlAttrPtr attr);

// Runs an interface method body; no exception leaves it.
template <class Body>
HRESULT Guarded(Body body) noexcept
{
    // The result of body passes through unchanged, S_FALSE included. Out parameters should be
    // cleared before the call, because an exception leaves them as they were when it was thrown. A
    // lambda with several returns must give an HRESULT in each, since its return type is deduced.
    try {
        return body();
    } catch (const std::bad_alloc&) {
        // Caught apart from the rest, since the catch-all would turn it into E_FAIL and hide that
        // memory ran out.
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// The text of a VT_BSTR or integer VARIANT; DISP_E_TYPEMISMATCH for other types.
HRESULT VariantText(const VARIANT& value, std::string* text);

// The IXMLDOMNode methods, the same for every node kind.
namespace node_ops {
// Taking NodeAccess instead of a COM interface lets one function serve NodeBase for each interface
// type; node, tree and document are reached through self.
HRESULT GetNodeName(NodeAccess& self, BSTR* name);
HRESULT GetNodeValue(NodeAccess& self, VARIANT* value);
HRESULT PutNodeValue(NodeAccess& self, const VARIANT& value);
HRESULT GetNodeType(NodeAccess& self, DOMNodeType* type);
HRESULT GetParentNode(NodeAccess& self, IXMLDOMNode** parent);
HRESULT GetChildNodes(NodeAccess& self, IXMLDOMNodeList** children);
HRESULT GetFirstChild(NodeAccess& self, IXMLDOMNode** child);
HRESULT GetLastChild(NodeAccess& self, IXMLDOMNode** child);
HRESULT GetPreviousSibling(NodeAccess& self, IXMLDOMNode** sibling);
HRESULT GetNextSibling(NodeAccess& self, IXMLDOMNode** sibling);
HRESULT GetAttributes(NodeAccess& self, IXMLDOMNamedNodeMap** attributes);
HRESULT InsertBefore(NodeAccess& self, IXMLDOMNode* newChild, const VARIANT& refChild, IXMLDOMNode** outNewChild);
HRESULT RemoveChild(NodeAccess& self, IXMLDOMNode* child, IXMLDOMNode** oldChild);
HRESULT HasChildNodes(NodeAccess& self, VARIANT_BOOL* hasChild);
HRESULT GetOwnerDocument(NodeAccess& self, IXMLDOMDocument** document);
HRESULT CloneNode(NodeAccess& self, VARIANT_BOOL deep, IXMLDOMNode** clone);
HRESULT GetText(NodeAccess& self, BSTR* text);
HRESULT PutText(NodeAccess& self, BSTR text);
HRESULT GetXml(NodeAccess& self, BSTR* xml);
HRESULT GetNodeTypedValue(NodeAccess& self, VARIANT* value);
HRESULT PutNodeTypedValue(NodeAccess& self, const VARIANT& value);
HRESULT GetNamespaceUri(NodeAccess& self, BSTR* uri);
HRESULT GetPrefix(NodeAccess& self, BSTR* prefix);
HRESULT GetBaseName(NodeAccess& self, BSTR* name);
HRESULT SelectNodes(NodeAccess& self, BSTR query, IXMLDOMNodeList** result);
HRESULT SelectSingleNode(NodeAccess& self, BSTR query, IXMLDOMNode** result);
}  // namespace node_ops

// The COM part shared by the document and its nodes: one reference count and the IXMLDOMNode
// methods, forwarded to node_ops with this object as the NodeAccess. Interface is the COM type the
// object presents; what it adds to IXMLDOMNode, and QueryInterface, must come from the derived
// class. The object has two base classes, so a NodeAccess pointer must not be passed off as a COM
// pointer; AccessOf leads from the COM side to the other.
template <class Interface>
class NodeBase : public Interface, public NodeAccess {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The new count is kept in a local, since refs_ no longer exists after the delete. The
        // decrement is atomic, so when two threads release the last two references at once, just
        // one of them sees 0.
        const ULONG left = --refs_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    HRESULT STDMETHODCALLTYPE get_nodeName(BSTR* name) override { return node_ops::GetNodeName(*this, name); }
    HRESULT STDMETHODCALLTYPE get_nodeValue(VARIANT* value) override { return node_ops::GetNodeValue(*this, value); }
    // COM passes the VARIANT by value, but a BSTR in it still belongs to the caller, so it is only
    // lent to node_ops.
    HRESULT STDMETHODCALLTYPE put_nodeValue(VARIANT value) override { return node_ops::PutNodeValue(*this, value); }
    HRESULT STDMETHODCALLTYPE get_nodeType(DOMNodeType* type) override { return node_ops::GetNodeType(*this, type); }
    HRESULT STDMETHODCALLTYPE get_parentNode(IXMLDOMNode** parent) override
    {
        return node_ops::GetParentNode(*this, parent);
    }
    HRESULT STDMETHODCALLTYPE get_childNodes(IXMLDOMNodeList** children) override
    {
        return node_ops::GetChildNodes(*this, children);
    }
    HRESULT STDMETHODCALLTYPE get_firstChild(IXMLDOMNode** child) override
    {
        return node_ops::GetFirstChild(*this, child);
    }
    HRESULT STDMETHODCALLTYPE get_lastChild(IXMLDOMNode** child) override { return node_ops::GetLastChild(*this, child); }
    HRESULT STDMETHODCALLTYPE get_previousSibling(IXMLDOMNode** sibling) override
    {
        return node_ops::GetPreviousSibling(*this, sibling);
    }
    HRESULT STDMETHODCALLTYPE get_nextSibling(IXMLDOMNode** sibling) override
    {
        return node_ops::GetNextSibling(*this, sibling);
    }
    HRESULT STDMETHODCALLTYPE get_attributes(IXMLDOMNamedNodeMap** attributes) override
    {
        return node_ops::GetAttributes(*this, attributes);
    }
    HRESULT STDMETHODCALLTYPE insertBefore(IXMLDOMNode* newChild, VARIANT refChild, IXMLDOMNode** outNewChild) override
    {
        return node_ops::InsertBefore(*this, newChild, refChild, outNewChild);
    }
    HRESULT STDMETHODCALLTYPE removeChild(IXMLDOMNode* child, IXMLDOMNode** oldChild) override
    {
        return node_ops::RemoveChild(*this, child, oldChild);
    }
    HRESULT STDMETHODCALLTYPE appendChild(IXMLDOMNode* newChild, IXMLDOMNode** outNewChild) override
    {
        // VT_EMPTY stands for no reference child, so appending and inserting share one path
        // through InsertBefore.
        VARIANT none;
        VariantInit(&none);
        return node_ops::InsertBefore(*this, newChild, none, outNewChild);
    }
    HRESULT STDMETHODCALLTYPE hasChildNodes(VARIANT_BOOL* hasChild) override
    {
        return node_ops::HasChildNodes(*this, hasChild);
    }
    HRESULT STDMETHODCALLTYPE get_ownerDocument(IXMLDOMDocument** document) override
    {
        return node_ops::GetOwnerDocument(*this, document);
    }
    HRESULT STDMETHODCALLTYPE cloneNode(VARIANT_BOOL deep, IXMLDOMNode** clone) override
    {
        return node_ops::CloneNode(*this, deep, clone);
    }
    HRESULT STDMETHODCALLTYPE get_text(BSTR* text) override { return node_ops::GetText(*this, text); }
    HRESULT STDMETHODCALLTYPE put_text(BSTR text) override { return node_ops::PutText(*this, text); }
    HRESULT STDMETHODCALLTYPE get_xml(BSTR* xml) override { return node_ops::GetXml(*this, xml); }
    HRESULT STDMETHODCALLTYPE get_nodeTypedValue(VARIANT* value) override
    {
        return node_ops::GetNodeTypedValue(*this, value);
    }
    HRESULT STDMETHODCALLTYPE put_nodeTypedValue(VARIANT value) override
    {
        return node_ops::PutNodeTypedValue(*this, value);
    }
    HRESULT STDMETHODCALLTYPE get_namespaceURI(BSTR* uri) override { return node_ops::GetNamespaceUri(*this, uri); }
    HRESULT STDMETHODCALLTYPE get_prefix(BSTR* prefix) override { return node_ops::GetPrefix(*this, prefix); }
    HRESULT STDMETHODCALLTYPE get_baseName(BSTR* name) override { return node_ops::GetBaseName(*this, name); }
    HRESULT STDMETHODCALLTYPE selectNodes(BSTR query, IXMLDOMNodeList** result) override
    {
        return node_ops::SelectNodes(*this, query, result);
    }
    HRESULT STDMETHODCALLTYPE selectSingleNode(BSTR query, IXMLDOMNode** result) override
    {
        return node_ops::SelectSingleNode(*this, query, result);
    }

protected:
    NodeBase() = default;
    // Virtual because Release deletes through NodeBase, and a WrappedNode has a document reference
    // to give back.
    virtual ~NodeBase() = default;

private:
    // Starts at 1 for whoever made the object, so a function that returns a new one must not call
    // AddRef on it first. A successful QueryInterface then raises it to 2, and two Release calls
    // are needed.
    std::atomic<ULONG> refs_{1};
};

// A node object for one libxml2 node of a tree; holds a reference on the document.
template <class Interface>
class WrappedNode : public NodeBase<Interface> {
public:
    DomDocument* Owner() override { return owner_; }
    const std::shared_ptr<DomTree>& Tree() override { return tree_; }
    xmlNodePtr Node() override { return node_; }

protected:
    WrappedNode(DomDocument* owner, std::shared_ptr<DomTree> tree, xmlNodePtr node);
    ~WrappedNode() override;

    // A raw pointer that stands for one counted reference, taken in the constructor and dropped in
    // the destructor; it must not be null.
    DomDocument* owner_;
    // Keeps node_ valid even when the document has since moved on to another tree.
    std::shared_ptr<DomTree> tree_;
    xmlNodePtr node_;
};

// The document object, which is also a node. It derives from NodeBase directly and not from
// WrappedNode, because a counted reference on itself would keep it alive forever. It is its own
// Owner, and its Tree and Node follow the content it holds now. Node objects, node lists and
// attribute maps each hold a reference on it, so it lasts until the last of them is released, even
// when the caller has let go of the document.
class DomDocument final : public NodeBase<IXMLDOMDocument2> {
public:
    explicit DomDocument(XmlDocumentClass documentClass);

    XmlDocumentClass documentClass() const { return class_; }
    // XPath from a node of this document (any of its trees), with the selection namespaces.
    HRESULT Select(xmlNodePtr context, BSTR query, bool firstOnly, std::vector<xmlNodePtr>* nodes);

    DomDocument* Owner() override { return this; }
    const std::shared_ptr<DomTree>& Tree() override { return tree_; }
    // xmlDoc and xmlNode begin with the same fields, among them type and children, which is what
    // makes this cast usable.
    xmlNodePtr Node() override { return reinterpret_cast<xmlNodePtr>(tree_->doc()); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;

    HRESULT STDMETHODCALLTYPE get_documentElement(IXMLDOMElement** element) override;
    HRESULT STDMETHODCALLTYPE createElement(BSTR tagName, IXMLDOMElement** element) override;
    HRESULT STDMETHODCALLTYPE createAttribute(BSTR name, IXMLDOMAttribute** attribute) override;
    HRESULT STDMETHODCALLTYPE createNode(VARIANT type, BSTR name, BSTR namespaceURI, IXMLDOMNode** node) override;
    HRESULT STDMETHODCALLTYPE load(VARIANT source, VARIANT_BOOL* isSuccessful) override;
    HRESULT STDMETHODCALLTYPE loadXML(BSTR text, VARIANT_BOOL* isSuccessful) override;
    HRESULT STDMETHODCALLTYPE get_async(VARIANT_BOOL* isAsync) override;
    HRESULT STDMETHODCALLTYPE put_async(VARIANT_BOOL isAsync) override;
    HRESULT STDMETHODCALLTYPE get_validateOnParse(VARIANT_BOOL* validate) override;
    HRESULT STDMETHODCALLTYPE put_validateOnParse(VARIANT_BOOL validate) override;
    HRESULT STDMETHODCALLTYPE get_resolveExternals(VARIANT_BOOL* resolve) override;
    HRESULT STDMETHODCALLTYPE put_resolveExternals(VARIANT_BOOL resolve) override;
    HRESULT STDMETHODCALLTYPE get_preserveWhiteSpace(VARIANT_BOOL* preserve) override;
    HRESULT STDMETHODCALLTYPE put_preserveWhiteSpace(VARIANT_BOOL preserve) override;
    HRESULT STDMETHODCALLTYPE get_parseError(IXMLDOMParseError** error) override;
    HRESULT STDMETHODCALLTYPE setProperty(BSTR name, VARIANT value) override;
    HRESULT STDMETHODCALLTYPE getProperty(BSTR name, VARIANT* value) override;

private:
    // Private, so that outside code cannot delete the document past its reference count; Release
    // still can, through the virtual ~NodeBase.
    ~DomDocument() override = default;
    // Takes the parsed bytes as the new content, or an empty tree when they do not parse.
    HRESULT TakeParsed(std::string_view bytes, bool forceUtf8, VARIANT_BOOL* isSuccessful);
    // A node made for this document stays with it until it is inserted.
    void KeepNew(xmlNodePtr node);

    XmlDocumentClass class_;
    // Shared with the node objects, lists and maps made from it, so the document can take a new
    // tree while they still use the old one.
    std::shared_ptr<DomTree> tree_;
    // Copied into each DomParseError; when empty, that object reports 0 as code, line and column.
    std::optional<ParseFault> parseFault_;  // of the last load, when it failed
    bool async_ = true;
    bool validateOnParse_ = true;
    bool resolveExternals_ = false;
    bool preserveWhiteSpace_ = false;
    std::u16string selectionLanguage_ = u"XPath";
    std::u16string selectionNamespaces_;
    XPathSelector selector_;
};

// Defined down here because the bodies call AddRef and Release on the document, which needs the
// full DomDocument class; further up it is only declared by name.
template <class Interface>
WrappedNode<Interface>::WrappedNode(DomDocument* owner, std::shared_ptr<DomTree> tree, xmlNodePtr node)
    : owner_(owner), tree_(std::move(tree)), node_(node)
{
    owner_->AddRef();
}

template <class Interface>
WrappedNode<Interface>::~WrappedNode()
{
    // Runs before the members are destroyed, so tree_ is still held: even if this drops the last
    // reference on the document, the tree and node_ outlast the call.
    owner_->Release();
}

class ElementNode final : public WrappedNode<IXMLDOMElement> {
public:
    ElementNode(DomDocument* owner, std::shared_ptr<DomTree> tree, xmlNodePtr node)
        : WrappedNode(owner, std::move(tree), node)
    {
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    HRESULT STDMETHODCALLTYPE get_tagName(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE getAttribute(BSTR name, VARIANT* value) override;
    HRESULT STDMETHODCALLTYPE setAttribute(BSTR name, VARIANT value) override;
    HRESULT STDMETHODCALLTYPE removeAttribute(BSTR name) override;
    HRESULT STDMETHODCALLTYPE getAttributeNode(BSTR name, IXMLDOMAttribute** attribute) override;
    HRESULT STDMETHODCALLTYPE setAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** replaced) override;
    HRESULT STDMETHODCALLTYPE removeAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** removed) override;
};

// The object for an attribute. Its node_ really points at an xmlAttr cast to xmlNodePtr; the two
// types agree only in their leading fields, so cast it back before reading anything past doc.
class AttributeNode final : public WrappedNode<IXMLDOMAttribute> {
public:
    AttributeNode(DomDocument* owner, std::shared_ptr<DomTree> tree, xmlNodePtr node)
        : WrappedNode(owner, std::move(tree), node)
    {
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    HRESULT STDMETHODCALLTYPE get_name(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_value(VARIANT* value) override;
    HRESULT STDMETHODCALLTYPE put_value(VARIANT value) override;
};

// Text, CDATA, comments, processing instructions.
class PlainNode final : public WrappedNode<IXMLDOMNode> {
public:
    PlainNode(DomDocument* owner, std::shared_ptr<DomTree> tree, xmlNodePtr node)
        : WrappedNode(owner, std::move(tree), node)
    {
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
};

// A fixed list of nodes (selectNodes results, children at the time of the call).
class DomNodeList final : public IXMLDOMNodeList {
public:
    // Takes over the vector. The pointers in it must belong to tree, whose share is what keeps
    // them valid.
    DomNodeList(DomDocument* owner, std::shared_ptr<DomTree> tree, std::vector<xmlNodePtr> nodes);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE get_item(LONG index, IXMLDOMNode** item) override;
    HRESULT STDMETHODCALLTYPE get_length(LONG* length) override;
    HRESULT STDMETHODCALLTYPE nextNode(IXMLDOMNode** next) override;
    HRESULT STDMETHODCALLTYPE reset() override;

private:
    // Private and not virtual: the class is final, and Release deletes it by its exact type.
    ~DomNodeList();

    std::atomic<ULONG> refs_{1};
    DomDocument* owner_;
    std::shared_ptr<DomTree> tree_;
    // Not updated when the tree changes: a node removed later stays in the list, and a new child
    // does not appear.
    std::vector<xmlNodePtr> nodes_;
    // Index of the node that nextNode gives next. It runs from 0 up to nodes_.size() and stays
    // there until reset; get_item neither uses nor moves it.
    std::size_t cursor_ = 0;
};

// The fault of a document's last load, as it was when asked for.
class DomParseError final : public IXMLDOMParseError {
public:
    // Holds its own copy of the fault, so it needs neither the document nor the tree to stay
    // alive.
    explicit DomParseError(std::optional<ParseFault> fault) : fault_(std::move(fault)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE get_errorCode(LONG* code) override;
    HRESULT STDMETHODCALLTYPE get_reason(BSTR* reason) override;
    HRESULT STDMETHODCALLTYPE get_line(LONG* line) override;
    HRESULT STDMETHODCALLTYPE get_linepos(LONG* position) override;

private:
    ~DomParseError() = default;

    std::atomic<ULONG> refs_{1};
    std::optional<ParseFault> fault_;
};

// The attributes of one element, read as they are at each call.
class AttributeMap final : public IXMLDOMNamedNodeMap {
public:
    // The node must be an element, since its properties field is read without a test of its type,
    // and it must belong to tree.
    AttributeMap(DomDocument* owner, std::shared_ptr<DomTree> tree, xmlNodePtr element);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE getNamedItem(BSTR name, IXMLDOMNode** item) override;
    HRESULT STDMETHODCALLTYPE setNamedItem(IXMLDOMNode* item, IXMLDOMNode** replaced) override;
    HRESULT STDMETHODCALLTYPE removeNamedItem(BSTR name, IXMLDOMNode** removed) override;
    HRESULT STDMETHODCALLTYPE get_item(LONG index, IXMLDOMNode** item) override;
    HRESULT STDMETHODCALLTYPE get_length(LONG* length) override;
    HRESULT STDMETHODCALLTYPE nextNode(IXMLDOMNode** next) override;
    HRESULT STDMETHODCALLTYPE reset() override;

private:
    ~AttributeMap();
    xmlAttrPtr At(LONG index) const;

    std::atomic<ULONG> refs_{1};
    DomDocument* owner_;
    std::shared_ptr<DomTree> tree_;
    // Taking the element out of its parent does not end the map: it stays allocated with tree_,
    // and its attributes can still be read.
    xmlNodePtr element_;
    // A position counted from 0, not a pointer, so it refers to the chain as it is at the next
    // call. With attributes a, b, c and the cursor at 1, taking away a makes c the next answer.
    LONG cursor_ = 0;
};

}  // namespace standin::xml
