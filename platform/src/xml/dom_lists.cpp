/*
 * Answers COM calls for two kinds of node collection over a libxml2 tree. DomNodeList walks a
 * vector fixed when the list was made, while AttributeMap holds just an element and walks its
 * attribute chain anew at each call. Both hold a counted reference on the document and a share of
 * the tree, so their raw node pointers stay valid after the caller drops its other objects.
 * Lookups by name, index or cursor run inside Guarded and end in Item, which makes the node
 * object.
 */
#include "dom_objects.h"
#include "text_convert.h"
#include "tree_edit.h"

namespace standin::xml {

namespace {

// A null node, such as a failed search, becomes S_FALSE with a null result, so callers need no
// test of their own.
HRESULT Item(DomDocument* owner, const std::shared_ptr<DomTree>& tree, xmlNodePtr node, IXMLDOMNode** out)
{
    *out = node ? WrapNode(owner, tree, node) : nullptr;
    return *out ? S_OK : S_FALSE;
}

}  // namespace

DomNodeList::DomNodeList(DomDocument* owner, std::shared_ptr<DomTree> tree, std::vector<xmlNodePtr> nodes)
    : owner_(owner), tree_(std::move(tree)), nodes_(std::move(nodes))
{
    owner_->AddRef();
}

DomNodeList::~DomNodeList() { owner_->Release(); }

ULONG DomNodeList::Release()
{
    // Kept in a local because refs_ is gone once the object has deleted itself.
    const ULONG left = --refs_;
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT DomNodeList::QueryInterface(REFIID riid, void** object)
{
    if (!object) {
        return E_POINTER;
    }
    *object = nullptr;
    if (riid == IID_IUnknown || riid == IID_IXMLDOMNodeList) {
        AddRef();
        *object = static_cast<IXMLDOMNodeList*>(this);
        return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT DomNodeList::get_item(LONG index, IXMLDOMNode** item)
{
    if (!item) {
        return E_INVALIDARG;
    }
    *item = nullptr;
    // With three nodes, 0 to 2 are accepted; 3 and -1 give S_FALSE and null, not an error.
    if (index < 0 || static_cast<std::size_t>(index) >= nodes_.size()) {
        return S_FALSE;
    }
    return Guarded([&] { return Item(owner_, tree_, nodes_[static_cast<std::size_t>(index)], item); });
}

HRESULT DomNodeList::get_length(LONG* length)
{
    if (!length) {
        return E_INVALIDARG;
    }
    *length = static_cast<LONG>(nodes_.size());
    return S_OK;
}

HRESULT DomNodeList::nextNode(IXMLDOMNode** next)
{
    if (!next) {
        return E_INVALIDARG;
    }
    *next = nullptr;
    if (cursor_ >= nodes_.size()) {
        return S_FALSE;
    }
    return Guarded([&] { return Item(owner_, tree_, nodes_[cursor_++], next); });
}

HRESULT DomNodeList::reset()
{
    cursor_ = 0;
    return S_OK;
}

AttributeMap::AttributeMap(DomDocument* owner, std::shared_ptr<DomTree> tree, xmlNodePtr element)
    : owner_(owner), tree_(std::move(tree)), element_(element)
{
    owner_->AddRef();
}

AttributeMap::~AttributeMap() { owner_->Release(); }

ULONG AttributeMap::Release()
{
    const ULONG left = --refs_;
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT AttributeMap::QueryInterface(REFIID riid, void** object)
{
    if (!object) {
        return E_POINTER;
    }
    *object = nullptr;
    if (riid == IID_IUnknown || riid == IID_IXMLDOMNamedNodeMap) {
        AddRef();
        *object = static_cast<IXMLDOMNamedNodeMap*>(this);
        return S_OK;
    }
    return E_NOINTERFACE;
}

// Takes index steps from the head of the chain and stops at its end. With two attributes, index 1
// takes one step to the second, and index 2 ends at null. A negative index takes no step and would
// give the first attribute, so the return tests for it.
xmlAttrPtr AttributeMap::At(LONG index) const
{
    xmlAttrPtr attr = element_->properties;
    for (LONG i = 0; attr && i < index; ++i) {
        attr = attr->next;
    }
    return index < 0 ? nullptr : attr;
}

HRESULT AttributeMap::getNamedItem(BSTR name, IXMLDOMNode** item)
{
    if (!item) {
        return E_INVALIDARG;
    }
    *item = nullptr;
    return Guarded([&] {
        return Item(owner_, tree_, reinterpret_cast<xmlNodePtr>(FindAttribute(element_, BstrToUtf8(name))), item);
    });
}

HRESULT AttributeMap::setNamedItem(IXMLDOMNode* item, IXMLDOMNode** replaced)
{
    if (replaced) {
        *replaced = nullptr;
    }
    NodeAccess* access = item ? AccessOf(item) : nullptr;
    // AccessOf gives null for foreign objects, so that test must come first. The attribute must
    // come from this very tree, because its memory is freed with the tree that holds it.
    if (!access || access->Tree() != tree_ || access->Node()->type != XML_ATTRIBUTE_NODE) {
        return E_INVALIDARG;
    }
    return Guarded([&] {
        xmlAttrPtr old = nullptr;
        const HRESULT hr = AttachAttribute(*tree_, element_, reinterpret_cast<xmlAttrPtr>(access->Node()), &old);
        if (SUCCEEDED(hr) && old && replaced) {
            *replaced = WrapNode(owner_, tree_, reinterpret_cast<xmlNodePtr>(old));
        }
        return hr;
    });
}

HRESULT AttributeMap::removeNamedItem(BSTR name, IXMLDOMNode** removed)
{
    if (removed) {
        *removed = nullptr;
    }
    return Guarded([&] {
        xmlAttrPtr attr = FindAttribute(element_, BstrToUtf8(name));
        if (!attr) {
            return S_FALSE;
        }
        // Detaching leaves the attribute allocated with the tree, so it can still be wrapped
        // afterwards.
        DetachNode(*tree_, reinterpret_cast<xmlNodePtr>(attr));
        if (removed) {
            *removed = WrapNode(owner_, tree_, reinterpret_cast<xmlNodePtr>(attr));
        }
        return S_OK;
    });
}

HRESULT AttributeMap::get_item(LONG index, IXMLDOMNode** item)
{
    if (!item) {
        return E_INVALIDARG;
    }
    *item = nullptr;
    return Guarded([&] { return Item(owner_, tree_, reinterpret_cast<xmlNodePtr>(At(index)), item); });
}

HRESULT AttributeMap::get_length(LONG* length)
{
    if (!length) {
        return E_INVALIDARG;
    }
    LONG count = 0;
    // libxml2 keeps namespace declarations in a separate list, nsDef, so this count leaves them
    // out.
    for (xmlAttrPtr attr = element_->properties; attr; attr = attr->next) {
        ++count;
    }
    *length = count;
    return S_OK;
}

HRESULT AttributeMap::nextNode(IXMLDOMNode** next)
{
    if (!next) {
        return E_INVALIDARG;
    }
    *next = nullptr;
    return Guarded([&] {
        xmlAttrPtr attr = At(cursor_);
        // The cursor stays put at the end, so an attribute appended later is still found by the
        // next call.
        if (attr) {
            ++cursor_;
        }
        return Item(owner_, tree_, reinterpret_cast<xmlNodePtr>(attr), next);
    });
}

HRESULT AttributeMap::reset()
{
    cursor_ = 0;
    return S_OK;
}

}  // namespace standin::xml
