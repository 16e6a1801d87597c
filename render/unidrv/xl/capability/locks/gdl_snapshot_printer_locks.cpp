// Device settings locked by the administrator's lock document: "*DisableInUI?" is "TRUE" for a
// setting locked "global" and "FALSE" for every other (a "local" lock included), in both layers.
#include <cstring>
#include <string>

#include "capability/document_layer/snapshot_document_query.h"
#include "capability/locks/device_lock_table.h"
#include "capability/locks/disable_in_ui.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "common/text/utf8_strings.h"
#include "settings/document/printer_lock_settings.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/wstring.h"

namespace {

// Counted in characters, not bytes: it sizes the word buffer and is passed on as that buffer's
// capacity.
constexpr size_t kLockWordChars = 260;
constexpr const WCHAR* kGlobalWord = u"global";

// The printer's lock document for as long as the object lives; empty when there is none.
class LockDocument {
public:
    explicit LockDocument(HANDLE printer)
    {
        if (!LoadPrinterLockSettings(printer, &element_)) {
            // A failed load must leave null here, since both Loaded() and the release in the
            // destructor decide by this pointer alone.
            element_ = nullptr;
        }
    }
    ~LockDocument()
    {
        if (element_ != nullptr) {
            element_->Release();
        }
    }
    // A copy would hold the same element without its own reference and release it a second time.
    LockDocument(const LockDocument&) = delete;
    LockDocument& operator=(const LockDocument&) = delete;

    bool Loaded() const { return element_ != nullptr; }

    // Whether the row's setting is locked "global" (exactly).
    bool IsGlobal(const DeviceLockEntry& row) const
    {
        // Zeroed first, so a lookup that writes nothing leaves an empty word, which is not
        // "global" and gives false. The comparison is case-sensitive: "Global" does not count
        // either.
        WCHAR word[kLockWordChars] = {};
        GetLockDocumentState(element_, row.lockPath, row.elementName, word, kLockWordChars);
        return wcscmp(word, kGlobalWord) == 0;
    }

private:
    IXMLDOMElement* element_ = nullptr;
};

}  // namespace

HRESULT GdlSnapshotBase::ApplyPrinterLockSettingsToDocument()
{
    // Tested before the lock document is loaded, so nothing is read from the printer when there is
    // no document to write to.
    if (document == nullptr) {
        return S_OK;
    }
    const LockDocument locks(printer);
    if (!locks.Loaded()) {
        return S_OK;
    }
    HRESULT result = S_OK;
    // The table ends at the row with an empty keyword, so a new row goes before that one. Each row
    // is tried whatever the previous one answered, and the value returned is that of the last row,
    // S_FALSE if its feature has no match.
    for (const DeviceLockEntry* row = DeviceLockTable; *row->keyword != '\0'; ++row) {
        result = SetDocumentDisableInUi(document, DocumentFeaturePath(row->keyword), locks.IsGlobal(*row) ? TRUE : FALSE);
    }
    return result;
}

HRESULT GdlSnapshotBase::ApplyPrinterLockSettings()
{
    return ApplyPrinterLockSettingsToDocument();
}

HRESULT GdlSnapshot::ApplyPrinterLockSettings()
{
    // Only one layer is written: with a tree the document stays as it is, and the answer is S_OK
    // because the tree update reports nothing.
    if (tree == nullptr) {
        return GdlSnapshotBase::ApplyPrinterLockSettings();
    }
    const LockDocument locks(printer);
    if (!locks.Loaded()) {
        return S_OK;
    }
    for (const DeviceLockEntry* row = DeviceLockTable; *row->keyword != '\0'; ++row) {
        SetTreeDisableInUi(*tree, Utf8ToWideString(row->keyword), locks.IsGlobal(*row) ? TRUE : FALSE);
    }
    return S_OK;
}

// Reads the lock document itself, not the snapshot's attributes, and loads it anew on each call.
// The keyword must match a table row exactly, case included; an unknown keyword counts as not
// locked.
BOOL GdlSnapshotBase::IsDeviceSettingLocked(const char* keyword)
{
    if (keyword == nullptr) {
        return FALSE;
    }
    const LockDocument locks(printer);
    if (!locks.Loaded()) {
        return FALSE;
    }
    for (const DeviceLockEntry* row = DeviceLockTable; *row->keyword != '\0'; ++row) {
        if (std::strcmp(row->keyword, keyword) == 0) {
            return locks.IsGlobal(*row) ? TRUE : FALSE;
        }
    }
    return FALSE;
}
