// The element handler families of the settings document, which most schema rows use:
// - ProcessGpdOptionElement: one GPD feature, its option named by a word of the row's value map;
// - ProcessNumericOptionElement: one GPD feature whose options are numbers, written as they are;
// - templates over a PrivateDevmode field: boolean, choice, layout flag, string and number fields.
// Every family follows the lock rules of settings_lock_rules.h; the field templates write and
// read the lock word only from the PrivateDevmode's lock maps.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>

#include "settings/devmode/private_devmode.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_dom_ref.h"
#include "settings/document/settings_handler_support.h"
#include "settings/document/settings_lock_rules.h"
#include "settings/document/settings_option_presence.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/wstring.h"

// The option family. Export: the feature's selected option as the word the map pairs with it (no
// `value` for an option the map lacks). Import: the word (case counts) selects its option, when
// the snapshot has that option. Needs a core helper and IsFeatureAvailable of the keyword.
LONG ProcessGpdOptionElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                             const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry* childTable,
                             BOOL write, LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument,
                             const WCHAR* lockPath);

// The numeric-option family: the selected option written unchanged; on import a signed decimal of
// at most 11 characters that names an option of the feature (EnumOptions) is selected.
LONG ProcessNumericOptionElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                                 const char* gpdKeyword, SettingValueMap valueMap,
                                 const SettingSchemaEntry* childTable, BOOL write, LONG lockId, BOOL lockAware,
                                 IXMLDOMElement* lockDocument, const WCHAR* lockPath);

// Export of the PrivateDevmode's lock word (lockStatesFromDevmode, a DEVMODE context, a lock id).
void ExportDevmodeLockedAttribute(const SettingsXmlContext* context, IXMLDOMElement* element, LONG lockId);

// Whether a field element's value may be imported: lock-aware with lockStatesFromDevmode (or,
// where accepted, lockStatesFromLockDocument), or IsSettingLocked false; never IsHeldByGlobalLock.
bool MayImportFieldValue(const SettingsXmlContext* context, LONG lockId, BOOL lockAware,
                         bool acceptLockDocument = false);

// Which field elements also need IsFeatureAvailable of their row keyword.
enum class FieldGate { None, RowFeature };

namespace settings_families {

// The frame the field templates share. `exportValue(record)` gives the text to write (none: the
// element gets no `value`); `importValue(record, text)` stores a read text (an element without a
// `value` gives none).
template <typename ExportValue, typename ImportValue>
LONG RunFieldElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                     const char* gpdKeyword, FieldGate gate, BOOL write, LONG lockId, BOOL lockAware,
                     bool acceptLockDocument, ExportValue exportValue, ImportValue importValue)
{
    PrivateDevmode* record = PrivateRecordOf(context);
    if (record == nullptr || (gate == FieldGate::RowFeature && !IsFeatureAvailable(context, gpdKeyword))) {
        return 0;
    }
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (write) {
        if (!element) {
            element.reset(AppendChildElement(parent, elementName));
        }
        const std::optional<std::u16string> text = exportValue(*record);
        if (text) {
            SetValueAttribute(element.get(), text->c_str());
        }
        ExportDevmodeLockedAttribute(context, element.get(), lockId);
        return 0;
    }
    if (!element) {
        return 0;
    }
    if (MayImportFieldValue(context, lockId, lockAware, acceptLockDocument)) {
        WCHAR text[kSettingsTextCapacity];
        // An element without a value leaves the field: `value=""` is an empty text, no value none.
        if (ReadValue(element.get(), text)) {
            importValue(*record, static_cast<const WCHAR*>(text));
        }
    }
    ImportLockedAttribute(context, element.get(), lockId, lockAware);
    return 0;
}

// The word of the last entry whose number is `number`.
inline std::optional<std::u16string> WordOfNumber(const IntValueMapEntry* map, LONG number)
{
    std::optional<std::u16string> word;
    for (const IntValueMapEntry* entry = map; entry != nullptr && entry->word != nullptr && *entry->word != 0;
         ++entry) {
        if (entry->number == number) {
            word = entry->word;
        }
    }
    return word;
}

// The number of the last entry whose word equals the text without regard to case.
inline std::optional<LONG> NumberOfWord(const IntValueMapEntry* map, const WCHAR* text)
{
    std::optional<LONG> number;
    for (const IntValueMapEntry* entry = map; entry != nullptr && entry->word != nullptr && *entry->word != 0;
         ++entry) {
        if (_wcsicmp(entry->word, text) == 0) {
            number = entry->number;
        }
    }
    return number;
}

}  // namespace settings_families

// Boolean field: an 8-bit field holding 0 or 1, words from a map of the numbers 0 and 1.
template <auto Field, FieldGate Gate = FieldGate::None>
LONG ProcessBooleanFieldElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                                const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry*, BOOL write,
                                LONG lockId, BOOL lockAware, IXMLDOMElement*, const WCHAR*)
{
    return settings_families::RunFieldElement(
        context, parent, elementName, gpdKeyword, Gate, write, lockId, lockAware, false,
        [&](const PrivateDevmode& record) -> std::optional<std::u16string> {
            const LONG value = record.*Field;
            return value == 0 || value == 1 ? settings_families::WordOfNumber(valueMap.numbers, value)
                                            : std::nullopt;
        },
        [&](PrivateDevmode& record, const WCHAR* text) {
            const std::optional<LONG> number = settings_families::NumberOfWord(valueMap.numbers, text);
            if (number && (*number == 0 || *number == 1)) {
                record.*Field = static_cast<std::remove_reference_t<decltype(record.*Field)>>(*number);
            } else {
                NoteIgnoredWord(context, elementName, text, kIgnoredUnknownWord);
            }
        });
}

