/*
 * Gives the element handlers guarded access to what a SettingsXmlContext carries, and turns
 * document text into options or numbers and back. On import, a handler reads the text with
 * ReadValue and passes it through a word map or the strict number parser; the result goes to
 * SelectOption or back to the caller. On export the path runs the other way, from
 * ReadSelectedOption through WordOfOption to a word. Values that cannot be taken end as notes in
 * the context's issue lists, which are the state shared by the note functions here; without such
 * lists the notes are dropped.
 */
#include "settings/document/settings_handler_support.h"

#include <cstring>

#include "capability/snapshot/core_helper_context.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_dom_ref.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/printcore.h"
#include "win/wstring.h"

namespace {

// Document text in a note: ASCII as it is, anything else as "?", long texts cut.
std::string NoteText(const WCHAR* text)
{
    // A text of exactly 40 characters is shown whole; one of 41 is shown as its first 40 followed
    // by "...".
    constexpr size_t kShown = 40;
    std::string note;
    size_t count = 0;
    for (; text != nullptr && text[count] != 0 && count < kShown; ++count) {
        const WCHAR c = text[count];
        // Control characters become "?" as well, so a line break in the document cannot split a
        // note, which has to stay on one line.
        note += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    if (text != nullptr && text[count] != 0) {
        note += "...";
    }
    return note;
}

}  // namespace

void NoteRefusedValue(const SettingsXmlContext* context, const WCHAR* elementName, const WCHAR* value,
                      const char* reason)
{
    if (context == nullptr || context->issues == nullptr) {
        return;
    }
    context->issues->refused.push_back(NoteText(elementName) + ": \"" + NoteText(value) + "\" " + reason);
}

void NoteIgnoredElement(const SettingsXmlContext* context, const WCHAR* elementName, const char* reason)
{
    if (context == nullptr || context->issues == nullptr) {
        return;
    }
    context->issues->ignored.push_back(NoteText(elementName) + ": " + reason);
}

void NoteIgnoredWord(const SettingsXmlContext* context, const WCHAR* elementName, const WCHAR* word,
                     const char* reason)
{
    if (context == nullptr || context->issues == nullptr || word == nullptr || word[0] == u'\0') {
        return;
    }
    context->issues->ignored.push_back(NoteText(elementName) + ": \"" + NoteText(word) + "\" " + reason);
}

void NoteUnknownOptionWord(const SettingsXmlContext* context, const WCHAR* elementName,
                           const OptionValueMapEntry* map, const WCHAR* word, bool ignoreCase)
{
    // The second, case-blind lookup only picks the reason for the note. The word stays refused
    // even when it differs from a map word by case alone.
    const bool otherCase = !ignoreCase && OptionOfWord(map, word, true) != nullptr;
    NoteIgnoredWord(context, elementName, word, otherCase ? kIgnoredUnknownWordCase : kIgnoredUnknownWord);
}

bool LeftOutWithoutAdministerAccess(const SettingsXmlContext* context, IXMLDOMElement* parent,
                                    const WCHAR* elementName, BOOL write)
{
    // A null context also answers false, so a caller that gets false has not had its context
    // checked.
    if (write || context == nullptr || context->administrator != FALSE) {
        return false;
    }
    // The lookup serves the note alone. The answer is true with or without the element, so the
    // caller must stop in both cases.
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (element) {
        NoteIgnoredElement(context, elementName, kIgnoredWithoutAdministerAccess);
    }
    return true;
}

PrivateDevmode* PrivateRecordOf(const SettingsXmlContext* context)
{
    // Null stands for a missing context, a missing devmode context or a missing record alike. The
    // record still belongs to the context, so callers change it in place and must not free it.
    if (context == nullptr || context->devmodeContext == nullptr) {
        return nullptr;
    }
    return context->devmodeContext->privateDevmode;
}

DEVMODEW* PublicRecordOf(const SettingsXmlContext* context)
{
    if (context == nullptr || context->devmodeContext == nullptr) {
        return nullptr;
    }
    return context->devmodeContext->publicDevmode;
}

IPrintCoreHelper* CoreHelperOf(const SettingsXmlContext* context)
{
    if (context == nullptr || context->coreHelper == nullptr) {
        return nullptr;
    }
    return context->coreHelper->GetCoreHelper();
}

GdlSnapshot* SnapshotOf(const SettingsXmlContext* context)
{
    if (context == nullptr || context->coreHelper == nullptr) {
        return nullptr;
    }
    return context->coreHelper->GetGdlSnapshot();
}

HRESULT ReadSelectedOption(const SettingsXmlContext* context, const char* feature, std::string& option)
{
    // Cleared before the first return, so a caller that reuses a string does not see the option of
    // an earlier feature after a failure.
    option.clear();
    IPrintCoreHelper* helper = CoreHelperOf(context);
    if (helper == nullptr || feature == nullptr) {
        return E_FAIL;
    }
    PCSTR text = nullptr;
    HRESULT result = helper->GetOption(nullptr, 0, feature, &text);
    // Success codes other than S_OK are turned into E_FAIL too, so comparing the result with S_OK
    // is enough for callers.
    if (result == S_OK && text != nullptr) {
        option = text;
    } else if (SUCCEEDED(result)) {
        result = E_FAIL;  // a success without a text names no option
    }
    // Comes after the copy into `option`, because the text must not be read once it is freed. The
    // context's coreHelper is known to be set here, since CoreHelperOf returned a helper.
    context->coreHelper->FreeOptionText(text);
    return result;
}

HRESULT SelectOption(const SettingsXmlContext* context, const char* feature, const char* option)
{
    IPrintCoreHelper* helper = CoreHelperOf(context);
    if (helper == nullptr || feature == nullptr || option == nullptr) {
        return E_FAIL;
    }
    // The pair holds only the two pointers, so both strings must live until SetOptions returns.
    const PRINT_FEATURE_OPTION pair = {feature, option};
    DWORD written = 0;
    DWORD detail = 0;
    // The count of pairs written and the detail code are dropped. A caller that must know which
    // option is in force after conflict resolution has to read it back.
    return helper->SetOptions(nullptr, 0, TRUE, &pair, 1, &written, &detail);
}

bool SnapshotHasOption(const SettingsXmlContext* context, const char* feature, const char* option)
{
    GdlSnapshot* snapshot = SnapshotOf(context);
    // Only S_OK counts as present; other success codes mean the option is not there.
    return snapshot != nullptr && snapshot->OptionExists(feature, option, 0) == S_OK;
}

const WCHAR* WordOfOption(const OptionValueMapEntry* map, const char* option)
{
    // A map ends at an entry whose option is null or empty, so entries placed after such a one are
    // not found. The option searched for must not be null.
    for (const OptionValueMapEntry* entry = map; entry != nullptr && entry->option != nullptr && *entry->option != 0;
         ++entry) {
        if (std::strcmp(entry->option, option) == 0) {
            return entry->word;
        }
    }
    return nullptr;
}

const char* OptionOfWord(const OptionValueMapEntry* map, const WCHAR* word, bool ignoreCase)
{
    for (const OptionValueMapEntry* entry = map; entry != nullptr && entry->option != nullptr && *entry->option != 0;
         ++entry) {
        // Where several words stand for one option, each leads to it on import, while WordOfOption
        // writes just the first on export. Entries before the end need a word, as it is compared
        // without a null check.
        if ((ignoreCase ? _wcsicmp(entry->word, word) : wcscmp(entry->word, word)) == 0) {
            return entry->option;
        }
    }
    return nullptr;
}

bool ReadValue(IXMLDOMElement* element, WCHAR* buffer)
{
    buffer[0] = 0;
    return GetValueAttribute(element, buffer, kSettingsTextCapacity);
}

bool ParseDecimal(const WCHAR* text, long long* number)
{
    // Ten digits give at most 9999999999, which cannot overflow a long long. Leading zeros count
    // as digits, so 1 written with ten zeros before it is refused.
    constexpr size_t kMaxDigits = 10;
    if (text == nullptr) {
        return false;
    }
    size_t at = 0;
    const bool negative = text[0] == u'-';
    if (text[0] == u'-' || text[0] == u'+') {
        at = 1;
    }
    long long value = 0;
    size_t digits = 0;
    for (; text[at] != 0; ++at, ++digits) {
        if (text[at] < u'0' || text[at] > u'9' || digits == kMaxDigits) {
            return false;
        }
        value = value * 10 + (text[at] - u'0');
    }
    // Catches the empty text and a sign alone, such as "-".
    if (digits == 0) {
        return false;
    }
    *number = negative ? -value : value;
    return true;
}

bool ReadDecimalInRange(const SettingsXmlContext* context, const WCHAR* elementName, const WCHAR* text,
                        DecimalRange range, LONG* number)
{
    long long value = 0;
    if (!ParseDecimal(text, &value)) {
        NoteRefusedValue(context, elementName, text, "is not a decimal number of at most 11 characters");
        return false;
    }
    // The cast to LONG below relies on this check, so the range itself must lie within what a LONG
    // can hold. "0400" passes a range of 1..400 as 400.
    if (!range.Holds(value)) {
        NoteRefusedValue(context, elementName, text,
                         ("is outside " + std::to_string(range.minimum) + ".." + std::to_string(range.maximum))
                             .c_str());
        return false;
    }
    *number = static_cast<LONG>(value);
    return true;
}

std::u16string DecimalText(long long number)
{
    const std::string digits = std::to_string(number);
    // Digits and the minus sign are ASCII, so widening them one character at a time gives correct
    // UTF-16.
    return std::u16string(digits.begin(), digits.end());
}

std::optional<std::u16string> DecimalTextWithin(DecimalRange range, long long number)
{
    if (!range.Holds(number)) {
        return std::nullopt;
    }
    return DecimalText(number);
}
