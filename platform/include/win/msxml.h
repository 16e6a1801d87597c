// The platform's XML document: IXMLDOMDocument2 with XPath selection, and the node, element,
// attribute, node-list and named-node-map interfaces, created through CoCreateInstance.
//
// Result codes follow the platform's document:
// - getters of a related node (parentNode, firstChild, documentElement, ...) answer S_OK with a
//   node, or S_FALSE with a null pointer when there is none; a null out pointer is E_INVALIDARG;
// - selectSingleNode answers S_OK with the first match in document order, S_FALSE with null when
//   nothing matches, E_FAIL for an expression that does not parse, names an unbound prefix or
//   does not give nodes; selectNodes answers S_OK with every match in document order (possibly
//   none) or E_FAIL in the same cases;
// - load and loadXML answer S_OK with VARIANT_TRUE, or S_FALSE with VARIANT_FALSE when the text is
//   not well-formed XML (the document is then empty); a stream that fails to read gives its error;
// - hasChildNodes answers S_OK with VARIANT_TRUE or S_FALSE with VARIANT_FALSE.
//
// Values (nodeValue, nodeTypedValue, getAttribute) are VT_BSTR strings: the document has no data
// types. Text set through put_text, put_nodeValue, put_nodeTypedValue, setAttribute or put_value
// is stored as text, never parsed as markup. Nodes are reference-counted and keep their document
// alive; a node removed from the tree stays usable for as long as it is referenced.
//
// Loading is safe for outside input: nothing is fetched (no network, no files besides the given
// stream), external entities are never resolved, and a document type declaration makes the load
// fail, as the platform's 6.0 document refuses DTDs by default; resolveExternals and
// validateOnParse are accepted and change nothing. Whitespace-only text nodes are dropped unless
// preserveWhiteSpace is set or xml:space="preserve" is in force.
#pragma once

#include "win/com.h"
#include "win/objidl.h"
#include "win/oleauto.h"
#include "win/types.h"

enum DOMNodeType {
    NODE_INVALID = 0,
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_ENTITY_REFERENCE = 5,
    NODE_ENTITY = 6,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
    NODE_DOCUMENT_TYPE = 10,
    NODE_DOCUMENT_FRAGMENT = 11,
    NODE_NOTATION = 12,
};

