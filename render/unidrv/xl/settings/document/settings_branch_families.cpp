#include "settings/document/settings_branch_families.h"

#include <algorithm>

#include "capability/snapshot/core_helper_context.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "settings/devmode/feature_lock_state.h"
#include "settings/document/printer_lock_settings.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_lock_rules.h"
#include "settings/document/settings_option_presence.h"
#include "settings/document/settings_pending_writes.h"
#include "settings/text/printer_data_latch.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/oleauto.h"
#include "win/printcore.h"
#include "win/spooler.h"
#include "win/wstring.h"

namespace {

bool WordMatches(const WCHAR* word, const WCHAR* text) { return word != nullptr && _wcsicmp(word, text) == 0; }

}  // namespace

PrivateDevmode* BranchPrivateRecord(const SettingsXmlContext* context)
{
    if (context == nullptr || context->devmodeContext == nullptr) {
        return nullptr;
    }
    return context->devmodeContext->privateDevmode;
}

IPrintCoreHelper* BranchCoreHelper(const SettingsXmlContext* context)
{
    if (context == nullptr || context->coreHelper == nullptr) {
        return nullptr;
    }
    return context->coreHelper->GetCoreHelper();
}

GdlSnapshot* BranchSnapshot(const SettingsXmlContext* context)
{
    if (context == nullptr || context->coreHelper == nullptr) {
        return nullptr;
    }
    return context->coreHelper->GetGdlSnapshot();
}

bool BranchCurrentOption(const SettingsXmlContext* context, const char* feature, std::string* option)
{
    IPrintCoreHelper* helper = BranchCoreHelper(context);
    if (helper == nullptr || feature == nullptr) {
        return false;
    }
    PCSTR text = nullptr;
    const HRESULT result = helper->GetOption(nullptr, 0, feature, &text);
    const bool answered = result == S_OK && text != nullptr;
    if (answered && option != nullptr) {
        try {
            option->assign(text);
        } catch (...) {
            context->coreHelper->FreeOptionText(text);
            throw;
        }
    }
    context->coreHelper->FreeOptionText(text);
    return answered;
}

bool BranchSelectOption(const SettingsXmlContext* context, const char* feature, const char* option)
{
    IPrintCoreHelper* helper = BranchCoreHelper(context);
    if (helper == nullptr || feature == nullptr || option == nullptr) {
        return false;
    }
    const PRINT_FEATURE_OPTION pair{feature, option};
    DWORD written = 0;
    DWORD result = 0;
    return SUCCEEDED(helper->SetOptions(nullptr, 0, TRUE, &pair, 1, &written, &result));
}

DomRef<IXMLDOMElement> BranchFindOrAppend(IXMLDOMElement* parent, const WCHAR* name)
{
    DomRef<IXMLDOMElement> element(FindChildElement(parent, name));
    if (!element) {
        element.reset(AppendChildElement(parent, name));
    }
    return element;
}

void BranchReadValue(IXMLDOMElement* element, WCHAR* buffer)
{
    buffer[0] = u'\0';
    GetValueAttribute(element, buffer, kSettingsTextCapacity);
}

void BranchExportDevmodeLock(const SettingsXmlContext* context, IXMLDOMElement* element, LONG lockId)
{
    const PrivateDevmode* record = BranchPrivateRecord(context);
    if (record == nullptr || context->lockStatesFromDevmode == 0 || lockId < 0) {
        return;
    }
    WCHAR word[kSettingsTextCapacity] = {};
    GetFeatureLockStateText(record, static_cast<FeatureId>(lockId), word, kSettingsTextCapacity);
    WriteLockedAttribute(element, word);
}

void BranchExportLockDocumentWord(IXMLDOMElement* element, const WCHAR* elementName, IXMLDOMElement* lockDocument,
                            const WCHAR* lockPath)
{
    WCHAR word[kSettingsTextCapacity] = {};
    GetLockDocumentState(lockDocument, lockPath, elementName, word, kSettingsTextCapacity);
    WriteLockedAttribute(element, word);
}

