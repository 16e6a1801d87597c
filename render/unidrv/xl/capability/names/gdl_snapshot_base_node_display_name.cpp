// Display names of document features and options: GetNodeDisplayName reads "*Name" or the
// resource string of "*rcNameID"; GetNodeUniresName reads "*UniresValue" or the universal
// resource DLL's string "*UniresID".
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot_base.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "capability/names/snapshot_resource_dll.h"
#include "capability/names/snapshot_resource_locks.h"
#include "win/msxml.h"
#include "win/resources.h"
#include "win/strsafe.h"
#include "win/wstring.h"

namespace {

// Names are looked up in the XML node of a feature or option, a literal attribute first and a
// string-table identifier second. GetNodeDisplayName hands its identifier to LoadResourceString,
// which picks the DLL by feature and key; GetNodeUniresName loads from uniresDll, a module handle
// kept in the snapshot and filled on first use under the resource lock. Both need a non-null node
// and buffer.
constexpr LONG kLargestStringId = 0xFFFF;
constexpr LONG kLongMin = -2147483647 - 1;
constexpr LONG kLongMax = 2147483647;

// An attribute step relative to a node: without its leading slash.
std::u16string RelativeAttribute(const char16_t* name)
{
    return u"gdl:GDL_ATTRIBUTE[@Name='" + std::u16string(name) + u"']";
}

// Absent and non-text children both read as an empty string, so the caller needs no separate check
// for a missing part.
std::u16string ChildText(IXMLDOMNode* node, const char16_t* child)
{
    const DocumentText value = SelectDocumentText(node, child);
    return value.result == S_OK && value.isText ? value.text : std::u16string();
}

}  // namespace

HRESULT GdlSnapshotBase::GetNodeDisplayName(IXMLDOMNode* node, WCHAR* buffer, DWORD bufferChars)
{
    if (node == nullptr || buffer == nullptr) {
        return E_FAIL;
    }
    const DocumentText name = SelectDocumentText(node, RelativeAttribute(u"*Name"));
    // A "*Name" that is present ends the search. If its value is not text the result is still S_OK
    // and the buffer keeps what it held, so callers should initialise it.
    if (name.result == S_OK) {
        if (name.isText) {
            StringCchCopyNW(buffer, bufferChars, name.text.c_str(), name.text.size());
        }
        return S_OK;
    }
    IXMLDOMNode* composite = nullptr;
    if (SelectDocumentNode(node, RelativeAttribute(u"*rcNameID"), &composite) != S_OK) {
        return E_FAIL;
    }
    const std::u16string feature = ChildText(composite, u"gdl:feature");
    const std::u16string option = ChildText(composite, u"gdl:option");
    const std::u16string resourceId = ChildText(composite, u"gdl:resourceID");
    // The three parts are already copied into strings, so the node can be released before the
    // string is loaded. A missing resourceID converts to 0, which LoadResourceString does not look
    // up.
    composite->Release();
    return LoadResourceString(buffer, bufferChars, feature.c_str(), option.c_str(), _wtol(resourceId.c_str()));
}

// The buffer must hold kDisplayNameChars characters, since no size is passed in.
HRESULT GdlSnapshotBase::GetNodeUniresName(IXMLDOMNode* node, WCHAR* buffer)
{
    if (node == nullptr || buffer == nullptr) {
        return E_FAIL;
    }
    const DocumentText literal = SelectDocumentText(node, RelativeAttribute(u"*UniresValue"));
    if (literal.result == S_OK) {
        // Cut to leave room for the terminator.
        if (literal.isText) {
            StringCchCopyNW(buffer, kDisplayNameChars, literal.text.c_str(), literal.text.size());
        }
        return S_OK;
    }
    const DocumentText identifier = SelectDocumentText(node, RelativeAttribute(u"*UniresID"));
    if (identifier.result != S_OK) {
        return E_FAIL;
    }
    LONG id = identifier.isText ? _wtol(identifier.text.c_str()) : 0;
    // _wtol returns these limits when the number overflows a LONG; such text is treated as
    // identifier 0, like a value that is not text.
    if (id == kLongMin || id == kLongMax) {
        id = 0;
    }
    // Held to the end of the method, so two threads cannot both find uniresDll null and load it
    // twice, and the string is read under the same lock.
    ResourceLockGuard guard(SnapshotBaseResourceLock());
    if (uniresDll == nullptr) {
        uniresDll = LoadUniresDllOfDriver(printer);
    }
    if (uniresDll == nullptr) {
        return E_FAIL;
    }
    // Cleared first, so a failed lookup leaves an empty string and not the caller's old text.
    buffer[0] = 0;
    // Only a string that was there names the node: without one, the other attributes may.
    if (id < 0 || id > kLargestStringId ||
        LoadStringW(uniresDll, static_cast<UINT>(id), buffer, static_cast<int>(kDisplayNameChars)) <= 0) {
        return E_FAIL;
    }
    return S_OK;
}
