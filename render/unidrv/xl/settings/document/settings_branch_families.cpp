/*
 * Gives the settings handlers one shared route to the DOM and to printer data. The DOM helpers
 * find, append or list elements and hand them back in owning references. An import passes the gate
 * in BranchIsAdministratorImport before its value is read, and a text then goes from
 * BranchWritePrinterText to BranchWritePrinterData, which either queues it in the context's
 * pending writes or sends it through the latch at once. The read helpers answer nullopt rather
 * than a partial value, so callers choose their own default.
 */
#include "settings/document/settings_branch_families.h"

#include <algorithm>
#include <vector>

#include "capability/snapshot/core_helper_context.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "settings/devmode/feature_lock_state.h"
#include "settings/document/printer_lock_settings.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_handler_support.h"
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

DomRef<IXMLDOMElement> BranchFindOrAppend(IXMLDOMElement* parent, const WCHAR* name)
{
    // Looking first keeps a repeated export from adding a second element of the same name. The
    // result can still be empty when the append yields nothing, which ExportBinNames checks before
    // using it.
    DomRef<IXMLDOMElement> element(FindChildElement(parent, name));
    if (!element) {
        element.reset(AppendChildElement(parent, name));
    }
    return element;
}

void BranchExportLockDocumentWord(IXMLDOMElement* element, const WCHAR* elementName, IXMLDOMElement* lockDocument,
                            const WCHAR* lockPath)
{
    // The zeroed buffer keeps the word terminated even if the lookup stores nothing in it.
    WCHAR word[kSettingsTextCapacity] = {};
    GetLockDocumentState(lockDocument, lockPath, elementName, word, kSettingsTextCapacity);
    WriteLockedAttribute(element, word);
}

bool BranchIsAdministratorImport(const SettingsXmlContext* context, BOOL lockAware)
{
    // The context is tested first because the later terms dereference it. All conditions must
    // hold: an administrator's run that takes its lock states from elsewhere is still refused.
    return context != nullptr && lockAware && context->lockStatesFromLockDocument != 0 &&
           context->administrator != FALSE;
}

bool BranchReadAdministratorValue(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                                  BOOL lockAware, WCHAR* value)
{
    // Cleared before the first return, so the caller holds an empty, terminated string even when
    // the answer is false. The buffer must therefore be real even for a null context.
    value[0] = u'\0';
    if (context == nullptr) {
        return false;
    }
    // The element is looked up before the gate so that an absent one returns quietly; a note is
    // left just for an element that is present but may not be taken.
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (!element) {
        return false;
    }
    if (!BranchIsAdministratorImport(context, lockAware)) {
        // The note names the condition that failed: an administrator's run lacked the lock
        // document or a lock-aware row, while another run lacked administer access.
        NoteIgnoredElement(context, elementName,
                           context->administrator != FALSE ? kIgnoredWithoutLockDocument
                                                           : kIgnoredWithoutAdministerAccess);
        return false;
    }
    return ReadValue(element.get(), value);
}

// Walks the child nodes once, counting elements separately from collecting them. With 40 child
// elements and a limit of 32 it returns the first 32 and sets the total to 40, which lets
// ImportBinNames report what it left out. A null parent or a failed list gives an empty vector and
// a total of 0.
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
            // Compared with S_OK because get_item answers S_FALSE, a success code, when there is
            // no such node. Text, comments and other node types are skipped and do not use up the
            // limit.
            if (children->get_item(index, child.receive()) != S_OK || !child ||
                FAILED(child->get_nodeType(&type)) || type != NODE_ELEMENT) {
                continue;
            }
            // Counted before the limit test, so the total keeps growing after the vector is full.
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
    // The characters are copied into the returned string before the BSTR is freed on leaving.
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
    // A larger value fails the call with ERROR_MORE_DATA, and a shorter one succeeds with a
    // smaller size, so the size test is needed as well. A one-byte value, for example, gives
    // nullopt instead of a DWORD with one byte filled. The registry type is not examined.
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
    // A value stored as a four-byte DWORD does not fit the single byte and gives nullopt; it is
    // not narrowed.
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
    // The search stops at the bytes the spooler reported, so a value stored without a NUL still
    // reads. With a capacity of 4, "ABC" stored as 6 bytes gives length 3 and is returned, while
    // "ABCD" stored as 8 bytes gives length 4 and is refused.
    const size_t length = wcsnlen(buffer.data(), chars);
    if (length >= capacity) {
        return std::nullopt;
    }
    return std::u16string(buffer.data(), length);
}

