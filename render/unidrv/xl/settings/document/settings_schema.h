// The static schema of the settings XML document: one row per element, naming the handler that
// moves its setting, the GPD feature behind it, the words allowed in its `value`, its children,
// and the lock bit or lock-document path that guards it. Tables are constant data; a table ends
// with kSchemaTableEnd, and every walk stops at the first row without a handler.
#pragma once

#include <array>
#include <cstddef>

#include "settings/document/settings_xml_context.h"
#include "win/types.h"

struct IXMLDOMElement;
struct SettingSchemaEntry;

// Lengths of the handlers' text buffers, in wide characters. Attribute values are copied into
// them with a limit of kSettingsAttributeCopyBytes, so at most 249 characters of a value are taken.
inline constexpr size_t kSettingsTextCapacity = 500;
inline constexpr size_t kSettingsAttributeCopyBytes = 500;
// The longest value the handlers read whole; an import refuses a document with a longer one, and
// an export leaves a longer text out, so that no value is ever cut.
inline constexpr size_t kSettingsMaxValueChars = kSettingsAttributeCopyBytes / sizeof(WCHAR) - 1;

// Lock ids: the FeatureId whose lock bit guards a setting.
inline constexpr LONG kNoLockId = -1;
inline constexpr LONG kExpressModeLockId = 146;  // one past the last feature-table row

// `value` word <-> option keyword of the row's GPD feature. Arrays end with {u"", ""}; a walk stops
// at an entry whose option keyword is null or empty.
struct OptionValueMapEntry {
    const WCHAR* word;
    const char* option;
};

// `value` word <-> number kept in a PrivateDevmode field. Arrays end with an entry whose word is "".
struct IntValueMapEntry {
    const WCHAR* word;
    LONG number;
};

// A row's value map: option words, number words, or none. (Container rows that carry an empty
// text in this place have none: nothing reads it.)
struct SettingValueMap {
    const OptionValueMapEntry* options = nullptr;
    const IntValueMapEntry* numbers = nullptr;

    constexpr SettingValueMap() = default;
    constexpr SettingValueMap(const OptionValueMapEntry* optionWords) : options(optionWords) {}
    constexpr SettingValueMap(const IntValueMapEntry* numberWords) : numbers(numberWords) {}
    template <std::size_t N>
    constexpr SettingValueMap(const std::array<OptionValueMapEntry, N>& optionWords) : options(optionWords.data()) {}
};

// Moves one setting between the document and the DEVMODE / core helper. `write` non-zero exports
// into the document, zero imports from it; `lockAware` makes the document's lock states
// authoritative on import. `lockDocument` is the element that LoadPrinterLockSettings gave, or
// null. The result is 0; no caller reads it.
using SettingElementHandler = LONG (*)(const SettingsXmlContext* context, IXMLDOMElement* parent,
                                       const WCHAR* elementName, const char* gpdKeyword,
                                       SettingValueMap valueMap, const SettingSchemaEntry* childTable,
                                       BOOL write, LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument,
                                       const WCHAR* lockPath);

struct SettingSchemaEntry {
    const WCHAR* elementName;
    SettingElementHandler handler;
    const char* gpdKeyword;  // "" when the row has none
    SettingValueMap valueMap;
    const SettingSchemaEntry* childTable;  // null when the row has none
    LONG lockId;                           // kNoLockId for none
    // The element's parent path in the lock document, ending in "/" ("InstallableOptions/Trays/"),
    // "" for a top-level device setting, null for none.
    const WCHAR* lockPath;
};

inline constexpr SettingSchemaEntry kSchemaTableEnd = {u"", nullptr, "", {}, nullptr, kNoLockId, nullptr};
