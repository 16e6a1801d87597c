// The printer-level account tracking: printer data values, exported for anyone, imported only by
// an administrator.
#include <optional>
#include <string>

#include "settings/document/settings_branch_handlers.h"
#include "settings/document/settings_dom.h"
#include "win/msxml.h"
#include "win/value_types.h"
#include "win/wstring.h"

namespace {

// A one-byte value shown through an integer map. Export writes every word of the value's number
// (a truth when `truth`: any non-zero byte is 1), or the first word when none matches and
// `firstWhenNone`; then always the lock document's word.
LONG ProcessPrinterByte(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                        SettingValueMap valueMap, BOOL write, BOOL lockAware, IXMLDOMElement* lockDocument,
                        const WCHAR* lockPath, const WCHAR* valueName, bool truth)
{
    if (context == nullptr || valueMap.numbers == nullptr) {
        return 0;
    }
    if (write) {
        DomRef<IXMLDOMElement> element = BranchFindOrAppend(parent, elementName);
        BYTE stored = BranchReadPrinterByte(context, valueName).value_or(0);
        if (truth) {
            stored = stored != 0 ? 1 : 0;
        }
        bool written = false;
        for (const IntValueMapEntry* entry = valueMap.numbers; entry->word != nullptr && *entry->word != u'\0';
             ++entry) {
            if (entry->number == stored) {
                SetValueAttribute(element.get(), entry->word);
                written = true;
            }
        }
        if (!written && !truth) {
            SetValueAttribute(element.get(), valueMap.numbers[0].word);
        }
        BranchExportLockDocumentWord(element.get(), elementName, lockDocument, lockPath);
        return 0;
    }
    WCHAR value[kSettingsTextCapacity];
    if (!BranchReadAdministratorValue(context, parent, elementName, lockAware, value)) {
        return 0;
    }
    bool known = false;
    for (const IntValueMapEntry* entry = valueMap.numbers; entry->word != nullptr && *entry->word != u'\0'; ++entry) {
        if (_wcsicmp(entry->word, value) == 0) {
            const BYTE stored = static_cast<BYTE>(entry->number);
            BranchWritePrinterData(context, valueName, REG_BINARY, &stored, sizeof stored);
            known = true;
        }
    }
    if (!known) {
        NoteIgnoredWord(context, elementName, value, kIgnoredUnknownWord);
    }
    return 0;
}

// A text value read back within `capacity` characters with the terminator; an import longer than
// that is refused, since the job would read it back unreadable.
LONG ProcessPrinterText(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                        BOOL write, BOOL lockAware, IXMLDOMElement* lockDocument, const WCHAR* lockPath,
                        const WCHAR* valueName, size_t capacity)
{
    if (context == nullptr) {
        return 0;
    }
    if (write) {
        DomRef<IXMLDOMElement> element = BranchFindOrAppend(parent, elementName);
        // A value that is missing or does not read back whole is left out, and its import then
        // keeps what is stored: an empty value would clear it.
        if (const std::optional<std::u16string> text = BranchReadPrinterText(context, valueName, capacity)) {
            SetValueAttribute(element.get(), text->c_str());
        }
        BranchExportLockDocumentWord(element.get(), elementName, lockDocument, lockPath);
        return 0;
    }
    WCHAR value[kSettingsTextCapacity];
    if (!BranchReadAdministratorValue(context, parent, elementName, lockAware, value)) {
        return 0;
    }
    const size_t length = wcslen(value);
    if (length >= capacity) {
        NoteRefusedValue(context, elementName, value,
                         ("is longer than " + std::to_string(capacity - 1) + " characters").c_str());
        return 0;
    }
    BranchWritePrinterText(context, valueName, std::u16string(value, length));
    return 0;
}

// Characters, with the terminator, of the printer-level account texts as they are read back.
constexpr size_t kUserNameCapacity = 65;
constexpr size_t kNumberCapacity = 33;

}  // namespace

BRANCH_ELEMENT_HANDLER(ProcessAccountTrackingQuotaOnElement)
{
    return ProcessPrinterByte(context, parent, elementName, valueMap, write, lockAware, lockDocument, lockPath,
                              u"AccountTrackEnable", true);
}

BRANCH_ELEMENT_HANDLER(ProcessPrinterAccountTrackSourceElement)
{
    return ProcessPrinterByte(context, parent, elementName, valueMap, write, lockAware, lockDocument, lockPath,
                              u"AccountTrackSettingsLocation", false);
}

BRANCH_ELEMENT_HANDLER(ProcessPrinterAccountTrackKeepSettingsElement)
{
    return ProcessPrinterByte(context, parent, elementName, valueMap, write, lockAware, lockDocument, lockPath,
                              u"AccountTrackKeepSettings", true);
}

BRANCH_ELEMENT_HANDLER(ProcessPrinterAccountTrackUseLoggedUserNameElement)
{
    return ProcessPrinterByte(context, parent, elementName, valueMap, write, lockAware, lockDocument, lockPath,
                              u"AccountTrackUseLoggedUserName", true);
}

BRANCH_ELEMENT_HANDLER(ProcessPrinterAccountTrackUserNameElement)
{
    return ProcessPrinterText(context, parent, elementName, write, lockAware, lockDocument, lockPath,
                              u"AccountTrackUserName", kUserNameCapacity);
}

BRANCH_ELEMENT_HANDLER(ProcessPrinterAccountTrackAccountNumberElement)
{
    return ProcessPrinterText(context, parent, elementName, write, lockAware, lockDocument, lockPath,
                              u"AccountTrackAccountNumber", kNumberCapacity);
}

BRANCH_ELEMENT_HANDLER(ProcessPrinterAccountTrackDeptNumberElement)
{
    return ProcessPrinterText(context, parent, elementName, write, lockAware, lockDocument, lockPath,
                              u"AccountTrackDepartmentNumber", kNumberCapacity);
}
