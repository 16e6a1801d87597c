// What the element handlers of the settings document share: the selected option of a GPD feature
// and its selection through the core helper, the value maps in both directions, strict number
// reading, and the note of a refused value.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "settings/document/settings_schema.h"
#include "win/types.h"

struct IPrintCoreHelper;
struct PrivateDevmode;
class GdlSnapshot;

// The values an import refused, one line each ("Scaling: "401" is outside 1..400"), and what it
// left out without refusing the document ("BinNames: has 40 children; ...").
struct SettingsImportIssues {
    std::vector<std::string> refused;
    std::vector<std::string> ignored;
};

// Notes that the element's value was refused and why; nothing without a place for notes.
void NoteRefusedValue(const SettingsXmlContext* context, const WCHAR* elementName, const WCHAR* value,
                      const char* reason);

// Notes that the element was left out of the import, and why; the import goes on.
void NoteIgnoredElement(const SettingsXmlContext* context, const WCHAR* elementName, const char* reason);

// Why a device row's element was left out of an import.
inline constexpr const char* kIgnoredWithoutAdministerAccess = "left out: the run may not administer the printer";
inline constexpr const char* kIgnoredForGlobalLock =
    "left out: locked globally by the administrator, and the run may not administer the printer";
inline constexpr const char* kIgnoredLayoutForGlobalLock =
    "left out but for the selected layout's own settings: the layout is locked globally by the administrator, "
    "and the run may not administer the printer";
inline constexpr const char* kIgnoredWithoutLockDocument =
    "left out: taken only by a lock-aware import with lock states from the lock document";

// Why an import left a word out: no word of the element's map, or one that names an option the
// printer does not have.
inline constexpr const char* kIgnoredUnknownWord = "is no word of the element";
inline constexpr const char* kIgnoredUnknownWordCase = "is no word of the element (its words are compared with case)";
inline constexpr const char* kIgnoredMissingOption = "names an option the printer does not have";
inline constexpr const char* kIgnoredUnknownPaper = "is no word of the element and no form of the printer";

// Notes that the element's word was left out, and why; nothing for an empty text (an element
// without a value gives no word). The import goes on.
void NoteIgnoredWord(const SettingsXmlContext* context, const WCHAR* elementName, const WCHAR* word,
                     const char* reason);
// The same for a word of an option map: kIgnoredUnknownWordCase when the map has the word in
// another case and compares with case, else kIgnoredUnknownWord.
void NoteUnknownOptionWord(const SettingsXmlContext* context, const WCHAR* elementName,
                           const OptionValueMapEntry* map, const WCHAR* word, bool ignoreCase);

// An import in a run that may not administer the printer leaves a device row whole (its options,
// printer data and lock states): true then, noting the element as left out when the document
// gives it. False on export and in an administrator's run.
bool LeftOutWithoutAdministerAccess(const SettingsXmlContext* context, IXMLDOMElement* parent,
                                    const WCHAR* elementName, BOOL write);

PrivateDevmode* PrivateRecordOf(const SettingsXmlContext* context);
DEVMODEW* PublicRecordOf(const SettingsXmlContext* context);
IPrintCoreHelper* CoreHelperOf(const SettingsXmlContext* context);
GdlSnapshot* SnapshotOf(const SettingsXmlContext* context);

// GetOption of the feature on the core helper's current settings. S_OK with the option's keyword
// in `option`; any other answer leaves `option` empty (a success without a text included). The
// helper's text is freed through the context.
HRESULT ReadSelectedOption(const SettingsXmlContext* context, const char* feature, std::string& option);
// SetOptions of the one pair {feature, option}, conflict resolution on.
HRESULT SelectOption(const SettingsXmlContext* context, const char* feature, const char* option);
// Whether the context's snapshot has the option (false without a snapshot).
bool SnapshotHasOption(const SettingsXmlContext* context, const char* feature, const char* option);

// The word of the first entry whose option equals `option` exactly; null when none does.
const WCHAR* WordOfOption(const OptionValueMapEntry* map, const char* option);
// The option of the first entry whose word equals `word` (exactly, or without regard to case);
// null when none does.
const char* OptionOfWord(const OptionValueMapEntry* map, const WCHAR* word, bool ignoreCase);

// The element's `value` into a cleared buffer of kSettingsTextCapacity characters; false when the
// element has no `value` (the buffer is then empty), which is not the same as an empty one: an
// export leaves out a value its import could not take back, and the stored value then stays.
bool ReadValue(IXMLDOMElement* element, WCHAR* buffer);

// Reads a whole signed decimal number: an optional sign and 1 to 10 digits (11 characters at
// most), nothing else. False for anything else, leaving *number alone.
bool ParseDecimal(const WCHAR* text, long long* number);

// The numbers a number element takes: its import refuses any other, so its export writes no other.
struct DecimalRange {
    long long minimum;
    long long maximum;
    constexpr bool Holds(long long number) const { return number >= minimum && number <= maximum; }
};

// ParseDecimal within the range; a refused text is noted for the element.
bool ReadDecimalInRange(const SettingsXmlContext* context, const WCHAR* elementName, const WCHAR* text,
                        DecimalRange range, LONG* number);
// The decimal text of a number.
std::u16string DecimalText(long long number);
// The decimal text of a number the range holds; none for another, which the export then leaves
// out, as a value without a word.
std::optional<std::u16string> DecimalTextWithin(DecimalRange range, long long number);
