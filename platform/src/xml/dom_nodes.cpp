/*
 * Implements what element, attribute and plain node objects add to the methods they share: the
 * interfaces they answer, and an element's access to its attributes. Attribute calls find the
 * libxml2 node by its UTF-8 name or through AccessOf, then read or edit the tree itself, so other
 * objects on the same element see the change at once. The work on the tree runs inside Guarded,
 * after the out parameters have been set to null or empty.
 */
#include <libxml/tree.h>

#include "dom_objects.h"
#include "text_convert.h"
#include "tree_edit.h"

namespace standin::xml {

namespace {

// Self must be the COM interface type, not the class: the pointer passes through void*, and the
// caller uses it as an interface pointer with no further conversion.
template <class Self>
HRESULT Answer(Self* self, void** object)
{
    self->AddRef();
    *object = self;
    return S_OK;
}

// The 0 argument allows no blanks around the name, and a result of 0 means valid: "a:b" passes,
// while "", "1a" and "a:b:c" do not.
bool IsValidName(const std::string& name) { return !name.empty() && xmlValidateQName(X(name), 0) == 0; }

}  // namespace

HRESULT ElementNode::QueryInterface(REFIID riid, void** object)
{
    if (!object) {
        return E_POINTER;
    }
    *object = nullptr;
    if (riid == IID_IUnknown || riid == IID_IXMLDOMNode || riid == IID_IXMLDOMElement) {
        return Answer(static_cast<IXMLDOMElement*>(this), object);
    }
    return E_NOINTERFACE;
}

HRESULT ElementNode::get_tagName(BSTR* name) { return get_nodeName(name); }

HRESULT ElementNode::getAttribute(BSTR name, VARIANT* value)
{
    if (!value) {
        return E_INVALIDARG;
    }
    VariantInit(value);
    return Guarded([&] {
        xmlAttrPtr attr = FindAttribute(node_, BstrToUtf8(name));
        if (!attr) {
            value->vt = VT_NULL;
            return S_FALSE;
        }
        // The string comes first and the type second: if making it throws, the VARIANT is still
        // VT_EMPTY from VariantInit.
        value->bstrVal = NewBstr(AttributeValue(attr));
        value->vt = VT_BSTR;
        return S_OK;
    });
}

HRESULT ElementNode::setAttribute(BSTR name, VARIANT value)
{
    return Guarded([&] {
        const std::string qualified = BstrToUtf8(name);
        // Name and value are both checked before the tree is touched, so a refused call leaves the
        // element as it was.
        if (!IsValidName(qualified)) {
            return E_FAIL;
        }
        std::string text;
        const HRESULT hr = VariantText(value, &text);
        if (FAILED(hr)) {
            return hr;
        }
        SetAttribute(node_, qualified, text);
        return S_OK;
    });
}

HRESULT ElementNode::removeAttribute(BSTR name)
{
    return Guarded([&] {
        xmlAttrPtr attr = FindAttribute(node_, BstrToUtf8(name));
        if (!attr) {
            return S_FALSE;
        }
        DetachNode(*tree_, reinterpret_cast<xmlNodePtr>(attr));
        return S_OK;
    });
}

HRESULT ElementNode::getAttributeNode(BSTR name, IXMLDOMAttribute** attribute)
{
    if (!attribute) {
        return E_INVALIDARG;
    }
    *attribute = nullptr;
    return Guarded([&] {
        xmlAttrPtr attr = FindAttribute(node_, BstrToUtf8(name));
        if (!attr) {
            return S_FALSE;
        }
        *attribute = WrapAttribute(owner_, tree_, attr);
        return S_OK;
    });
}

HRESULT ElementNode::setAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** replaced)
{
    if (replaced) {
        *replaced = nullptr;
    }
    NodeAccess* access = attribute ? AccessOf(attribute) : nullptr;
    // An attribute of a different tree is refused even when the document is the same.
    if (!access || access->Tree() != tree_ || access->Node()->type != XML_ATTRIBUTE_NODE) {
        return E_INVALIDARG;
    }
    return Guarded([&] {
        xmlAttrPtr old = nullptr;
        const HRESULT hr = AttachAttribute(*tree_, node_, reinterpret_cast<xmlAttrPtr>(access->Node()), &old);
        if (SUCCEEDED(hr) && old && replaced) {
            *replaced = WrapAttribute(owner_, tree_, old);
        }
        return hr;
    });
}

HRESULT ElementNode::removeAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** removed)
{
    if (removed) {
        *removed = nullptr;
    }
    NodeAccess* access = attribute ? AccessOf(attribute) : nullptr;
    // libxml2 lays out xmlAttr and xmlNode alike up to doc, so parent can be read through the node
    // pointer. It must be this element, or the call would take an attribute off a different one.
    if (!access || access->Tree() != tree_ || access->Node()->type != XML_ATTRIBUTE_NODE ||
        access->Node()->parent != node_) {
        return E_INVALIDARG;
    }
    return Guarded([&] {
        DetachNode(*tree_, access->Node());
        if (removed) {
            // The caller's own object is handed back, so it needs one more reference; a newly made
            // object already starts with one.
            attribute->AddRef();
            *removed = attribute;
        }
        return S_OK;
    });
}

HRESULT AttributeNode::QueryInterface(REFIID riid, void** object)
{
    if (!object) {
        return E_POINTER;
    }
    *object = nullptr;
    if (riid == IID_IUnknown || riid == IID_IXMLDOMNode || riid == IID_IXMLDOMAttribute) {
        return Answer(static_cast<IXMLDOMAttribute*>(this), object);
    }
    return E_NOINTERFACE;
}

HRESULT AttributeNode::get_name(BSTR* name) { return get_nodeName(name); }

HRESULT AttributeNode::get_value(VARIANT* value) { return get_nodeValue(value); }

HRESULT AttributeNode::put_value(VARIANT value) { return put_nodeValue(value); }

HRESULT PlainNode::QueryInterface(REFIID riid, void** object)
{
    if (!object) {
        return E_POINTER;
    }
    *object = nullptr;
    if (riid == IID_IUnknown || riid == IID_IXMLDOMNode) {
        return Answer(static_cast<IXMLDOMNode*>(this), object);
    }
    return E_NOINTERFACE;
}

}  // namespace standin::xml
