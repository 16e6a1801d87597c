// The paper branch's own handlers: paper size and fit-to-page (map words, else the printer's
// form names), scaling and copies (public DEVMODE numbers).
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "capability/snapshot/core_helper_context.h"
#include "settings/document/settings_element_handlers.h"
#include "settings/document/settings_handler_families.h"
#include "settings/document/settings_value_maps.h"
#include "settings/forms/printer_form_list.h"
#include "settings/text/text_conversion.h"
#include "win/devmode.h"

namespace {

const PrinterFormList* FormListOf(const SettingsXmlContext* context)
{
    return context->coreHelper != nullptr ? context->coreHelper->GetPrinterFormList() : nullptr;
}

// Whether the feature's selection is now the option (case ignored): the core helper may refuse a
// selection, and the record must then keep what goes with the old one.
bool SelectionIs(const SettingsXmlContext* context, const char* feature, const char* option)
{
    std::string current;
    return ReadSelectedOption(context, feature, current) == S_OK && _stricmp(current.c_str(), option) == 0;
}

// The index of the first form so named (case ignored), or -1.
LONG FindForm(const FORM_INFO_1W* forms, DWORD count, const WCHAR* name)
{
    for (DWORD i = 0; forms != nullptr && i < count; ++i) {
        if (forms[i].pName != nullptr && _wcsicmp(forms[i].pName, name) == 0) {
            return static_cast<LONG>(i);
        }
    }
    return -1;
}

// The name of the built-in form, else the user form, that the option names; null when neither.
const WCHAR* FormNameOfOption(const SettingsXmlContext* context, const WCHAR* option)
{
    const PrinterFormList* forms = FormListOf(context);
    if (forms == nullptr) {
        return nullptr;
    }
    LONG index = FindForm(forms->builtInForms, forms->builtInCount, option);
    if (index >= 0) {
        return forms->builtInForms[index].pName;
    }
    index = FindForm(forms->userForms, forms->userCount, option);
    return index >= 0 ? forms->userForms[index].pName : nullptr;
}

// The characters of a name with its terminator.
int WideCount(const WCHAR* name)
{
    return static_cast<int>(wcslen(name) + 1);
}

// Selects the forms named `value` by name: the built-in form, then the user form. Returns the
// built-in form's paper id when its selection took (0 otherwise, or when there is none); none when
// the printer has no form of that name.
std::optional<WORD> SelectFormsByName(const SettingsXmlContext* context, const char* feature, const WCHAR* value)
{
    const PrinterFormList* forms = FormListOf(context);
    if (forms == nullptr) {
        return std::nullopt;
    }
    WORD paperId = 0;
    char name[kWideToAnsiFixedCapacity];
    const LONG builtIn = FindForm(forms->builtInForms, forms->builtInCount, value);
    if (builtIn >= 0 &&
        WideToAnsiFixed(forms->builtInForms[builtIn].pName, WideCount(forms->builtInForms[builtIn].pName), name)) {
        SelectOption(context, feature, name);
        if (SelectionIs(context, feature, name)) {
            paperId = forms->builtInPaperIds != nullptr ? forms->builtInPaperIds[builtIn] : 0;
        }
    }
    const LONG user = FindForm(forms->userForms, forms->userCount, value);
    if (user >= 0 && WideToAnsiFixed(forms->userForms[user].pName, WideCount(forms->userForms[user].pName), name)) {
        SelectOption(context, feature, name);
    }
    if (builtIn < 0 && user < 0) {
        return std::nullopt;
    }
    return paperId;
}

// The word an export writes for a paper option: its map word, else its form's name.
const WCHAR* PaperWordOf(const SettingsXmlContext* context, const OptionValueMapEntry* map, const WCHAR* option,
                         const std::string& narrow)
{
    const WCHAR* word = WordOfOption(map, narrow.c_str());
    return word != nullptr ? word : FormNameOfOption(context, option);
}

// Export of a paper option: its map word, else its form's name. False when the option cannot be
// read or converted (the element is then left alone).
bool ExportPaperWord(const SettingsXmlContext* context, DomRef<IXMLDOMElement>& element, IXMLDOMElement* parent,
                     const WCHAR* elementName, const char* feature, const OptionValueMapEntry* map)
{
    std::string narrow;
    WCHAR option[kAnsiToWideFixedCapacity];
    if (ReadSelectedOption(context, feature, narrow) != S_OK ||
        !AnsiToWideFixed(narrow.c_str(), static_cast<int>(narrow.size() + 1), option)) {
        return false;
    }
    if (!element) {
        element.reset(AppendChildElement(parent, elementName));
    }
    const WCHAR* word = PaperWordOf(context, map, option, narrow);
    if (word != nullptr) {
        SetValueAttribute(element.get(), word);
    }
    return true;
}

// The frame of the two paper elements: export writes the selected option's word, then has
// `exportLock` write the element's lock attribute; import hands the element's word to `importWord`,
// which returns false to leave the lock attribute unread.
template <typename ExportLock, typename ImportWord>
LONG RunPaperElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                     const char* feature, const OptionValueMapEntry* map, BOOL write, LONG lockId, BOOL lockAware,
                     ExportLock exportLock, ImportWord importWord)
{
    if (context == nullptr || context->coreHelper == nullptr || !IsFeatureAvailable(context, feature)) {
        return 0;
    }
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (write) {
        if (!ExportPaperWord(context, element, parent, elementName, feature, map)) {
            return 0;
        }
        exportLock(element.get());
        return 0;
    }
    if (!element) {
        return 0;
    }
    if (MayImportFieldValue(context, lockId, lockAware)) {
        WCHAR text[kSettingsTextCapacity];
        ReadValue(element.get(), text);
        if (!importWord(text)) {
            return 0;
        }
    }
    ImportLockedAttribute(context, element.get(), lockId, lockAware);
    return 0;
}

}  // namespace