DWORD BranchWritePrinterData(const SettingsXmlContext* context, const WCHAR* name, DWORD type, const void* data,
                             DWORD size)
{
    // Tested before the queue as well, so a run without administer access cannot leave a write
    // behind for later.
    if (context == nullptr || context->printer == nullptr || context->administrator == FALSE) {
        return ERROR_ACCESS_DENIED;
    }
    if (context->pendingWrites != nullptr) {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        // The lambda owns copies of the name and the bytes because callers pass temporaries and
        // locals, such as the DWORD in ProcessHardDiskElement, that are gone when the queue runs.
        // The printer handle is copied as a handle and must still be open then.
        context->pendingWrites->Add([printer = context->printer, valueName = std::u16string(name), type,
                                     value = std::vector<BYTE>(bytes, bytes + size)] {
            SetPrinterDataLatched(printer, valueName.c_str(), type, value.data(), static_cast<DWORD>(value.size()));
        });
        // Success here means queued; the spooler has not been asked yet.
        return ERROR_SUCCESS;
    }
    return SetPrinterDataLatched(context->printer, name, type, static_cast<const BYTE*>(data), size);
}

namespace {

// Whether the printer already holds the text as a REG_SZ value, with or without its terminating NUL.
bool PrinterHoldsText(const SettingsXmlContext* context, const WCHAR* name, const std::u16string& text)
{
    if (context == nullptr || context->printer == nullptr) {
        return false;
    }
    // One character more than the text leaves room for a stored NUL. A longer stored value does
    // not fit, so the call fails and the texts count as different.
    std::vector<WCHAR> stored(text.size() + 1, u'\0');
    DWORD type = 0;
    DWORD needed = 0;
    if (GetPrinterDataW(context->printer, const_cast<LPWSTR>(name), &type, reinterpret_cast<LPBYTE>(stored.data()),
                        static_cast<DWORD>(stored.size() * sizeof(WCHAR)), &needed) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return false;
    }
    const size_t bare = text.size() * sizeof(WCHAR);
    // For the four characters "Tray" the bare size is 8 bytes: 8 matches, and 10 matches if the
    // fifth character is NUL. The length must be checked first, since a stored "Tra" would
    // otherwise be compared against zero fill.
    const bool sameLength = needed == bare || (needed == bare + sizeof(WCHAR) && stored[text.size()] == u'\0');
    return sameLength && std::equal(text.begin(), text.end(), stored.begin());
}

}  // namespace

DWORD BranchWritePrinterText(const SettingsXmlContext* context, const WCHAR* name, const std::u16string& text)
{
    // A value that already says the text keeps its stored form: rewriting it without the NUL it
    // was stored with would change nothing but the form.
    if (context != nullptr && context->administrator != FALSE && PrinterHoldsText(context, name, text)) {
        return ERROR_SUCCESS;
    }
    // Also reached without administer access, where BranchWritePrinterData refuses, so such a run
    // gets ERROR_ACCESS_DENIED even if the printer already holds the text.
    return BranchWritePrinterData(context, name, REG_SZ, text.data(), static_cast<DWORD>(text.size() * sizeof(WCHAR)));
}

LONG BranchNoOpElement(const SettingsXmlContext*, IXMLDOMElement*, const WCHAR*, const char*, SettingValueMap,
                        const SettingSchemaEntry*, BOOL, LONG, BOOL, IXMLDOMElement*, const WCHAR*)
{
    // Returns the same 0 as the working handlers, so a table row can name it without special
    // treatment.
    return 0;
}

