/*
 * Builds XPath expressions, runs them through MSXML and reads or changes the nodes found. An
 * expression that becomes invalid stays so through each later append, and the select functions
 * answer it with an empty result before MSXML sees it, so a chain needs no check at each step. The
 * node helpers accept null, which lets the result of SelectNode be passed straight on, as
 * SelectTypedText does. MSXML resolves the "gdl:" prefix only if the document's selection
 * namespaces declare it.
 */
#include "capability/model/model_xpath.h"

#include "capability/document_layer/xpath_literal.h"
#include "win/msxml.h"
#include "win/oleauto.h"

XPath XPath::operator+(std::u16string_view literal) const
{
    XPath result = *this;
    if (result.text_) {
        result.text_->append(literal);
    }
    return result;
}

XPath XPath::operator+(const XPath& other) const
{
    // text() dereferences the optional, so both sides must be checked before it is called.
    if (!valid() || !other.valid()) {
        return XPath();
    }
    return *this + other.text();
}

XPath XPath::With(std::u16string_view pattern, std::u16string_view value) const
{
    if (!valid()) {
        return XPath();
    }
    // A pattern without "%s" is appended as it stands and value is ignored. The pattern itself is
    // not quoted in either case, so outside text belongs in value.
    if (pattern.find(u"%s") == std::u16string_view::npos) {
        return *this + pattern;
    }
    const std::optional<std::u16string> step = XPathWithLiteral(pattern, value);
    if (!step) {
        return XPath();
    }
    return *this + *step;
}

XPath SnapshotFeature(std::u16string_view feature)
{
    return XPath(kSnapshotRoot).With(kInstanceIs, feature);
}

XPath SnapshotOption(std::u16string_view feature, std::u16string_view option)
{
    // For example, "MediaType" and "QndCustom1" give
    // //gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='MediaType']/gdl:CONSTRUCT[@Instance='QndCustom1'].
    return SnapshotFeature(feature).With(kInstanceIs, option);
}

DomRef<IXMLDOMNode> SelectNode(IXMLDOMNode* context, const XPath& path)
{
    DomRef<IXMLDOMNode> node;
    if (context == nullptr || !path.valid()) {
        return node;
    }
    ScopedBstr query(path.text().c_str());
    // MSXML reports no match as S_FALSE, which is a success code, so the test is against S_OK and
    // not FAILED.
    if (context->selectSingleNode(query.get(), node.receive()) != S_OK) {
        node.reset();
    }
    return node;
}

bool NodeExists(IXMLDOMNode* context, const XPath& path) { return static_cast<bool>(SelectNode(context, path)); }

NodeList SelectNodes(IXMLDOMNode* context, const XPath& path)
{
    NodeList list;
    if (context == nullptr || !path.valid()) {
        return list;
    }
    ScopedBstr query(path.text().c_str());
    DomRef<IXMLDOMNodeList> found;
    if (context->selectNodes(query.get(), found.receive()) != S_OK || !found) {
        return list;
    }
    LONG length = 0;
    if (found->get_length(&length) != S_OK) {
        return list;
    }
    for (LONG i = 0; i < length; ++i) {
        DomRef<IXMLDOMNode> item;
        // An item that cannot be fetched is left out and ok still becomes true. An expression
        // without matches also gives ok with no nodes, which tells it apart from a failed query.
        if (found->get_item(i, item.receive()) == S_OK && item) {
            list.nodes.push_back(std::move(item));
        }
    }
    list.ok = true;
    return list;
}

std::optional<std::u16string> ReadAttribute(IXMLDOMNode* node, std::u16string_view name)
{
    if (node == nullptr) {
        return std::nullopt;
    }
    DomRef<IXMLDOMElement> element;
    if (node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(element.receive())) != S_OK || !element) {
        return std::nullopt;
    }
    ScopedBstr attribute(std::u16string(name).c_str());
    ScopedVariant value;
    // A missing attribute does not come back as a string variant and so reads as none, whereas an
    // attribute that is present but empty gives an empty string.
    if (element->getAttribute(attribute.get(), value.receive()) != S_OK || value.type() != VT_BSTR) {
        return std::nullopt;
    }
    const BSTR text = value.string();
    // A null BSTR stands for the empty string. The length comes from the BSTR itself, so the text
    // is not cut at an embedded zero.
    return std::u16string(text != nullptr ? text : u"", text != nullptr ? SysStringLen(text) : 0);
}

std::optional<std::u16string> ReadTypedText(IXMLDOMNode* node)
{
    if (node == nullptr) {
        return std::nullopt;
    }
    ScopedVariant value;
    // A node with a declared non-text data type, such as a number, yields another variant type and
    // reads as none.
    if (node->get_nodeTypedValue(value.receive()) != S_OK || value.type() != VT_BSTR) {
        return std::nullopt;
    }
    const BSTR text = value.string();
    return std::u16string(text != nullptr ? text : u"", text != nullptr ? SysStringLen(text) : 0);
}

std::optional<std::u16string> SelectTypedText(IXMLDOMNode* context, const XPath& path)
{
    return ReadTypedText(SelectNode(context, path).get());
}

HRESULT WriteTypedText(IXMLDOMNode* node, std::u16string_view text)
{
    if (node == nullptr) {
        return E_FAIL;
    }
    ScopedVariant value = ScopedVariant::FromString(std::u16string(text).c_str());
    return node->put_nodeTypedValue(value.get());
}

bool HasChildNodes(IXMLDOMNode* node)
{
    VARIANT_BOOL has = VARIANT_FALSE;
    // MSXML answers S_FALSE for a node without children, so both the code and the flag must agree.
    return node != nullptr && node->hasChildNodes(&has) == S_OK && has == VARIANT_TRUE;
}

void RemoveNode(IXMLDOMNode* node)
{
    if (node == nullptr) {
        return;
    }
    DomRef<IXMLDOMNode> parent;
    if (node->get_parentNode(parent.receive()) != S_OK || !parent) {
        return;
    }
    DomRef<IXMLDOMNode> removed;
    // The caller's reference keeps the node alive after removal; it is merely detached from the
    // tree.
    parent->removeChild(node, removed.receive());
}

// Runs up to three queries, the last only when an Except child exists. With an Except that names
// only other models, hasExcept is true and the other two flags are false, so Listed() and
// NotExcepted() both hold.
ModelListing ReadModelListing(IXMLDOMNode* database, const XPath& elements, std::u16string_view model)
{
    ModelListing listing;
    listing.inList = NodeExists(database, (elements + u"/Printer").With(kNameIs, model));
    listing.hasExcept = NodeExists(database, elements + u"/Except");
    listing.excepted = listing.hasExcept && NodeExists(database, (elements + u"/Except/Printer").With(kNameIs, model));
    return listing;
}

ModelListing ReadModelListing(IXMLDOMNode* element, std::u16string_view model)
{
    // The path "." keeps the queries relative, as in "./Printer", so only the children of this
    // element count and not those of other entries with the same name.
    return ReadModelListing(element, XPath(u"."), model);
}
