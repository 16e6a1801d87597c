// New elements and attributes in the snapshot's document.
#include "capability/model/printer_database.h"
#include "win/errors.h"
#include "win/gdl_namespace.h"
#include "win/msxml.h"
#include "win/oleauto.h"

// Makes a GDL element that belongs to the document but has no parent yet; AppendGdlElement
// attaches it. S_OK promises a non-null node, so callers may use it without a further check. The
// early E_FAIL leaves node as it was, a failed creation empties it.
HRESULT PrinterDatabase::CreateGdlElement(std::u16string_view name, DomRef<IXMLDOMNode>* node)
{
    IXMLDOMDocument2* document = Document();
    if (name.empty() || document == nullptr || node == nullptr) {
        return E_FAIL;
    }
    ScopedVariant type = ScopedVariant::FromInt(NODE_ELEMENT);
    ScopedBstr elementName(std::u16string(name).c_str());
    ScopedBstr namespaceUri(kGdlNamespaceUri);
    // createNode is used because it takes a namespace URI. An element without the GDL namespace
    // would not be found by the "gdl:" steps of the snapshot queries.
    const HRESULT result = document->createNode(type.get(), elementName.get(), namespaceUri.get(), node->receive());
    if (result != S_OK || !*node) {
        // A success code other than S_OK, such as S_FALSE, or an empty node becomes E_FAIL, so a
        // caller comparing with S_OK never takes it for a created element.
        node->reset();
        return FAILED(result) ? result : E_FAIL;
    }
    return S_OK;
}

HRESULT PrinterDatabase::AppendGdlElement(IXMLDOMNode* parent, std::u16string_view name, DomRef<IXMLDOMNode>* node)
{
    if (parent == nullptr) {
        return E_FAIL;
    }
    DomRef<IXMLDOMNode> created;
    HRESULT result = CreateGdlElement(name, &created);
    if (result != S_OK) {
        return result;
    }
    // MSXML hands back a second reference to the node just added. It is only held to be released,
    // since created still refers to the same node.
    DomRef<IXMLDOMNode> appended;
    result = parent->appendChild(created.get(), appended.receive());
    if (result != S_OK) {
        return FAILED(result) ? result : E_FAIL;
    }
    // The caller's reference is set only after the append has worked, so on failure it keeps its
    // old value. Passing null is allowed when the new element is not needed.
    if (node != nullptr) {
        *node = std::move(created);
    }
    return S_OK;
}

HRESULT PrinterDatabase::SetElementAttribute(IXMLDOMNode* element, std::u16string_view name, std::u16string_view text)
{
    IXMLDOMDocument2* document = Document();
    if (element == nullptr || document == nullptr) {
        return E_FAIL;
    }
    DomRef<IXMLDOMElement> target;
    // Attributes can be set only through the element interface, so text, comment and other nodes
    // end here with E_FAIL.
    if (element->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(target.receive())) != S_OK) {
        return E_FAIL;
    }
    ScopedBstr attributeName(std::u16string(name).c_str());
    DomRef<IXMLDOMAttribute> attribute;
    HRESULT result = document->createAttribute(attributeName.get(), attribute.receive());
    if (result != S_OK || !attribute) {
        return FAILED(result) ? result : E_FAIL;
    }
    ScopedVariant value = ScopedVariant::FromString(std::u16string(text).c_str());
    result = attribute->put_value(value.get());
    if (FAILED(result)) {
        return result;
    }
    DomRef<IXMLDOMAttribute> replaced;
    // An attribute of the same name is replaced, not duplicated; the old one comes back in
    // replaced and is released on return.
    return target->setAttributeNode(attribute.get(), replaced.receive());
}

// Appends deep copies of source's children after those target already has. A child that cannot be
// read, cloned or appended is skipped and the result is still S_OK, so success does not promise a
// complete copy.
HRESULT PrinterDatabase::CopyChildNodes(IXMLDOMNode* target, IXMLDOMNode* source)
{
    if (target == nullptr || source == nullptr) {
        return E_FAIL;
    }
    DomRef<IXMLDOMNodeList> children;
    if (source->get_childNodes(children.receive()) != S_OK || !children) {
        return E_FAIL;
    }
    LONG length = 0;
    // The count is taken once before the loop and stays 0 if the call fails, which copies nothing.
    // Being fixed, it also keeps the loop from chasing its own appended clones when target and
    // source are the same node.
    children->get_length(&length);
    for (LONG i = 0; i < length; ++i) {
        DomRef<IXMLDOMNode> child;
        DomRef<IXMLDOMNode> clone;
        DomRef<IXMLDOMNode> appended;
        if (children->get_item(i, child.receive()) == S_OK && child &&
            child->cloneNode(VARIANT_TRUE, clone.receive()) == S_OK && clone) {
            target->appendChild(clone.get(), appended.receive());
        }
    }
    return S_OK;
}

// Adds a GDL_ATTRIBUTE element with its name, type and text value. The result reports creating the
// element and writing its text. The element is attached first, so it stays under parent even when
// the text write fails.
HRESULT PrinterDatabase::AppendTypedAttribute(IXMLDOMNode* parent, std::u16string_view name, std::u16string_view type,
                                              std::u16string_view value)
{
    DomRef<IXMLDOMNode> attribute;
    HRESULT result = AppendGdlElement(parent, u"GDL_ATTRIBUTE", &attribute);
    if (result != S_OK) {
        return result;
    }
    SetElementAttribute(attribute.get(), u"Name", name);
    SetElementAttribute(attribute.get(), u"xsi:type", type);
    return WriteTypedText(attribute.get(), value);
}
