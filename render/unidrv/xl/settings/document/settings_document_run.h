// The operations that start an export or an import of the settings document: one root table,
// processed under a root element of its own, with COM held for the whole run, the printer's lock
// document loaded, and the snapshot's owner context set. An import works on copies of both
// DEVMODE parts and of the option selections, and copies them back only when the whole document
// was taken: a bad document changes nothing and says why.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "settings/document/settings_schema.h"
#include "win/errors.h"
#include "win/types.h"

struct DEVMODEW;
struct PrivateDevmode;
class CoreHelperContext;

enum class SettingsRoot { Document, Printer, LayoutDuplex, Quality };

// The root's table and the name of its root element ("DocumentSettings", "PrinterSettings",
// "LayoutDuplexSettings", "QualitySettings").
const SettingSchemaEntry* SettingsRootTable(SettingsRoot root);
const WCHAR* SettingsRootElementName(SettingsRoot root);

// Largest document an import reads, in bytes of its UTF-8 form.
inline constexpr size_t kMaxSettingsDocumentBytes = 4u << 20;

struct SettingsDocumentRun {
    SettingsRoot root = SettingsRoot::Document;
    HANDLE printer = nullptr;               // lock document and printer data; may be null
    // When `printer` is null and a name is given, the run opens the printer itself: to administer
    // it where the user may (an administrator's run: printer data is written and the administrator's
    // device rows are taken), else for use only. A handle given in `printer` is never an
    // administrator's run.
    std::u16string printerName;
    DEVMODEW* publicDevmode = nullptr;      // edited in place by a successful import
    PrivateDevmode* privateDevmode = nullptr;
    DWORD devmodeFlags = 0;                 // DevmodeContext::flags
    CoreHelperContext* coreHelper = nullptr;  // may be null: no GPD option is read or selected
    DWORD lockStatesFromLockDocument = 0;
    DWORD lockStatesFromDevmode = 0;
    BYTE flags = 0;                         // SettingsXmlContext::flags
};

struct SettingsDocumentResult {
    HRESULT status = S_OK;
    std::string error;                  // why the run failed; empty on success
    std::vector<std::string> refused;   // values an import refused (the run then failed)
    std::vector<std::string> ignored;   // what an import left out without failing
    bool lockDocumentLoaded = false;
    bool administrator = false;         // the run opened the printer with administer access
};

// Writes the root's settings into a new document and gives its text.
SettingsDocumentResult ExportSettingsDocument(const SettingsDocumentRun& run, std::u16string& text);

// Takes the settings of the document text. The text must be well formed, at most
// kMaxSettingsDocumentBytes long, without a document type declaration, with the root's element
// as its document element; every value it gives must be taken, and none may be longer than
// kSettingsMaxValueChars characters (a value is never cut). Otherwise nothing changes.
SettingsDocumentResult ImportSettingsDocument(const SettingsDocumentRun& run, std::u16string_view text,
                                              BOOL lockAware);

// The same for the bytes of a document file: UTF-8 (a byte-order mark may lead), and a declaration,
// when there is one, naming no other encoding. Bytes that are not UTF-8 are refused, never replaced.
SettingsDocumentResult ImportSettingsDocumentUtf8(const SettingsDocumentRun& run, std::string_view bytes,
                                                  BOOL lockAware);
