// The paper size assigned to a tray: a word of the tray-paper map, else the name of one of the
// printer's forms.
#include <optional>
#include <string>

#include "capability/snapshot/core_helper_context.h"
#include "settings/document/settings_branch_handlers.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_option_presence.h"
#include "settings/forms/printer_form_list.h"
#include "settings/text/text_conversion.h"
#include "win/msxml.h"
#include "win/wstring.h"

namespace {

// The name of the first built-in form, else first user form, of the printer's form list whose
// name equals the text without regard to case.
std::optional<std::u16string> FindFormName(const SettingsXmlContext* context, const WCHAR* text)
{
    // Both loops below compare without regard to case and skip entries that have no name. Built-in
    // forms come first, so a name found in both lists resolves to the built-in one. The list's own
    // spelling is returned, not the caller's: "my form" yields "My Form" if the list spells it so.
    const PrinterFormList* forms = context->coreHelper->GetPrinterFormList();
    if (forms == nullptr || text == nullptr || *text == u'\0') {
        return std::nullopt;
    }
    for (DWORD i = 0; i < forms->builtInCount; ++i) {
        if (forms->builtInForms[i].pName != nullptr && _wcsicmp(forms->builtInForms[i].pName, text) == 0) {
            return std::u16string(forms->builtInForms[i].pName);
        }
    }
    for (DWORD i = 0; i < forms->userCount; ++i) {
        if (forms->userForms[i].pName != nullptr && _wcsicmp(forms->userForms[i].pName, text) == 0) {
            return std::u16string(forms->userForms[i].pName);
        }
    }
    return std::nullopt;
}

}  // namespace

BRANCH_ELEMENT_HANDLER(ProcessTrayPaperElement)
{
    // The option map is required even when the tray holds a printer form, because both directions
    // walk it before turning to the form list.
    if (context == nullptr || CoreHelperOf(context) == nullptr || !IsFeatureAvailable(context, gpdKeyword) ||
        valueMap.options == nullptr) {
        return 0;
    }
    if (write) {
        std::string current;
        // The read comes before the element is created, so a failed read adds no element to the
        // document.
        if (ReadSelectedOption(context, gpdKeyword, current) != S_OK) {
            return 0;
        }
        DomRef<IXMLDOMElement> element = BranchFindOrAppend(parent, elementName);
        const WCHAR* word = nullptr;
        for (const OptionValueMapEntry* entry = valueMap.options; entry->option != nullptr && *entry->option != '\0';
             ++entry) {
            // Option keywords are compared exactly, case included. The walk goes on after a match,
            // so the last matching row supplies the word.
            if (current == entry->option) {
                word = entry->word;
            }
        }
        if (word != nullptr) {
            SetValueAttribute(element.get(), word);
        } else {
            // With no map word, the keyword is tried as a form name; the added 1 carries the
            // terminating null through the conversion. If no form matches, no value is set here,
            // yet the lock word below is still written.
            WCHAR option[kAnsiToWideFixedCapacity] = {};
            if (AnsiToWideFixed(current.c_str(), static_cast<int>(current.size()) + 1, option)) {
                if (const std::optional<std::u16string> form = FindFormName(context, option)) {
                    SetValueAttribute(element.get(), form->c_str());
                }
            }
        }
        BranchExportLockDocumentWord(element.get(), elementName, lockDocument, lockPath);
        return 0;
    }
    WCHAR value[kSettingsTextCapacity];
    if (!BranchReadAdministratorValue(context, parent, elementName, lockAware, value)) {
        return 0;
    }
    // Map words win over form names: "letter" selects the option of a "Letter" row even if the
    // printer also has a form called Letter.
    for (const OptionValueMapEntry* entry = valueMap.options; entry->option != nullptr && *entry->option != '\0';
         ++entry) {
        if (_wcsicmp(entry->word, value) == 0) {
            SelectOption(context, gpdKeyword, entry->option);
            return 0;
        }
    }
    if (const std::optional<std::u16string> form = FindFormName(context, value)) {
        char name[kWideToAnsiFixedCapacity] = {};
        if (WideToAnsiFixed(form->c_str(), static_cast<int>(form->size()) + 1, name)) {
            SelectOption(context, gpdKeyword, name);
        }
    } else {
        NoteIgnoredWord(context, elementName, value, kIgnoredUnknownPaper);
    }
    return 0;
}