LONG ProcessPaperSizeElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                             const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry*, BOOL write,
                             LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument, const WCHAR* lockPath)
{
    constexpr const char* kFeature = "PaperSize";
    (void)gpdKeyword;
    return RunPaperElement(
        context, parent, elementName, kFeature, valueMap.options, write, lockId, lockAware,
        [&](IXMLDOMElement* element) {
            ExportLockedAttribute(context, element, elementName, lockId, lockDocument, lockPath);
        },
        [&](const WCHAR* text) {
            const char* option = OptionOfWord(valueMap.options, text, true);
            if (option != nullptr) {
                if (SnapshotHasOption(context, kFeature, option)) {
                    SelectOption(context, kFeature, option);
                } else {
                    NoteIgnoredWord(context, elementName, text, kIgnoredMissingOption);
                }
            } else if (!SelectFormsByName(context, kFeature, text)) {
                NoteIgnoredWord(context, elementName, text, kIgnoredUnknownPaper);
            }
            return true;
        });
}

namespace {

// The record's fit-to-page name and paper code for a selected option of the map: "same size", or
// the printer's form of that name (the paper code of a built-in one), else the option's keyword.
void StoreFitToPageOption(const SettingsXmlContext* context, PrivateDevmode& record, const char* option)
{
    std::u16string name;
    if (_stricmp(option, "SelectedSize") == 0) {
        name = kFitToPageSameSize;
    } else {
        WCHAR wide[kAnsiToWideFixedCapacity] = {};
        if (!AnsiToWideFixed(option, static_cast<int>(std::strlen(option) + 1), wide)) {
            return;
        }
        name = wide;
        if (const PrinterFormList* forms = FormListOf(context)) {
            if (const LONG builtIn = FindForm(forms->builtInForms, forms->builtInCount, wide); builtIn >= 0) {
                name = forms->builtInForms[builtIn].pName;
                if (forms->builtInPaperIds != nullptr && forms->builtInPaperIds[builtIn] != 0) {
                    record.FitToPagePaperCode = forms->builtInPaperIds[builtIn];
                }
            } else if (const WCHAR* user = FormNameOfOption(context, wide)) {
                name = user;
            }
        }
    }
    if (name.size() >= std::size(record.FitToPageSizeName)) {
        return;
    }
    std::char_traits<WCHAR>::copy(record.FitToPageSizeName, name.c_str(), name.size());
    std::char_traits<WCHAR>::assign(record.FitToPageSizeName + name.size(),
                                    std::size(record.FitToPageSizeName) - name.size(), WCHAR{0});
}

}  // namespace