bool BranchMayImportField(const SettingsXmlContext* context, LONG lockId, BOOL lockAware, bool textField)
{
    if (lockAware && (context->lockStatesFromDevmode != 0 || (textField && context->lockStatesFromLockDocument != 0))) {
        return true;
    }
    return !IsSettingLocked(context, lockId);
}

bool BranchIsAdministratorImport(const SettingsXmlContext* context, BOOL lockAware)
{
    return context != nullptr && lockAware && context->lockStatesFromLockDocument != 0 &&
           context->administrator != FALSE;
}

void BranchCallChildRows(const SettingsXmlContext* context, IXMLDOMElement* element,
                         const SettingSchemaEntry* childTable, BOOL write, BOOL lockAware,
                         IXMLDOMElement* lockDocument)
{
    if (element == nullptr || childTable == nullptr) {
        return;
    }
    for (const SettingSchemaEntry* row = childTable; row->handler != nullptr; ++row) {
        row->handler(context, element, row->elementName, row->gpdKeyword, row->valueMap, row->childTable, write,
                     row->lockId, lockAware, lockDocument, row->lockPath);
    }
}

std::vector<DomRef<IXMLDOMElement>> BranchChildElements(IXMLDOMElement* parent, size_t limit, size_t* total)
{
    std::vector<DomRef<IXMLDOMElement>> elements;
    size_t count = 0;
    DomRef<IXMLDOMNodeList> children;
    LONG length = 0;
    if (parent != nullptr && SUCCEEDED(parent->get_childNodes(children.receive())) && children &&
        SUCCEEDED(children->get_length(&length))) {
        for (LONG index = 0; index < length; ++index) {
            DomRef<IXMLDOMNode> child;
            DOMNodeType type = NODE_INVALID;
            if (children->get_item(index, child.receive()) != S_OK || !child ||
                FAILED(child->get_nodeType(&type)) || type != NODE_ELEMENT) {
                continue;
            }
            ++count;
            if (elements.size() < limit) {
                DomRef<IXMLDOMElement> element;
                if (SUCCEEDED(child->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(element.receive()))) &&
                    element) {
                    elements.push_back(std::move(element));
                }
            }
        }
    }
    if (total != nullptr) {
        *total = count;
    }
    return elements;
}

std::u16string BranchElementName(IXMLDOMElement* element)
{
    ScopedBstr name;
    if (element == nullptr || FAILED(element->get_nodeName(name.receive())) || name.get() == nullptr) {
        return {};
    }
    return name.get();
}

std::optional<DWORD> BranchReadPrinterDword(const SettingsXmlContext* context, const WCHAR* name)
{
    if (context == nullptr || context->printer == nullptr) {
        return std::nullopt;
    }
    DWORD value = 0;
    DWORD type = 0;
    DWORD needed = 0;
    if (GetPrinterDataW(context->printer, const_cast<LPWSTR>(name), &type, reinterpret_cast<LPBYTE>(&value),
                        sizeof value, &needed) != ERROR_SUCCESS ||
        needed != sizeof value) {
        return std::nullopt;
    }
    return value;
}

