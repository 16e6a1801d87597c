#include <algorithm>
#include <string>

#include "settings/document/printer_lock_settings.h"
#include "settings/document/settings_bstr.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_dom_ref.h"
#include "settings/document/settings_schema.h"
#include "win/msxml.h"
#include "win/strsafe.h"
#include "win/wstring.h"

namespace {

constexpr const WCHAR* kUnlocked = u"unlocked";

// Copies the `locked` word of the element that the query reaches, if any, over "unlocked".
void ReadLockedWordAt(IXMLDOMElement* documentElement, const std::u16string& query, WCHAR* buffer,
                      size_t bufferChars)
{
    ScopedBstr text = RequireBstr(query.c_str());
    DomRef<IXMLDOMNode> node;
    if (documentElement->selectSingleNode(text.get(), node.receive()) != S_OK || !node) {
        return;
    }
    DomRef<IXMLDOMElement> element;
    if (FAILED(node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(element.receive())))) {
        return;
    }
    ReadLockedAttribute(element.get(), buffer, bufferChars);
}

}  // namespace

LONG GetLockDocumentState(IXMLDOMElement* documentElement, const WCHAR* lockPath, const WCHAR* elementName,
                          WCHAR* buffer, size_t bufferChars)
{
    if (buffer == nullptr || bufferChars == 0) {
        return 1;
    }
    StringCchCopyW(buffer, std::min(bufferChars, kSettingsTextCapacity), kUnlocked);
    if (documentElement == nullptr || elementName == nullptr || lockPath == nullptr) {
        return 1;
    }
    // A query cut short could reach another element, so one that does not fit is not asked.
    const size_t length = wcslen(lockPath) + wcslen(elementName);
    if (length >= kLockQueryMaxChars) {
        return 1;
    }
    try {
        ReadLockedWordAt(documentElement, std::u16string(lockPath) + elementName, buffer, bufferChars);
    } catch (...) {
        // Out of memory: the setting reads as unlocked, which the buffer already says.
        StringCchCopyW(buffer, std::min(bufferChars, kSettingsTextCapacity), kUnlocked);
    }
    return 1;
}
