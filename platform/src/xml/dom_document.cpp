/*
 * Implements the XML document object on top of libxml2 trees: loading, creating nodes, and the
 * settings for parsing and selection. Loading from a stream or a string ends in TakeParsed, which
 * swaps in a new tree and records or clears the parse fault. New nodes are handed to the current
 * tree before they are wrapped, so creation needs a tree at all times, even an empty one. Work
 * that may throw runs inside Guarded.
 */
#include <climits>
#include <vector>

#include <libxml/tree.h>

#include "dom_objects.h"
#include "text_convert.h"
#include "tree_edit.h"
#include "xml_parse.h"

namespace standin::xml {

namespace {

constexpr ULONG kReadChunk = 64 * 1024;

// xmlValidateQName returns 0 for a valid name, and its second argument of 0 refuses surrounding
// blanks. "a:b" passes, "1a" does not.
bool IsValidName(const std::string& name) { return !name.empty() && xmlValidateQName(X(name), 0) == 0; }

HRESULT FlagOut(bool flag, VARIANT_BOOL* out)
{
    if (!out) {
        return E_INVALIDARG;
    }
    *out = flag ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// Every byte from the stream's current position to its end; a failed read gives its error.
HRESULT ReadAll(IStream* stream, std::string* bytes)
{
    // On the heap, to keep 64 KiB off the stack.
    std::vector<char> chunk(kReadChunk);
    for (;;) {
        ULONG got = 0;
        const HRESULT hr = stream->Read(chunk.data(), kReadChunk, &got);
        if (FAILED(hr)) {
            return hr;
        }
        // Appended before the status is examined, since a last short read may return S_FALSE
        // together with bytes. The minimum guards against a stream that reports more than the
        // chunk holds.
        bytes->append(chunk.data(), std::min(got, kReadChunk));
        // Past the largest text the parser takes, the rest is not read (the parse then fails).
        if (hr != S_OK || got == 0 || bytes->size() > static_cast<std::size_t>(INT_MAX)) {
            return S_OK;
        }
    }
}

// Widens the integer types to LONG. Other types, including by-reference ones, are refused and
// leave the number unwritten.
bool IntegerVariant(const VARIANT& value, LONG* number)
{
    switch (value.vt) {
    case VT_I1:
        *number = value.cVal;
        return true;
    case VT_UI1:
        *number = value.bVal;
        return true;
    case VT_I2:
        *number = value.iVal;
        return true;
    case VT_UI2:
        *number = value.uiVal;
        return true;
    // These share the same 32 bits of the union, so an unsigned value above 2147483647 comes out
    // negative.
    case VT_I4:
    case VT_INT:
    case VT_UI4:
    case VT_UINT:
        *number = value.lVal;
        return true;
    default:
        return false;
    }
}

}  // namespace

// Starting from an empty tree lets nodes be created before anything is loaded.
DomDocument::DomDocument(XmlDocumentClass documentClass) : class_(documentClass), tree_(DomTree::Empty()) {}

HRESULT DomDocument::QueryInterface(REFIID riid, void** object)
{
    if (!object) {
        return E_POINTER;
    }
    *object = nullptr;
    // Each accepted interface gets the same pointer, which keeps the COM rule that an object has
    // one identity.
    if (riid == IID_IUnknown || riid == IID_IXMLDOMNode || riid == IID_IXMLDOMDocument ||
        riid == IID_IXMLDOMDocument2) {
        AddRef();
        *object = static_cast<IXMLDOMDocument2*>(this);
        return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT DomDocument::Select(xmlNodePtr context, BSTR query, bool firstOnly, std::vector<xmlNodePtr>* nodes)
{
    return selector_.Select(context, BstrToUtf8(query), firstOnly, nodes);
}

// A null node means that libxml2 could not make it. This throws, so it must be called inside
// Guarded.
void DomDocument::KeepNew(xmlNodePtr node)
{
    if (!node) {
        throw std::bad_alloc();
    }
    tree_->KeepDetached(node);
}

HRESULT DomDocument::get_documentElement(IXMLDOMElement** element)
{
    if (!element) {
        return E_INVALIDARG;
    }
    *element = nullptr;
    return Guarded([&] {
        xmlNodePtr root = xmlDocGetRootElement(tree_->doc());
        // A document without a root is not an error: the result is S_FALSE with the output already
        // null.
        if (!root) {
            return S_FALSE;
        }
        *element = WrapElement(this, tree_, root);
        return S_OK;
    });
}

HRESULT DomDocument::createElement(BSTR tagName, IXMLDOMElement** element)
{
    if (!element) {
        return E_INVALIDARG;
    }
    *element = nullptr;
    return Guarded([&] {
        const std::string name = BstrToUtf8(tagName);
        if (!IsValidName(name)) {
            return E_FAIL;
        }
        // No namespace is attached, so a name such as "a:b" is stored whole, prefix included.
        xmlNodePtr node = xmlNewDocNode(tree_->doc(), nullptr, X(name), nullptr);
        KeepNew(node);
        *element = WrapElement(this, tree_, node);
        return S_OK;
    });
}

HRESULT DomDocument::createAttribute(BSTR name, IXMLDOMAttribute** attribute)
{
    if (!attribute) {
        return E_INVALIDARG;
    }
    *attribute = nullptr;
    return Guarded([&] {
        const std::string qualified = BstrToUtf8(name);
        if (!IsValidName(qualified)) {
            return E_FAIL;
        }
        xmlAttrPtr attr = xmlNewDocProp(tree_->doc(), X(qualified), X(""));
        // The cast works because libxml2 lays out the leading fields of attributes and nodes
        // alike.
        KeepNew(reinterpret_cast<xmlNodePtr>(attr));
        *attribute = WrapAttribute(this, tree_, attr);
        return S_OK;
    });
}

HRESULT DomDocument::createNode(VARIANT type, BSTR name, BSTR namespaceURI, IXMLDOMNode** node)
{
    if (!node) {
        return E_INVALIDARG;
    }
    *node = nullptr;
    LONG kind = 0;
    if (!IntegerVariant(type, &kind)) {
        return E_INVALIDARG;
    }
    return Guarded([&]() -> HRESULT {
        const std::string qualified = BstrToUtf8(name);
        const std::string uri = BstrToUtf8(namespaceURI);
        xmlDocPtr doc = tree_->doc();
        xmlNodePtr made = nullptr;
        switch (kind) {
        case NODE_ELEMENT: {
            if (!IsValidName(qualified)) {
                return E_FAIL;
            }
            // Without a URI there is nothing to bind a prefix to, so the full name is kept as in
            // createElement.
            if (uri.empty()) {
                made = xmlNewDocNode(doc, nullptr, X(qualified), nullptr);
                break;
            }
            // "p:item" splits into prefix "p" and local name "item". A name without a colon has an
            // empty prefix, and its URI becomes the default namespace.
            const std::size_t colon = qualified.find(':');
            const std::string prefix = colon == std::string::npos ? std::string() : qualified.substr(0, colon);
            const std::string local = colon == std::string::npos ? qualified : qualified.substr(colon + 1);
            made = xmlNewDocNode(doc, nullptr, X(local), nullptr);
            if (made) {
                // The element has to exist first, because the namespace is declared on the element
                // itself.
                made->ns = xmlNewNs(made, X(uri), prefix.empty() ? nullptr : X(prefix));
                if (!made->ns) {
                    // The tree has not been given the node yet, so it must be freed here or it
                    // would leak.
                    xmlFreeNode(made);
                    return E_FAIL;
                }
            }
            break;
        }
        case NODE_ATTRIBUTE:
            // Attributes are created without a namespace only.
            if (!uri.empty()) {
                return E_NOTIMPL;
            }
            if (!IsValidName(qualified)) {
                return E_FAIL;
            }
            made = reinterpret_cast<xmlNodePtr>(xmlNewDocProp(doc, X(qualified), X("")));
            break;
        case NODE_TEXT:
            made = xmlNewDocText(doc, X(""));
            break;
        case NODE_CDATA_SECTION:
            made = xmlNewCDataBlock(doc, X(""), 0);
            break;
        case NODE_COMMENT:
            made = xmlNewDocComment(doc, X(""));
            break;
        // Known node types that cannot be created here are told apart from numbers that are no
        // accepted type at all.
        case NODE_PROCESSING_INSTRUCTION:
        case NODE_ENTITY_REFERENCE:
        case NODE_DOCUMENT_FRAGMENT:
            return E_NOTIMPL;
        default:
            return E_INVALIDARG;
        }
        // A single null check for all the branches above.
        KeepNew(made);
        *node = WrapNode(this, tree_, made);
        return S_OK;
    });
}

// Malformed text gives S_FALSE, not a failure code, so callers must compare with S_OK or read
// isSuccessful, which may be null.
HRESULT DomDocument::TakeParsed(std::string_view bytes, bool forceUtf8, VARIANT_BOOL* isSuccessful)
{
    ParseOptions options;
    options.forceUtf8 = forceUtf8;
    // Read at parse time, so changing the setting affects the next load and not the present tree.
    options.preserveWhiteSpace = preserveWhiteSpace_;
    ParseFault fault;
    std::shared_ptr<DomTree> parsed = ParseDocument(bytes, options, &fault);
    // Taken now because parsed is moved from below.
    const bool loaded = parsed != nullptr;
    // A successful load clears the fault left by an earlier one.
    parseFault_ = loaded ? std::nullopt : std::optional<ParseFault>(std::move(fault));
    // A failed parse also discards the previous document.
    tree_ = loaded ? std::move(parsed) : DomTree::Empty();
    if (isSuccessful) {
        *isSuccessful = loaded ? VARIANT_TRUE : VARIANT_FALSE;
    }
    return loaded ? S_OK : S_FALSE;
}

HRESULT DomDocument::load(VARIANT source, VARIANT_BOOL* isSuccessful)
{
    // Set first, so that each early return reports failure.
    if (isSuccessful) {
        *isSuccessful = VARIANT_FALSE;
    }
    // Only a non-null interface pointer is accepted, so a path in a string variant is refused.
    // Both types can be read through punkVal, since IDispatch derives from IUnknown.
    if ((source.vt != VT_UNKNOWN && source.vt != VT_DISPATCH) || !source.punkVal) {
        return E_INVALIDARG;
    }
    IStream* stream = nullptr;
    if (FAILED(source.punkVal->QueryInterface(IID_IStream, reinterpret_cast<void**>(&stream))) || !stream) {
        return E_INVALIDARG;
    }
    const HRESULT hr = Guarded([&] {
        std::string bytes;
        const HRESULT read = ReadAll(stream, &bytes);
        if (FAILED(read)) {
            // An unreadable stream leaves the same state as a failed parse, an empty tree and a
            // fault, but returns the stream's own error.
            tree_ = DomTree::Empty();
            parseFault_ = ParseFault{0, 0, "the stream cannot be read"};
            return read;
        }
        return TakeParsed(bytes, false, isSuccessful);
    });
    // Placed after the guarded work, so that the read error, the failed parse and the success all
    // give back the reference from QueryInterface.
    stream->Release();
    return hr;
}

HRESULT DomDocument::loadXML(BSTR text, VARIANT_BOOL* isSuccessful)
{
    if (isSuccessful) {
        *isSuccessful = VARIANT_FALSE;
    }
    return Guarded([&] {
        const OLECHAR* begin = text;
        UINT length = SysStringLen(text);
        // A byte order mark is dropped before conversion. A null string has length 0, so it is not
        // dereferenced.
        if (length > 0 && begin[0] == u'\uFEFF') {
            ++begin;
            --length;
        }
        // The text is UTF-8 by now, whatever its XML declaration says, so the parser is told to
        // ignore a declared encoding such as UTF-16.
        return TakeParsed(CountedToUtf8(begin, length), true, isSuccessful);
    });
}

HRESULT DomDocument::get_async(VARIANT_BOOL* isAsync) { return FlagOut(async_, isAsync); }

HRESULT DomDocument::put_async(VARIANT_BOOL isAsync)
{
    // Any nonzero value counts as true, so storing 1 reads back as VARIANT_TRUE, which is -1.
    async_ = isAsync != VARIANT_FALSE;
    return S_OK;
}

HRESULT DomDocument::get_validateOnParse(VARIANT_BOOL* validate) { return FlagOut(validateOnParse_, validate); }

HRESULT DomDocument::put_validateOnParse(VARIANT_BOOL validate)
{
    validateOnParse_ = validate != VARIANT_FALSE;
    return S_OK;
}

HRESULT DomDocument::get_resolveExternals(VARIANT_BOOL* resolve) { return FlagOut(resolveExternals_, resolve); }

HRESULT DomDocument::put_resolveExternals(VARIANT_BOOL resolve)
{
    resolveExternals_ = resolve != VARIANT_FALSE;
    return S_OK;
}

HRESULT DomDocument::get_preserveWhiteSpace(VARIANT_BOOL* preserve) { return FlagOut(preserveWhiteSpace_, preserve); }

HRESULT DomDocument::put_preserveWhiteSpace(VARIANT_BOOL preserve)
{
    preserveWhiteSpace_ = preserve != VARIANT_FALSE;
    return S_OK;
}

HRESULT DomDocument::setProperty(BSTR name, VARIANT value)
{
    return Guarded([&] {
        // A null name becomes an empty string, which matches no property. The explicit length
        // keeps embedded zero units, and the comparison is case-sensitive.
        const std::u16string property(name ? name : u"", SysStringLen(name));
        if (property != u"SelectionLanguage" && property != u"SelectionNamespaces") {
            return E_INVALIDARG;
        }
        if (value.vt != VT_BSTR) {
            return E_INVALIDARG;
        }
        const std::u16string text(value.bstrVal ? value.bstrVal : u"", SysStringLen(value.bstrVal));
        if (property == u"SelectionLanguage") {
            if (text != u"XPath" && text != u"XSLPattern") {
                return E_FAIL;
            }
            selectionLanguage_ = text;
            return S_OK;
        }
        // Parsed into a local first, so a malformed list leaves the old bindings and their text in
        // force.
        NamespaceBindings bindings;
        if (!ParseSelectionNamespaces(BstrToUtf8(value.bstrVal), &bindings)) {
            return E_FAIL;
        }
        selector_.SetBindings(std::move(bindings));
        // Kept as given for getProperty, and changed together with the bindings so that the two
        // agree.
        selectionNamespaces_ = text;
        return S_OK;
    });
}

HRESULT DomDocument::getProperty(BSTR name, VARIANT* value)
{
    if (!value) {
        return E_INVALIDARG;
    }
    // Makes the result an empty variant, which is what the caller finds after a later failure.
    VariantInit(value);
    const std::u16string property(name ? name : u"", SysStringLen(name));
    const std::u16string* text = property == u"SelectionLanguage"     ? &selectionLanguage_
                                 : property == u"SelectionNamespaces" ? &selectionNamespaces_
                                                                      : nullptr;
    if (!text) {
        return E_INVALIDARG;
    }
    value->bstrVal = SysAllocStringLen(text->data(), static_cast<UINT>(text->size()));
    if (!value->bstrVal) {
        return E_OUTOFMEMORY;
    }
    // The type is set only once the string exists, so a failed allocation leaves the variant
    // empty. The caller owns the string and frees it by clearing the variant.
    value->vt = VT_BSTR;
    return S_OK;
}

}  // namespace standin::xml