// Class ids: the 6.0 document, the 3.0 document and the version-independent document.
// {88D96A05-F192-11D4-A65F-0040963251E5}
inline constexpr CLSID CLSID_DOMDocument60 = {0x88D96A05, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}};
// {F5078F32-C551-11D3-89B9-0000F81FE221}
inline constexpr CLSID CLSID_DOMDocument30 = {0xF5078F32, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};
// {2933BF90-7B36-11D2-B20E-00C04F983E60}
inline constexpr CLSID CLSID_DOMDocument = {0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// {2933BF80-7B36-11D2-B20E-00C04F983E60}
inline constexpr IID IID_IXMLDOMNode = {0x2933BF80, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
// {2933BF81-7B36-11D2-B20E-00C04F983E60}
inline constexpr IID IID_IXMLDOMDocument = {0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
// {2933BF82-7B36-11D2-B20E-00C04F983E60}
inline constexpr IID IID_IXMLDOMNodeList = {0x2933BF82, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
// {2933BF83-7B36-11D2-B20E-00C04F983E60}
inline constexpr IID IID_IXMLDOMNamedNodeMap = {0x2933BF83, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
// {2933BF85-7B36-11D2-B20E-00C04F983E60}
inline constexpr IID IID_IXMLDOMAttribute = {0x2933BF85, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
// {2933BF86-7B36-11D2-B20E-00C04F983E60}
inline constexpr IID IID_IXMLDOMElement = {0x2933BF86, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
// {3EFAA426-272F-11D2-836F-0000F87A7782}
inline constexpr IID IID_IXMLDOMParseError = {0x3EFAA426, 0x272F, 0x11D2, {0x83, 0x6F, 0x00, 0x00, 0xF8, 0x7A, 0x77, 0x82}};
// {2933BF95-7B36-11D2-B20E-00C04F983E60}
inline constexpr IID IID_IXMLDOMDocument2 = {0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

struct IXMLDOMNodeList;
struct IXMLDOMNamedNodeMap;
struct IXMLDOMDocument;
struct IXMLDOMElement;
struct IXMLDOMAttribute;

struct IXMLDOMNode : IUnknown {
    // Qualified name of an element or attribute; "#text", "#cdata-section", "#comment",
    // "#document"; the target of a processing instruction.
    virtual HRESULT STDMETHODCALLTYPE get_nodeName(BSTR* name) = 0;
    // VT_BSTR for attributes, text, CDATA, comments and processing instructions; VT_NULL otherwise.
    virtual HRESULT STDMETHODCALLTYPE get_nodeValue(VARIANT* value) = 0;
    // E_FAIL for elements and documents, which have no value of their own.
    virtual HRESULT STDMETHODCALLTYPE put_nodeValue(VARIANT value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_nodeType(DOMNodeType* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_parentNode(IXMLDOMNode** parent) = 0;
    // The children as they are at the time of the call.
    virtual HRESULT STDMETHODCALLTYPE get_childNodes(IXMLDOMNodeList** children) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_firstChild(IXMLDOMNode** child) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_lastChild(IXMLDOMNode** child) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_previousSibling(IXMLDOMNode** sibling) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_nextSibling(IXMLDOMNode** sibling) = 0;
    // Elements only; S_FALSE with null for other nodes.
    virtual HRESULT STDMETHODCALLTYPE get_attributes(IXMLDOMNamedNodeMap** attributes) = 0;
    // refChild: VT_EMPTY, VT_NULL or a null VT_UNKNOWN appends; else the child to insert before.
    // A node already in the tree moves. Inserting an attribute, a document or an ancestor, a
    // second root element or text at document level: E_FAIL; a node of another document or a
    // refChild that is not a child: E_INVALIDARG.
    virtual HRESULT STDMETHODCALLTYPE insertBefore(IXMLDOMNode* newChild, VARIANT refChild,
                                                   IXMLDOMNode** outNewChild) = 0;
    // E_INVALIDARG when child is not a child of this node.
    virtual HRESULT STDMETHODCALLTYPE removeChild(IXMLDOMNode* child, IXMLDOMNode** oldChild) = 0;
    virtual HRESULT STDMETHODCALLTYPE appendChild(IXMLDOMNode* newChild, IXMLDOMNode** outNewChild) = 0;
    virtual HRESULT STDMETHODCALLTYPE hasChildNodes(VARIANT_BOOL* hasChild) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ownerDocument(IXMLDOMDocument** document) = 0;
    // The copy belongs to the same document and has no parent.
    virtual HRESULT STDMETHODCALLTYPE cloneNode(VARIANT_BOOL deep, IXMLDOMNode** clone) = 0;
    // The text of the node and its descendants; leading and trailing whitespace that comes
    // from plain text (not CDATA) is left out.
    virtual HRESULT STDMETHODCALLTYPE get_text(BSTR* text) = 0;
    // Replaces the children of an element (or the value of another node) with one text node.
    virtual HRESULT STDMETHODCALLTYPE put_text(BSTR text) = 0;
    // The node as XML text. For the document: an XML declaration when the loaded text had one,
    // then each top-level node followed by a carriage return and a line feed.
    virtual HRESULT STDMETHODCALLTYPE get_xml(BSTR* xml) = 0;
    // The text (as get_text for elements and documents, the value for other nodes) as VT_BSTR.
    virtual HRESULT STDMETHODCALLTYPE get_nodeTypedValue(VARIANT* value) = 0;
    // Takes VT_BSTR and integers (written in decimal); other types DISP_E_TYPEMISMATCH.
    virtual HRESULT STDMETHODCALLTYPE put_nodeTypedValue(VARIANT value) = 0;
    // S_FALSE with null when the node is in no namespace.
    virtual HRESULT STDMETHODCALLTYPE get_namespaceURI(BSTR* uri) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_prefix(BSTR* prefix) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_baseName(BSTR* name) = 0;
    // XPath 1.0 from this node, with the prefixes of the document's "SelectionNamespaces".
    virtual HRESULT STDMETHODCALLTYPE selectNodes(BSTR query, IXMLDOMNodeList** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE selectSingleNode(BSTR query, IXMLDOMNode** result) = 0;

protected:
    ~IXMLDOMNode() = default;
};

struct IXMLDOMNodeList : IUnknown {
    // S_FALSE with null for an index outside the list.
    virtual HRESULT STDMETHODCALLTYPE get_item(LONG index, IXMLDOMNode** item) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_length(LONG* length) = 0;
    // The node at the cursor, then the cursor moves on; S_FALSE with null after the last.
    virtual HRESULT STDMETHODCALLTYPE nextNode(IXMLDOMNode** next) = 0;
    virtual HRESULT STDMETHODCALLTYPE reset() = 0;

protected:
    ~IXMLDOMNodeList() = default;
};

// An element's attributes, in their order; names are matched as written (qualified, with case).
struct IXMLDOMNamedNodeMap : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE getNamedItem(BSTR name, IXMLDOMNode** item) = 0;
    // Adds or replaces an attribute; the replaced one comes back in *replaced (S_FALSE with null
    // when none was replaced is not an error: the result is S_OK).
    virtual HRESULT STDMETHODCALLTYPE setNamedItem(IXMLDOMNode* item, IXMLDOMNode** replaced) = 0;
    virtual HRESULT STDMETHODCALLTYPE removeNamedItem(BSTR name, IXMLDOMNode** removed) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_item(LONG index, IXMLDOMNode** item) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_length(LONG* length) = 0;
    virtual HRESULT STDMETHODCALLTYPE nextNode(IXMLDOMNode** next) = 0;
    virtual HRESULT STDMETHODCALLTYPE reset() = 0;

protected:
    ~IXMLDOMNamedNodeMap() = default;
};

struct IXMLDOMAttribute : IXMLDOMNode {
    virtual HRESULT STDMETHODCALLTYPE get_name(BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_value(VARIANT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_value(VARIANT value) = 0;

protected:
    ~IXMLDOMAttribute() = default;
};

struct IXMLDOMElement : IXMLDOMNode {
    virtual HRESULT STDMETHODCALLTYPE get_tagName(BSTR* name) = 0;
    // S_OK with VT_BSTR, or S_FALSE with VT_NULL when the element has no such attribute.
    virtual HRESULT STDMETHODCALLTYPE getAttribute(BSTR name, VARIANT* value) = 0;
    // A prefixed name takes the namespace that the prefix has in scope at the element.
    virtual HRESULT STDMETHODCALLTYPE setAttribute(BSTR name, VARIANT value) = 0;
    // S_FALSE when there was no such attribute.
    virtual HRESULT STDMETHODCALLTYPE removeAttribute(BSTR name) = 0;
    virtual HRESULT STDMETHODCALLTYPE getAttributeNode(BSTR name, IXMLDOMAttribute** attribute) = 0;
    // The attribute must belong to this document and to no element yet (else E_INVALIDARG); one
    // of the same name is replaced and comes back in *replaced (null when there was none).
    virtual HRESULT STDMETHODCALLTYPE setAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** replaced) = 0;
    virtual HRESULT STDMETHODCALLTYPE removeAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** removed) = 0;

protected:
    ~IXMLDOMElement() = default;
};

// Why the last load of a document failed, as it was when the object was asked for: every member
// is 0 (the reason empty) after a load that succeeded.
struct IXMLDOMParseError : IUnknown {
    // E_FAIL for any fault of the text; 0 when the load succeeded.
    virtual HRESULT STDMETHODCALLTYPE get_errorCode(LONG* code) = 0;
    // One line of text saying what is wrong there.
    virtual HRESULT STDMETHODCALLTYPE get_reason(BSTR* reason) = 0;
    // Where the fault was found: the line from 1, the character on that line from 1.
    virtual HRESULT STDMETHODCALLTYPE get_line(LONG* line) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_linepos(LONG* position) = 0;

protected:
    ~IXMLDOMParseError() = default;
};

struct IXMLDOMDocument : IXMLDOMNode {
    virtual HRESULT STDMETHODCALLTYPE get_documentElement(IXMLDOMElement** element) = 0;
    // New nodes belong to the document and have no parent until they are inserted.
    virtual HRESULT STDMETHODCALLTYPE createElement(BSTR tagName, IXMLDOMElement** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE createAttribute(BSTR name, IXMLDOMAttribute** attribute) = 0;
    // type: a DOMNodeType as VT_I4 (or another integer type). Elements may be given a namespace
    // (a "prefix:name" binds the prefix, a plain name makes it the default namespace); text,
    // CDATA, comments and attributes (without namespace) are also made. Other types E_NOTIMPL.
    virtual HRESULT STDMETHODCALLTYPE createNode(VARIANT type, BSTR name, BSTR namespaceURI, IXMLDOMNode** node) = 0;
    // source: VT_UNKNOWN holding an IStream, read from its current position to its end.
    // Anything else is E_INVALIDARG: the document reads no files or addresses of its own.
    virtual HRESULT STDMETHODCALLTYPE load(VARIANT source, VARIANT_BOOL* isSuccessful) = 0;
    virtual HRESULT STDMETHODCALLTYPE loadXML(BSTR text, VARIANT_BOOL* isSuccessful) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_async(VARIANT_BOOL* isAsync) = 0;
    // Loading is always synchronous; the flag is only kept.
    virtual HRESULT STDMETHODCALLTYPE put_async(VARIANT_BOOL isAsync) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_validateOnParse(VARIANT_BOOL* validate) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_validateOnParse(VARIANT_BOOL validate) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_resolveExternals(VARIANT_BOOL* resolve) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_resolveExternals(VARIANT_BOOL resolve) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_preserveWhiteSpace(VARIANT_BOOL* preserve) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_preserveWhiteSpace(VARIANT_BOOL preserve) = 0;
    // The fault of the last load or loadXML. Elements nest at most 256 deep, as the platform's
    // default element depth allows; a deeper document fails to load.
    virtual HRESULT STDMETHODCALLTYPE get_parseError(IXMLDOMParseError** error) = 0;

protected:
    ~IXMLDOMDocument() = default;
};

struct IXMLDOMDocument2 : IXMLDOMDocument {
    // "SelectionLanguage": "XPath" (or "XSLPattern", which is answered with XPath as well).
    // "SelectionNamespaces": declarations such as xmlns:gdl="urn:..." separated by whitespace,
    // either quote; a malformed value is E_FAIL and keeps the previous bindings.
    // Other names: E_INVALIDARG.
    virtual HRESULT STDMETHODCALLTYPE setProperty(BSTR name, VARIANT value) = 0;
    virtual HRESULT STDMETHODCALLTYPE getProperty(BSTR name, VARIANT* value) = 0;

protected:
    ~IXMLDOMDocument2() = default;
};
