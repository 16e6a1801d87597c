#include <algorithm>

#include "settings/devmode/feature_lock_state.h"
#include "settings/document/settings_bstr.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_dom_ref.h"
#include "settings/document/settings_schema.h"
#include "win/msxml.h"
#include "win/strsafe.h"
#include "win/wstring.h"

namespace {

constexpr const WCHAR* kValueAttribute = u"value";
constexpr const WCHAR* kLockedAttribute = u"locked";

// The attribute copy limit as wide characters, terminator included.
constexpr size_t kAttributeCopyChars = kSettingsAttributeCopyBytes / sizeof(WCHAR);

bool IsExactly(const WCHAR* text, const WCHAR* word) { return text != nullptr && wcscmp(text, word) == 0; }

// The same for a caller's buffer, read no further than its length.
bool BufferIsExactly(const WCHAR* buffer, size_t bufferChars, const WCHAR* word)
{
    const size_t length = wcslen(word);
    return wcsnlen(buffer, bufferChars) == length && wcsncmp(buffer, word, length) == 0;
}

// Copies the string value of the element's last attribute whose name equals `name` without regard
// to case; leaves the buffer alone, and answers false, when there is none or its value is not a
// string.
bool CopyLastAttribute(IXMLDOMElement* element, const WCHAR* name, WCHAR* buffer, size_t bufferChars)
{
    DomRef<IXMLDOMNamedNodeMap> attributes;
    if (FAILED(element->get_attributes(attributes.receive())) || !attributes) {
        return false;
    }
    LONG count = 0;
    if (FAILED(attributes->get_length(&count))) {
        return false;
    }
    DomRef<IXMLDOMNode> last;
    for (LONG index = 0; index < count; ++index) {
        DomRef<IXMLDOMNode> attribute;
        if (attributes->get_item(index, attribute.receive()) != S_OK || !attribute) {
            continue;
        }
        ScopedBstr attributeName;
        if (SUCCEEDED(attribute->get_nodeName(attributeName.receive())) && attributeName.get() != nullptr &&
            _wcsicmp(attributeName.get(), name) == 0) {
            last = std::move(attribute);
        }
    }
    if (!last) {
        return false;
    }
    ScopedVariant value;
    if (FAILED(last->get_nodeValue(value.receive())) || value.type() != VT_BSTR) {
        return false;
    }
    // Longer text is cut at the copy limit; the buffer is always terminated.
    StringCchCopyW(buffer, std::min(bufferChars, kAttributeCopyChars), value.string());
    return true;
}

// Whether the document's import would take the text back as it is: every character one that
// XML 1.0 allows (surrogates only in pairs), and no more characters than a handler reads whole.
bool IsExportableValue(const WCHAR* text)
{
    size_t length = 0;
    for (; text[length] != 0; ++length) {
        const WCHAR c = text[length];
        if (length >= kSettingsMaxValueChars) {
            return false;
        }
        if (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) {
            return false;
        }
        if (c == 0xFFFE || c == 0xFFFF || (c >= 0xDC00 && c <= 0xDFFF)) {
            return false;
        }
        if (c >= 0xD800 && c <= 0xDBFF) {
            const WCHAR low = text[length + 1];
            if (low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            ++length;
        }
    }
    return true;
}

void SetAttribute(IXMLDOMElement* element, const WCHAR* name, const WCHAR* text)
{
    ScopedBstr attributeName = RequireBstr(name);
    ScopedVariant value = RequireStringVariant(text != nullptr ? text : u"");
    element->setAttribute(attributeName.get(), value.get());
}

}  // namespace

void SetValueAttribute(IXMLDOMElement* element, const WCHAR* text)
{
    // A text the import would refuse is left out: the element stays without a value, as for a
    // value that has no word.
    if (element != nullptr && (text == nullptr || IsExportableValue(text))) {
        SetAttribute(element, kValueAttribute, text);
    }
}

bool GetValueAttribute(IXMLDOMElement* element, WCHAR* buffer, size_t bufferChars)
{
    return element != nullptr && buffer != nullptr && bufferChars != 0 &&
           CopyLastAttribute(element, kValueAttribute, buffer, bufferChars);
}

void AppendChildWithValue(IXMLDOMElement* parent, const WCHAR* name, const WCHAR* text)
{
    DomRef<IXMLDOMElement> child(AppendChildElement(parent, name));
    SetValueAttribute(child.get(), text);
}

void GetChildValue(IXMLDOMElement* parent, const WCHAR* name, WCHAR* buffer, size_t bufferChars)
{
    DomRef<IXMLDOMElement> child(FindChildElement(parent, name));
    GetValueAttribute(child.get(), buffer, bufferChars);
}

void WriteLockedAttribute(IXMLDOMElement* element, const WCHAR* text)
{
    if (element == nullptr) {
        return;
    }
    if (IsExactly(text, kLockWordUnlocked) || IsExactly(text, kLockWordGlobal) || IsExactly(text, kLockWordLocal)) {
        SetAttribute(element, kLockedAttribute, text);
    }
}

bool ReadLockedAttribute(IXMLDOMElement* element, WCHAR* buffer, size_t bufferChars)
{
    if (buffer == nullptr || bufferChars == 0) {
        return false;
    }
    if (element != nullptr) {
        CopyLastAttribute(element, kLockedAttribute, buffer, bufferChars);
    }
    // Without an element the caller's buffer is judged as it stands.
    return BufferIsExactly(buffer, bufferChars, kLockWordGlobal) ||
           BufferIsExactly(buffer, bufferChars, kLockWordLocal);
}