// Choice field: an 8-bit field holding the number of one map entry.
template <auto Field, FieldGate Gate = FieldGate::None>
LONG ProcessChoiceFieldElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                               const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry*, BOOL write,
                               LONG lockId, BOOL lockAware, IXMLDOMElement*, const WCHAR*)
{
    return settings_families::RunFieldElement(
        context, parent, elementName, gpdKeyword, Gate, write, lockId, lockAware, false,
        [&](const PrivateDevmode& record) {
            return settings_families::WordOfNumber(valueMap.numbers, static_cast<LONG>(record.*Field));
        },
        [&](PrivateDevmode& record, const WCHAR* text) {
            const std::optional<LONG> number = settings_families::NumberOfWord(valueMap.numbers, text);
            if (number) {
                record.*Field = static_cast<std::remove_reference_t<decltype(record.*Field)>>(*number);
            } else {
                NoteIgnoredWord(context, elementName, text, kIgnoredUnknownWord);
            }
        });
}

// Layout flag: one bit of an 8-bit field, "On" (number 1) sets it and "Off" (0) clears it.
LONG ProcessLayoutFlagBit(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                          SettingValueMap valueMap, BOOL write, LONG lockId, BOOL lockAware, BYTE PrivateDevmode::*field,
                          BYTE bit);

template <BYTE PrivateDevmode::*Field, BYTE Bit>
LONG ProcessLayoutFlagElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                              const char*, SettingValueMap valueMap, const SettingSchemaEntry*, BOOL write, LONG lockId,
                              BOOL lockAware, IXMLDOMElement*, const WCHAR*)
{
    return ProcessLayoutFlagBit(context, parent, elementName, valueMap, write, lockId, lockAware, Field, Bit);
}

// String field: a wide-character array. A value that does not fit with its terminator is refused
// rather than stored cut.
template <auto Field, FieldGate Gate = FieldGate::None>
LONG ProcessStringFieldElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                               const char* gpdKeyword, SettingValueMap, const SettingSchemaEntry*, BOOL write,
                               LONG lockId, BOOL lockAware, IXMLDOMElement*, const WCHAR*)
{
    return settings_families::RunFieldElement(
        context, parent, elementName, gpdKeyword, Gate, write, lockId, lockAware, true,
        [&](const PrivateDevmode& record) -> std::optional<std::u16string> {
            const auto& field = record.*Field;
            constexpr size_t kCapacity = std::extent_v<std::remove_reference_t<decltype(field)>>;
            // A record never validated may hold the field unterminated: what reads back is written.
            return std::u16string(field, wcsnlen(field, kCapacity - 1));
        },
        [&](PrivateDevmode& record, const WCHAR* text) {
            auto& field = record.*Field;
            constexpr size_t kCapacity = std::extent_v<std::remove_reference_t<decltype(field)>>;
            const size_t length = wcslen(text);
            if (length >= kCapacity) {
                NoteRefusedValue(context, elementName, text,
                                 ("is longer than " + std::to_string(kCapacity - 1) + " characters").c_str());
                return;
            }
            std::char_traits<WCHAR>::copy(field, text, length);
            std::char_traits<WCHAR>::assign(field + length, kCapacity - length, WCHAR{0});
        });
}

// Private string field: a string field whose text never leaves the DEVMODE. Export writes an
// empty `value`; an empty `value` on import leaves the field, so that a round trip keeps it.
template <auto Field, FieldGate Gate = FieldGate::None>
LONG ProcessPrivateStringFieldElement(const SettingsXmlContext* context, IXMLDOMElement* parent,
                                      const WCHAR* elementName, const char* gpdKeyword, SettingValueMap valueMap,
                                      const SettingSchemaEntry* childTable, BOOL write, LONG lockId, BOOL lockAware,
                                      IXMLDOMElement* lockDocument, const WCHAR* lockPath)
{
    if (PrivateRecordOf(context) == nullptr) {
        return 0;
    }
    if (write) {
        return settings_families::RunFieldElement(
            context, parent, elementName, gpdKeyword, Gate, write, lockId, lockAware, true,
            [](const PrivateDevmode&) -> std::optional<std::u16string> { return std::u16string(); },
            [](PrivateDevmode&, const WCHAR*) {});
    }
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    WCHAR text[kSettingsTextCapacity] = {};
    if (element) {
        ReadValue(element.get(), text);
    }
    if (text[0] == u'\0') {
        // Only the lock word, if any, is taken.
        if (element) {
            ImportLockedAttribute(context, element.get(), lockId, lockAware);
        }
        return 0;
    }
    return ProcessStringFieldElement<Field, Gate>(context, parent, elementName, gpdKeyword, valueMap, childTable,
                                                  write, lockId, lockAware, lockDocument, lockPath);
}

// Number field: a signed 8-bit field; an import takes a whole decimal the range holds.
template <auto Field, DecimalRange Range, FieldGate Gate = FieldGate::None>
LONG ProcessNumberFieldElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                               const char* gpdKeyword, SettingValueMap, const SettingSchemaEntry*, BOOL write,
                               LONG lockId, BOOL lockAware, IXMLDOMElement*, const WCHAR*)
{
    return settings_families::RunFieldElement(
        context, parent, elementName, gpdKeyword, Gate, write, lockId, lockAware, false,
        [&](const PrivateDevmode& record) {
            return DecimalTextWithin(Range, static_cast<long long>(record.*Field));
        },
        [&](PrivateDevmode& record, const WCHAR* text) {
            LONG number = 0;
            // An element without a value (as an export writes for a number out of range) gives none.
            if (text[0] != u'\0' && ReadDecimalInRange(context, elementName, text, Range, &number)) {
                record.*Field = static_cast<std::remove_reference_t<decltype(record.*Field)>>(number);
            }
        });
}