std::optional<BYTE> BranchReadPrinterByte(const SettingsXmlContext* context, const WCHAR* name)
{
    if (context == nullptr || context->printer == nullptr) {
        return std::nullopt;
    }
    BYTE value = 0;
    DWORD type = 0;
    DWORD needed = 0;
    if (GetPrinterDataW(context->printer, const_cast<LPWSTR>(name), &type, &value, sizeof value, &needed) !=
            ERROR_SUCCESS ||
        needed != sizeof value) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::u16string> BranchReadPrinterText(const SettingsXmlContext* context, const WCHAR* name,
                                                    size_t capacity)
{
    if (context == nullptr || context->printer == nullptr || capacity == 0) {
        return std::nullopt;
    }
    std::vector<WCHAR> buffer(capacity, u'\0');
    DWORD type = 0;
    DWORD needed = 0;
    if (GetPrinterDataW(context->printer, const_cast<LPWSTR>(name), &type, reinterpret_cast<LPBYTE>(buffer.data()),
                        static_cast<DWORD>(capacity * sizeof(WCHAR)), &needed) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // A text filling the buffer without a terminator would not read back whole.
    const size_t chars = std::min<size_t>(needed / sizeof(WCHAR), capacity);
    const size_t length = wcsnlen(buffer.data(), chars);
    if (length >= capacity) {
        return std::nullopt;
    }
    return std::u16string(buffer.data(), length);
}

DWORD BranchWritePrinterData(const SettingsXmlContext* context, const WCHAR* name, DWORD type, const void* data,
                             DWORD size)
{
    if (context == nullptr || context->printer == nullptr || context->administrator == FALSE) {
        return ERROR_ACCESS_DENIED;
    }
    if (context->pendingWrites != nullptr) {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        context->pendingWrites->Add([printer = context->printer, valueName = std::u16string(name), type,
                                     value = std::vector<BYTE>(bytes, bytes + size)] {
            SetPrinterDataLatched(printer, valueName.c_str(), type, value.data(), static_cast<DWORD>(value.size()));
        });
        return ERROR_SUCCESS;
    }
    return SetPrinterDataLatched(context->printer, name, type, static_cast<const BYTE*>(data), size);
}

DWORD BranchWritePrinterText(const SettingsXmlContext* context, const WCHAR* name, const std::u16string& text)
{
    return BranchWritePrinterData(context, name, REG_SZ, text.data(), static_cast<DWORD>(text.size() * sizeof(WCHAR)));
}

LONG BranchNoOpElement(const SettingsXmlContext*, IXMLDOMElement*, const WCHAR*, const char*, SettingValueMap,
                        const SettingSchemaEntry*, BOOL, LONG, BOOL, IXMLDOMElement*, const WCHAR*)
{
    return 0;
}

LONG BranchOptionElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                         const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry*, BOOL write,
                         LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument, const WCHAR* lockPath)
{
    if (context == nullptr || BranchCoreHelper(context) == nullptr || !IsFeatureAvailable(context, gpdKeyword) ||
        valueMap.options == nullptr) {
        return 0;
    }
    if (write) {
        std::string current;
        if (!BranchCurrentOption(context, gpdKeyword, &current)) {
            return 0;
        }
        DomRef<IXMLDOMElement> element = BranchFindOrAppend(parent, elementName);
        for (const OptionValueMapEntry* entry = valueMap.options; entry->option != nullptr && *entry->option != '\0';
             ++entry) {
            if (current == entry->option) {
                SetValueAttribute(element.get(), entry->word);
                break;
            }
        }
        ExportLockedAttribute(context, element.get(), elementName, lockId, lockDocument, lockPath);
        return 0;
    }
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (!element || !MayImportSettingValue(context, lockId, lockAware)) {
        return 0;
    }
    WCHAR value[kSettingsTextCapacity];
    BranchReadValue(element.get(), value);
    for (const OptionValueMapEntry* entry = valueMap.options; entry->option != nullptr && *entry->option != '\0';
         ++entry) {
        if (wcscmp(entry->word, value) == 0) {
            GdlSnapshot* snapshot = BranchSnapshot(context);
            if (snapshot != nullptr && snapshot->OptionExists(gpdKeyword, entry->option, 0) == S_OK) {
                BranchSelectOption(context, gpdKeyword, entry->option);
            }
            break;
        }
    }
    ImportLockedAttribute(context, element.get(), lockId, lockAware);
    return 0;
}

LONG BranchBooleanFieldOf(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                         SettingValueMap valueMap, BOOL write, LONG lockId, BOOL lockAware,
                         BYTE PrivateDevmode::*field)
{
    PrivateDevmode* record = BranchPrivateRecord(context);
    if (record == nullptr || valueMap.numbers == nullptr) {
        return 0;
    }
    BYTE& value = record->*field;
    if (write) {
        DomRef<IXMLDOMElement> element = BranchFindOrAppend(parent, elementName);
        if (value == 0 || value == 1) {
            for (const IntValueMapEntry* entry = valueMap.numbers; entry->word != nullptr && *entry->word != u'\0';
                 ++entry) {
                if (entry->number == value) {
                    SetValueAttribute(element.get(), entry->word);
                }
            }
        }
        BranchExportDevmodeLock(context, element.get(), lockId);
        return 0;
    }
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (!element) {
        return 0;
    }
    if (BranchMayImportField(context, lockId, lockAware, false)) {
        WCHAR text[kSettingsTextCapacity];
        BranchReadValue(element.get(), text);
        for (const IntValueMapEntry* entry = valueMap.numbers; entry->word != nullptr && *entry->word != u'\0';
             ++entry) {
            if (WordMatches(entry->word, text)) {
                value = entry->number != 0 ? 1 : 0;
            }
        }
    }
    ImportLockedAttribute(context, element.get(), lockId, lockAware);
    return 0;
}

LONG BranchChoiceFieldOf(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                        SettingValueMap valueMap, BOOL write, LONG lockId, BOOL lockAware, BYTE PrivateDevmode::*field)
{
    PrivateDevmode* record = BranchPrivateRecord(context);
    if (record == nullptr || valueMap.numbers == nullptr) {
        return 0;
    }
    BYTE& value = record->*field;
    if (write) {
        DomRef<IXMLDOMElement> element = BranchFindOrAppend(parent, elementName);
        for (const IntValueMapEntry* entry = valueMap.numbers; entry->word != nullptr && *entry->word != u'\0';
             ++entry) {
            if (entry->number == value) {
                SetValueAttribute(element.get(), entry->word);
                break;
            }
        }
        BranchExportDevmodeLock(context, element.get(), lockId);
        return 0;
    }
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (!element) {
        return 0;
    }
    if (BranchMayImportField(context, lockId, lockAware, false)) {
        WCHAR text[kSettingsTextCapacity];
        BranchReadValue(element.get(), text);
        for (const IntValueMapEntry* entry = valueMap.numbers; entry->word != nullptr && *entry->word != u'\0';
             ++entry) {
            if (WordMatches(entry->word, text)) {
                value = static_cast<BYTE>(entry->number);
            }
        }
    }
    ImportLockedAttribute(context, element.get(), lockId, lockAware);
    return 0;
}

LONG BranchTextFieldOf(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName, BOOL write,
                      LONG lockId, BOOL lockAware, WCHAR* (*field)(PrivateDevmode&), size_t capacity,
                      BranchTextMode mode)
{
    PrivateDevmode* record = BranchPrivateRecord(context);
    if (record == nullptr || capacity == 0) {
        return 0;
    }
    WCHAR* text = field(*record);
    if (write) {
        DomRef<IXMLDOMElement> element = BranchFindOrAppend(parent, elementName);
        if (mode == BranchTextMode::Private) {
            SetValueAttribute(element.get(), u"");
        } else {
            // The field need not be terminated in a record that was never validated.
            std::u16string value(text, wcsnlen(text, capacity - 1));
            SetValueAttribute(element.get(), value.c_str());
        }
        BranchExportDevmodeLock(context, element.get(), lockId);
        return 0;
    }
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (!element) {
        return 0;
    }
    if (BranchMayImportField(context, lockId, lockAware, true)) {
        WCHAR value[kSettingsTextCapacity];
        BranchReadValue(element.get(), value);
        const size_t length = wcslen(value);
        const bool keep = mode == BranchTextMode::Private && length == 0;
        if (!keep && length < capacity) {
            for (size_t i = 0; i < capacity; ++i) {
                text[i] = i < length ? value[i] : u'\0';
            }
        }
    }
    ImportLockedAttribute(context, element.get(), lockId, lockAware);
    return 0;
}
