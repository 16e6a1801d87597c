// Handler families of the accounting, hold, finishing, RFID and device branches of the settings
// document: the GPD option family and the templates on PrivateDevmode fields, with the small
// helpers their handlers share.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "settings/devmode/private_devmode.h"
#include "settings/document/settings_dom_ref.h"
#include "settings/document/settings_schema.h"
#include "win/types.h"

struct IXMLDOMElement;
class GdlSnapshot;
struct IPrintCoreHelper;

// Declares (or, followed by a body, defines) a SettingElementHandler of these branches.
#define BRANCH_ELEMENT_HANDLER(name)                                                                               \
    LONG name([[maybe_unused]] const SettingsXmlContext* context, [[maybe_unused]] IXMLDOMElement* parent,           \
              [[maybe_unused]] const WCHAR* elementName, [[maybe_unused]] const char* gpdKeyword,                   \
              [[maybe_unused]] SettingValueMap valueMap, [[maybe_unused]] const SettingSchemaEntry* childTable,     \
              [[maybe_unused]] BOOL write, [[maybe_unused]] LONG lockId, [[maybe_unused]] BOOL lockAware,           \
              [[maybe_unused]] IXMLDOMElement* lockDocument, [[maybe_unused]] const WCHAR* lockPath)

// The parts of the context a handler needs; null when the context lacks them.
PrivateDevmode* BranchPrivateRecord(const SettingsXmlContext* context);
IPrintCoreHelper* BranchCoreHelper(const SettingsXmlContext* context);
GdlSnapshot* BranchSnapshot(const SettingsXmlContext* context);

// The feature's current option (GetOption without a DEVMODE); false unless it answers S_OK with a
// text. The text is freed through the context.
bool BranchCurrentOption(const SettingsXmlContext* context, const char* feature, std::string* option);
// SetOptions {feature, option} with conflict resolution on; false without a core helper or when
// the helper fails.
bool BranchSelectOption(const SettingsXmlContext* context, const char* feature, const char* option);

// The element, created below the parent when it is missing.
DomRef<IXMLDOMElement> BranchFindOrAppend(IXMLDOMElement* parent, const WCHAR* name);
// The element's `value` into a cleared buffer of kSettingsTextCapacity characters (at most 249 of
// them are taken).
void BranchReadValue(IXMLDOMElement* element, WCHAR* buffer);
// The `locked` word from the PrivateDevmode lock maps, with lockStatesFromDevmode and a lock id.
void BranchExportDevmodeLock(const SettingsXmlContext* context, IXMLDOMElement* element, LONG lockId);
// The lock document's word, "unlocked" without one (rows with a lock path).
void BranchExportLockDocumentWord(IXMLDOMElement* element, const WCHAR* elementName, IXMLDOMElement* lockDocument,
                            const WCHAR* lockPath);
// Whether the template on a field may take an imported value (lock-aware with lock states from the
// DEVMODE, or the setting not locked; `textField` also accepts lock states from the lock document).
bool BranchMayImportField(const SettingsXmlContext* context, LONG lockId, BOOL lockAware, bool textField);
// Whether an administrator's import may take a device row's value: lock-aware, lock states from
// the lock document, and a run whose printer was opened with administer access.
bool BranchIsAdministratorImport(const SettingsXmlContext* context, BOOL lockAware);

// Calls every row of the child table with the element as parent; nothing without both.
void BranchCallChildRows(const SettingsXmlContext* context, IXMLDOMElement* element,
                         const SettingSchemaEntry* childTable, BOOL write, BOOL lockAware,
                         IXMLDOMElement* lockDocument);
// The parent's child elements in document order, at most `limit` of them; the number of child
// elements there are in all goes to *total (may be null).
std::vector<DomRef<IXMLDOMElement>> BranchChildElements(IXMLDOMElement* parent, size_t limit, size_t* total);
// The element's name; empty when it cannot be read.
std::u16string BranchElementName(IXMLDOMElement* element);

