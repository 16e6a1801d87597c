// The four recent lists of the account-tracking elements: exported from the user's registry,
// imported entry by entry into the same lists.
#include <string>
#include <vector>

#include "settings/document/settings_branch_handlers.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_lock_rules.h"
#include "settings/document/settings_pending_writes.h"
#include "settings/raised_error.h"
#include "settings/registry/printer_keys.h"
#include "settings/registry/recent_lists.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/registry.h"
#include "win/wstring.h"

namespace {

// How one list appears in the document.
struct RecentListElement {
    const RecentListSpec* list;
    const WCHAR* childName;
    // The grandchild that holds the entry, the child holding the registry value name; null when
    // the child holds the entry itself.
    const WCHAR* entryName;
    bool (*add)(HANDLE printer, LPCWSTR text, DWORD position);
    // Lists of account and department numbers follow their lock; the others are always imported.
    bool followsLock;
};

constexpr RecentListElement kAccountIdList = {&kRecentAccountIds, u"Account", u"accountListId", AddRecentAccountId,
                                              false};
constexpr RecentListElement kUserNameList = {&kRecentUserNames, u"UserName", u"UserNameId", AddRecentUserName, false};
constexpr RecentListElement kAccountNumberList = {&kRecentAccountNumbers, u"AccountNumber", nullptr,
                                                  AddRecentAccountNumber, true};
constexpr RecentListElement kDepartmentNumberList = {&kRecentDepartmentNumbers, u"DepartmentNumber", nullptr,
                                                     AddRecentDepartmentNumber, true};

// The Account child's value name is read cut to this many characters.
constexpr size_t kAccountValueNameChars = 64;

struct StoredEntry {
    std::u16string valueName;
    std::u16string text;
};

// Entries 1..5 of the list, read until the first error; a value of size 0 is passed over.
std::vector<StoredEntry> ReadStoredEntries(const RecentListSpec& list, HANDLE printer)
{
    std::vector<StoredEntry> entries;
    HKEY key = nullptr;
    try {
        key = OpenVendorPrintersKey(nullptr, KEY_READ, printer);
    } catch (const RaisedError&) {
        return entries;
    }
    if (key == nullptr) {
        return entries;
    }
    for (DWORD position = 1; position <= kRecentListLength; ++position) {
        const std::u16string name = list.entryBase + std::u16string(1, static_cast<WCHAR>(u'0' + position));
        DWORD type = 0;
        DWORD size = 0;
        LSTATUS status = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size);
        if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) {
            break;
        }
        if (size == 0) {
            continue;
        }
        std::vector<WCHAR> data(size / sizeof(WCHAR) + 1, u'\0');
        status = RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size);
        if (status != ERROR_SUCCESS) {
            break;
        }
        entries.push_back({name, std::u16string(data.data(), wcsnlen(data.data(), data.size()))});
    }
    RegCloseKey(key);
    return entries;
}

void ExportList(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName, LONG lockId,
                const RecentListElement& shape)
{
    // The list is rebuilt from the registry, never merged with what the document held.
    if (DomRef<IXMLDOMElement> old{FindChildElement(parent, elementName)}) {
        parent->removeChild(old.get(), nullptr);
    }
    DomRef<IXMLDOMElement> listElement;
    for (const StoredEntry& entry : ReadStoredEntries(*shape.list, context->printer)) {
        if (!listElement) {
            listElement.reset(AppendChildElement(parent, elementName));
        }
        DomRef<IXMLDOMElement> child(AppendChildElement(listElement.get(), shape.childName));
        // An entry longer than the list holds would fail the import of this very document: its
        // element stays without the text.
        const bool fits = entry.text.size() < shape.list->capacity;
        if (shape.entryName != nullptr) {
            SetValueAttribute(child.get(), entry.valueName.c_str());
            DomRef<IXMLDOMElement> text(AppendChildElement(child.get(), shape.entryName));
            if (fits) {
                SetValueAttribute(text.get(), entry.text.c_str());
            }
        } else {
            if (fits) {
                SetValueAttribute(child.get(), entry.text.c_str());
            }
            ExportDevmodeLockedAttribute(context, child.get(), lockId);
        }
    }
}

void ImportList(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName, LONG lockId,
                BOOL lockAware, const RecentListElement& shape)
{
    DomRef<IXMLDOMElement> listElement(FindChildElement(parent, elementName));
    if (!listElement) {
        return;
    }
    if (shape.followsLock && !(lockAware && context->lockStatesFromDevmode != 0) &&
        IsSettingLocked(context, lockId)) {
        return;
    }
    // A list keeps five entries; further children could only push the first ones out again.
    const std::vector<DomRef<IXMLDOMElement>> children =
        BranchChildElements(listElement.get(), kRecentListLength, nullptr);
    // Entries follow one another from the first place: a child that gives none leaves no gap.
    DWORD position = 0;
    for (const DomRef<IXMLDOMElement>& child : children) {
        WCHAR value[kSettingsTextCapacity];
        ReadValue(child.get(), value);
        WCHAR entry[kSettingsTextCapacity] = {};
        if (shape.entryName != nullptr) {
            value[kAccountValueNameChars] = u'\0';
            if (value[0] != u'\0') {
                GetChildValue(child.get(), shape.entryName, entry, kSettingsTextCapacity);
            }
        } else {
            wcscpy(entry, value);
            ImportLockedAttribute(context, child.get(), lockId, lockAware);
        }
        // An entry longer than the list reads back would come back unreadable: refused.
        const size_t length = wcslen(entry);
        if (length >= shape.list->capacity) {
            NoteRefusedValue(context, elementName, entry,
                             ("is longer than " + std::to_string(shape.list->capacity - 1) + " characters").c_str());
        }
        if (length == 0 || length >= shape.list->capacity) {
            continue;
        }
        if (context->pendingWrites != nullptr) {
            // Queued entries are all added in turn when the run is kept.
            context->pendingWrites->Add(
                [add = shape.add, printer = context->printer, text = std::u16string(entry, length), at = ++position] {
                    add(printer, text.c_str(), at);
                });
        } else if (shape.add(context->printer, entry, position + 1)) {
            ++position;
        }
    }
}

LONG ProcessRecentList(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                       BOOL write, LONG lockId, BOOL lockAware, const RecentListElement& shape)
{
    if (context == nullptr || context->printer == nullptr || parent == nullptr) {
        return 0;
    }
    if (write) {
        ExportList(context, parent, elementName, lockId, shape);
    } else {
        ImportList(context, parent, elementName, lockId, lockAware, shape);
    }
    return 0;
}

}  // namespace

BRANCH_ELEMENT_HANDLER(ProcessAccountIdListElement)
{
    return ProcessRecentList(context, parent, elementName, write, lockId, lockAware, kAccountIdList);
}

BRANCH_ELEMENT_HANDLER(ProcessUserNameListElement)
{
    return ProcessRecentList(context, parent, elementName, write, lockId, lockAware, kUserNameList);
}

BRANCH_ELEMENT_HANDLER(ProcessAccountNumberListElement)
{
    return ProcessRecentList(context, parent, elementName, write, lockId, lockAware, kAccountNumberList);
}

BRANCH_ELEMENT_HANDLER(ProcessDepartmentNumberListElement)
{
    return ProcessRecentList(context, parent, elementName, write, lockId, lockAware, kDepartmentNumberList);
}
