/*
 * Carries settings between XML elements and the driver, into the document when `write` is set and
 * out of it otherwise. The two option handlers differ in how they translate an option keyword, by
 * map or as a decimal number, and hand that step to RunOptionElement, which does the gating, the
 * lock handling and the descent into child rows through CallChildRows. Layout bits go through
 * RunFieldElement instead, as they live in a PrivateDevmode byte and not in a GPD option.
 */
#include <cstring>
#include <string>

#include "settings/devmode/feature_lock_state.h"
#include "settings/document/settings_element_handlers.h"
#include "settings/document/settings_handler_families.h"
#include "settings/text/text_conversion.h"
#include "win/printcore.h"

// Runs the rows in table order until one with a null handler, so a table must end with such a row.
// Lock id and lock path come from the row, the other lock arguments from the caller. The rows get
// this element as their parent; without one they are skipped, which is why an export has to create
// it first.
void CallChildRows(const SettingsXmlContext* context, IXMLDOMElement* element, const SettingSchemaEntry* childTable,
                   BOOL write, BOOL lockAware, IXMLDOMElement* lockDocument)
{
    if (element == nullptr || childTable == nullptr) {
        return;
    }
    for (const SettingSchemaEntry* row = childTable; row->handler != nullptr; ++row) {
        row->handler(context, element, row->elementName, row->gpdKeyword, row->valueMap, row->childTable, write,
                     row->lockId, lockAware, lockDocument, row->lockPath);
    }
}

void ExportDevmodeLockedAttribute(const SettingsXmlContext* context, IXMLDOMElement* element, LONG lockId)
{
    // A negative id stands for a row without a lock, so it must be refused before the cast to
    // FeatureId.
    if (context == nullptr || context->lockStatesFromDevmode == 0 || context->devmodeContext == nullptr ||
        lockId < 0) {
        return;
    }
    WCHAR word[kSettingsTextCapacity] = {};
    GetFeatureLockStateText(context->devmodeContext->privateDevmode, static_cast<FeatureId>(lockId), word,
                            kSettingsTextCapacity);
    WriteLockedAttribute(element, word);
}

bool MayImportFieldValue(const SettingsXmlContext* context, LONG lockId, BOOL lockAware, bool acceptLockDocument)
{
    // Comes first because the next test lets a lock-aware import through whatever the record
    // locks, and an ordinary user's run must still stop at a global lock.
    if (IsHeldByGlobalLock(context, lockId)) {
        return false;
    }
    // With `acceptLockDocument` false, a context that has only lockStatesFromLockDocument falls
    // through to the record's locks, where MayImportSettingValue would take the value.
    if (lockAware && context != nullptr &&
        (context->lockStatesFromDevmode != 0 || (acceptLockDocument && context->lockStatesFromLockDocument != 0))) {
        return true;
    }
    return !IsSettingLocked(context, lockId);
}

LONG ProcessLayoutFlagBit(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                          SettingValueMap valueMap, BOOL write, LONG lockId, BOOL lockAware, BYTE PrivateDevmode::*field,
                          BYTE bit)
{
    return settings_families::RunFieldElement(
        context, parent, elementName, "", FieldGate::None, write, lockId, lockAware, false,
        [&](const PrivateDevmode& record) {
            // The masked bit is reduced to 1 or 0 because the map works with those numbers: a set
            // bit 0x04 would otherwise look up 4.
            return settings_families::WordOfNumber(valueMap.numbers, (record.*field & bit) != 0 ? 1 : 0);
        },
        [&](PrivateDevmode& record, const WCHAR* text) {
            const std::optional<LONG> number = settings_families::NumberOfWord(valueMap.numbers, text);
            if (number == 1) {
                // Only this bit changes and the rest of the byte is kept: 0x05 with bit 0x02
                // becomes 0x07 here, and 0x07 goes back to 0x05 in the branch below.
                record.*field = static_cast<BYTE>(record.*field | bit);
            } else if (number == 0) {
                record.*field = static_cast<BYTE>(record.*field & ~bit);
            } else {
                NoteIgnoredWord(context, elementName, text, kIgnoredUnknownWord);
            }
        });
}

namespace {

// The frame of the two option families: gate, element, the export or import step, the lock word,
// the child rows.
template <typename ExportStep, typename ImportStep>
LONG RunOptionElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                      const char* gpdKeyword, bool hasValue, const SettingSchemaEntry* childTable, BOOL write,
                      LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument, const WCHAR* lockPath,
                      ExportStep exportStep, ImportStep importStep)
{
    if (context == nullptr || context->coreHelper == nullptr || !IsFeatureAvailable(context, gpdKeyword)) {
        return 0;
    }
    // A row with a lock path is a device setting: only an administrator's run changes it.
    if (lockPath != nullptr && LeftOutWithoutAdministerAccess(context, parent, elementName, write)) {
        return 0;
    }
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (write) {
        if (hasValue) {
            // The step gets the DomRef by reference because it may create the element, so
            // element.get() has to be read after it.
            exportStep(element);
            ExportLockedAttribute(context, element.get(), elementName, lockId, lockDocument, lockPath);
        }
        // A row with children needs an element even if it has no value or its option could not be
        // read, since CallChildRows does nothing without one.
        if (childTable != nullptr && !element) {
            element.reset(AppendChildElement(parent, elementName));
        }
    } else if (element && hasValue) {
        // The value is judged before the element's lock word is stored. In the other order, an
        // ordinary user's document with `locked` "global" would set the lock first and then have
        // its own value held back by it.
        if (MayImportSettingValue(context, lockId, lockAware)) {
            WCHAR text[kSettingsTextCapacity];
            ReadValue(element.get(), text);
            importStep(static_cast<const WCHAR*>(text));
        }
        ImportLockedAttribute(context, element.get(), lockId, lockAware);
    }
    // Children run even when this element's value was held back, each under its own row's lock id.
    // On import a missing element is null here and ends the descent.
    CallChildRows(context, element.get(), childTable, write, lockAware, lockDocument);
    return 0;
}