LONG ProcessFitToPageElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                             const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry*, BOOL write,
                             LONG lockId, BOOL lockAware, IXMLDOMElement*, const WCHAR*)
{
    constexpr const char* kFeature = "FitToPageSize";
    (void)gpdKeyword;
    return RunPaperElement(
        context, parent, elementName, kFeature, valueMap.options, write, lockId, lockAware,
        [&](IXMLDOMElement* element) { ExportDevmodeLockedAttribute(context, element, lockId); },
        [&](const WCHAR* text) {
            const char* option = OptionOfWord(valueMap.options, text, true);
            PrivateDevmode* record = PrivateRecordOf(context);
            // The record's name and paper code follow a selection the import changes; a word that
            // names the paper already selected leaves them as they are, so that the document an
            // export writes brings back what it was written from.
            std::string before;
            ReadSelectedOption(context, kFeature, before);
            const auto moved = [&] {
                std::string after;
                return ReadSelectedOption(context, kFeature, after) == S_OK && after != before;
            };
            if (option != nullptr) {
                SelectOption(context, kFeature, option);
                if (record != nullptr && SelectionIs(context, kFeature, option) && moved()) {
                    StoreFitToPageOption(context, *record, option);
                }
            } else if (record != nullptr) {
                // The paper code goes with the selection: it is stored only when the form was taken.
                const std::optional<WORD> paperId = SelectFormsByName(context, kFeature, text);
                if (!paperId) {
                    NoteIgnoredWord(context, elementName, text, kIgnoredUnknownPaper);
                } else if (*paperId != 0 && moved()) {
                    record->FitToPagePaperCode = *paperId;
                }
            } else {
                return false;
            }
            return true;
        });
}

namespace {

// The frame of the two public-DEVMODE numbers: export writes `current`, import hands a number of
// the range to `store`.
template <typename Current, typename Store>
LONG RunPublicNumberElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                            BOOL write, LONG lockId, BOOL lockAware, DecimalRange range, Current current,
                            Store store)
{
    DEVMODEW* devmode = PublicRecordOf(context);
    if (devmode == nullptr) {
        return 0;
    }
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (write) {
        if (!element) {
            element.reset(AppendChildElement(parent, elementName));
        }
        if (const std::optional<std::u16string> text = DecimalTextWithin(range, current(*devmode))) {
            SetValueAttribute(element.get(), text->c_str());
        }
        ExportDevmodeLockedAttribute(context, element.get(), lockId);
        return 0;
    }
    if (!element) {
        return 0;
    }
    if (MayImportFieldValue(context, lockId, lockAware)) {
        WCHAR text[kSettingsTextCapacity];
        ReadValue(element.get(), text);
        LONG number = 0;
        // An element without a value (as an export writes for a number out of range) gives none.
        if (text[0] != u'\0' && ReadDecimalInRange(context, elementName, text, range, &number)) {
            store(*devmode, number);
        }
    }
    ImportLockedAttribute(context, element.get(), lockId, lockAware);
    return 0;
}

bool CustomScalingInUse(const SettingsXmlContext* context)
{
    return context->coreHelper != nullptr && context->coreHelper->IsCustomScalingInUse();
}

}  // namespace

LONG ProcessNumCopiesElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                             const char*, SettingValueMap, const SettingSchemaEntry*, BOOL write, LONG lockId,
                             BOOL lockAware, IXMLDOMElement*, const WCHAR*)
{
    return RunPublicNumberElement(
        context, parent, elementName, write, lockId, lockAware, kCopiesRange,
        [](const DEVMODEW& devmode) { return static_cast<long long>(devmode.dmCopies); },
        [](DEVMODEW& devmode, LONG number) { devmode.dmCopies = static_cast<SHORT>(number); });
}

LONG ProcessScalingElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                           const char*, SettingValueMap, const SettingSchemaEntry*, BOOL write, LONG lockId,
                           BOOL lockAware, IXMLDOMElement*, const WCHAR*)
{
    PrivateDevmode* record = PrivateRecordOf(context);
    return RunPublicNumberElement(
        context, parent, elementName, write, lockId, lockAware, kScalingRange,
        [&](const DEVMODEW& devmode) {
            if (record != nullptr && CustomScalingInUse(context)) {
                return static_cast<long long>(record->CustomScalingPercent);
            }
            return static_cast<long long>(devmode.dmScale);
        },
        [&](DEVMODEW& devmode, LONG number) {
            if ((devmode.dmFields & DM_SCALE) != 0) {
                devmode.dmScale = static_cast<SHORT>(number);
            }
            if (record != nullptr && CustomScalingInUse(context)) {
                record->CustomScalingPercent = static_cast<SHORT>(number);
            }
        });
}
