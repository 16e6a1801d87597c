// What the handlers of the accounting, hold, finishing, RFID and device branches of the settings
// document share beyond the common families (settings_handler_families.h): child elements, the
// lock document's word, and printer data read and written for an administrator's run only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "settings/document/settings_dom_ref.h"
#include "settings/document/settings_element_handlers.h"
#include "settings/document/settings_handler_families.h"
#include "settings/document/settings_handler_support.h"
#include "settings/document/settings_schema.h"
#include "win/types.h"

struct IXMLDOMElement;

// Declares (or, followed by a body, defines) a SettingElementHandler of these branches.
#define BRANCH_ELEMENT_HANDLER(name)                                                                               \
    LONG name([[maybe_unused]] const SettingsXmlContext* context, [[maybe_unused]] IXMLDOMElement* parent,           \
              [[maybe_unused]] const WCHAR* elementName, [[maybe_unused]] const char* gpdKeyword,                   \
              [[maybe_unused]] SettingValueMap valueMap, [[maybe_unused]] const SettingSchemaEntry* childTable,     \
              [[maybe_unused]] BOOL write, [[maybe_unused]] LONG lockId, [[maybe_unused]] BOOL lockAware,           \
              [[maybe_unused]] IXMLDOMElement* lockDocument, [[maybe_unused]] const WCHAR* lockPath)

// The element, created below the parent when it is missing.
DomRef<IXMLDOMElement> BranchFindOrAppend(IXMLDOMElement* parent, const WCHAR* name);
// The lock document's word, "unlocked" without one (rows with a lock path).
void BranchExportLockDocumentWord(IXMLDOMElement* element, const WCHAR* elementName, IXMLDOMElement* lockDocument,
                            const WCHAR* lockPath);
// Whether an administrator's import may take a device row's value: lock-aware, lock states from
// the lock document, and a run whose printer was opened with administer access.
bool BranchIsAdministratorImport(const SettingsXmlContext* context, BOOL lockAware);
// The element's `value` into a cleared buffer of kSettingsTextCapacity characters, when an
// administrator's import may take it (BranchIsAdministratorImport) and the element is there with
// a `value` (an element without one leaves the stored value as it is).
bool BranchReadAdministratorValue(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                                  BOOL lockAware, WCHAR* value);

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