// Whether the core helper lists the option among the feature's options.
bool FeatureListsOption(const SettingsXmlContext* context, const char* feature, const char* option)
{
    IPrintCoreHelper* helper = CoreHelperOf(context);
    PCSTR* options = nullptr;
    DWORD count = 0;
    if (helper == nullptr || helper->EnumOptions(nullptr, 0, feature, &options, &count) != S_OK) {
        return false;
    }
    for (DWORD i = 0; i < count && options != nullptr; ++i) {
        if (options[i] != nullptr && std::strcmp(options[i], option) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ExportOptionWord(const SettingsXmlContext* context, DomRef<IXMLDOMElement>& element, IXMLDOMElement* parent,
                      const WCHAR* elementName, const char* gpdKeyword, const OptionValueMapEntry* map)
{
    std::string option;
    if (ReadSelectedOption(context, gpdKeyword, option) != S_OK) {
        return;
    }
    // Created before the map lookup, so an option that has no word still gets an element, only
    // without a value.
    if (!element) {
        element.reset(AppendChildElement(parent, elementName));
    }
    const WCHAR* word = WordOfOption(map, option.c_str());
    if (word != nullptr) {
        SetValueAttribute(element.get(), word);
    }
}

const char* ImportOptionWord(const SettingsXmlContext* context, const WCHAR* elementName, const char* gpdKeyword,
                             const OptionValueMapEntry* map, const WCHAR* text)
{
    const char* option = OptionOfWord(map, text, false);
    if (option == nullptr) {
        NoteUnknownOptionWord(context, elementName, map, text, false);
        return nullptr;
    }
    if (!SnapshotHasOption(context, gpdKeyword, option)) {
        NoteIgnoredWord(context, elementName, text, kIgnoredMissingOption);
        return nullptr;
    }
    // The returned option is the one asked for; a caller cannot take it as proof that the
    // selection now holds.
    SelectOption(context, gpdKeyword, option);
    return option;
}

LONG ProcessGpdOptionElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                             const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry* childTable,
                             BOOL write, LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument,
                             const WCHAR* lockPath)
{
    const OptionValueMapEntry* map = valueMap.options;
    // A null map makes the row a container: value and lock word are skipped in both directions and
    // only the child rows run.
    return RunOptionElement(
        context, parent, elementName, gpdKeyword, map != nullptr, childTable, write, lockId, lockAware, lockDocument,
        lockPath,
        [&](DomRef<IXMLDOMElement>& element) {
            ExportOptionWord(context, element, parent, elementName, gpdKeyword, map);
        },
        [&](const WCHAR* text) { ImportOptionWord(context, elementName, gpdKeyword, map, text); });
}

LONG ProcessNumericOptionElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                                 const char* gpdKeyword, SettingValueMap, const SettingSchemaEntry* childTable,
                                 BOOL write, LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument,
                                 const WCHAR* lockPath)
{
    // There is no map here: the option keyword itself is the document's word, so the row counts as
    // having a value even though its value map is ignored.
    return RunOptionElement(
        context, parent, elementName, gpdKeyword, true, childTable, write, lockId, lockAware, lockDocument, lockPath,
        [&](DomRef<IXMLDOMElement>& element) {
            std::string option;
            WCHAR text[kAnsiToWideFixedCapacity];
            if (ReadSelectedOption(context, gpdKeyword, option) != S_OK ||
                !AnsiToWideFixed(option.c_str(), static_cast<int>(option.size() + 1), text)) {
                return;
            }
            if (!element) {
                element.reset(AppendChildElement(parent, elementName));
            }
            // An option that is no number in its plain form is one the import would refuse.
            long long number = 0;
            if (ParseDecimal(text, &number) && DecimalText(number) == std::u16string(text)) {
                SetValueAttribute(element.get(), text);
            }
        },
        [&](const WCHAR* text) {
            long long number = 0;
            if (text[0] == u'\0') {
                return;  // an element without a value, as an export writes for an option that is no number
            }
            if (!ParseDecimal(text, &number)) {
                NoteRefusedValue(context, elementName, text, "is not a decimal number of at most 11 characters");
                return;
            }
            const std::string option = std::to_string(number);
            // The text itself must be the option's keyword ("+5" or "007" names none).
            if (DecimalText(number) != std::u16string(text) || !FeatureListsOption(context, gpdKeyword, option.c_str())) {
                NoteRefusedValue(context, elementName, text, "names no option of the feature");
                return;
            }
            SelectOption(context, gpdKeyword, option.c_str());
        });
}