// Printer data of the context's printer. Reads give nothing (nullopt) when the value cannot be
// read whole; a text is read within `capacity` characters with the terminator.
std::optional<DWORD> BranchReadPrinterDword(const SettingsXmlContext* context, const WCHAR* name);
std::optional<BYTE> BranchReadPrinterByte(const SettingsXmlContext* context, const WCHAR* name);
std::optional<std::u16string> BranchReadPrinterText(const SettingsXmlContext* context, const WCHAR* name,
                                                    size_t capacity);
// Writes through the process's printer-data latch, only in a run whose printer was opened with
// administer access (context->administrator); otherwise ERROR_ACCESS_DENIED without calling the
// spooler, so that a refused write cannot close the latch for every later writer.
DWORD BranchWritePrinterData(const SettingsXmlContext* context, const WCHAR* name, DWORD type, const void* data,
                             DWORD size);
// A REG_SZ value of the text's characters, without the terminator.
DWORD BranchWritePrinterText(const SettingsXmlContext* context, const WCHAR* name, const std::u16string& text);

// The handler that does nothing: its element is neither written nor read.
LONG BranchNoOpElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                        const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry* childTable,
                        BOOL write, LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument, const WCHAR* lockPath);

// The option family: the row's GPD feature, its options paired with `value` words by the row's
// option map (exact comparison both ways); an import selects only an option the snapshot has.
LONG BranchOptionElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                         const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry* childTable,
                         BOOL write, LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument, const WCHAR* lockPath);

// The field templates' work, on a field of the context's PrivateDevmode. Each needs a DEVMODE
// context with a PrivateDevmode; words compare without regard to case on import.
// Boolean: a field of 0 or 1 writes the words of that number; import sets 1 or 0 (last match wins).
LONG BranchBooleanFieldOf(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                         SettingValueMap valueMap, BOOL write, LONG lockId, BOOL lockAware,
                         BYTE PrivateDevmode::*field);
// Choice: the first word of the field's number; import stores the number (last match wins).
LONG BranchChoiceFieldOf(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                        SettingValueMap valueMap, BOOL write, LONG lockId, BOOL lockAware, BYTE PrivateDevmode::*field);

// How a text field's export and import behave.
enum class BranchTextMode {
    Plain,
    // Export writes an empty `value` (the text never leaves the DEVMODE); an empty `value` on
    // import leaves the field, so that a round trip keeps it.
    Private,
};
// Text: export writes the field; import copies `value` when it fits with its terminator (a
// longer text would read back cut, so it is refused).
LONG BranchTextFieldOf(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName, BOOL write,
                      LONG lockId, BOOL lockAware, WCHAR* (*field)(PrivateDevmode&), size_t capacity,
                      BranchTextMode mode);

// Handlers for the schema tables, one instance per field.
template <BYTE PrivateDevmode::*Field>
LONG BranchBooleanField(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                        const char*, SettingValueMap valueMap, const SettingSchemaEntry*, BOOL write, LONG lockId,
                        BOOL lockAware, IXMLDOMElement*, const WCHAR*)
{
    return BranchBooleanFieldOf(context, parent, elementName, valueMap, write, lockId, lockAware, Field);
}

template <BYTE PrivateDevmode::*Field>
LONG BranchChoiceField(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                       const char*, SettingValueMap valueMap, const SettingSchemaEntry*, BOOL write, LONG lockId,
                       BOOL lockAware, IXMLDOMElement*, const WCHAR*)
{
    return BranchChoiceFieldOf(context, parent, elementName, valueMap, write, lockId, lockAware, Field);
}

template <auto Field, BranchTextMode Mode = BranchTextMode::Plain>
LONG BranchTextField(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                     const char*, SettingValueMap, const SettingSchemaEntry*, BOOL write, LONG lockId, BOOL lockAware,
                     IXMLDOMElement*, const WCHAR*)
{
    using FieldType = std::remove_reference_t<decltype(std::declval<PrivateDevmode&>().*Field)>;
    static_assert(std::is_array_v<FieldType>, "a text field is an array of wide characters");
    constexpr size_t kCapacity = std::extent_v<FieldType>;
    return BranchTextFieldOf(
        context, parent, elementName, write, lockId, lockAware,
        [](PrivateDevmode& record) -> WCHAR* { return record.*Field; }, kCapacity, Mode);
}
