// Device containers and the device rows of the printer settings that reach beyond one GPD
// option: the fax reconciliation, the hard disk, the display language and the PostScript memory.
#include <cstring>
#include <string>

#include "capability/snapshot/core_helper_context.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "settings/document/settings_branch_handlers.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_option_presence.h"
#include "settings/document/settings_walker.h"
#include "settings/text/text_conversion.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/value_types.h"
#include "win/wstring.h"

namespace {

// One row of the table that is searched in both directions. An empty keyword ends the table, so
// new rows must go before that last one.
struct LanguageKeyword {
    const char* keyword;
    LANGID language;
};

// Display-language keywords and their LANGIDs ("ITALIAN" has no word in the language map, so it is
// never exported or imported).
constexpr LanguageKeyword kLanguageKeywordTable[] = {
    {"DEFAULT_LANGUAGE", 0x0000}, {"ARABIC", 0x0401},  {"CHI_SIMP", 0x0804}, {"CHI_TRAD", 0x0404},
    {"CZECH", 0x0405},            {"DANISH", 0x0406},  {"DUTCH", 0x0413},    {"ENGLISH", 0x0409},
    {"FINNISH", 0x040B},          {"FRENCH", 0x040C},  {"GERMAN", 0x0407},   {"GREEK", 0x0408},
    {"HUNGARIAN", 0x040E},        {"ITALIAN", 0x0410}, {"JAPANESE", 0x0411}, {"KOREAN", 0x0412},
    {"NORWEGAN", 0x0414},         {"POLISH", 0x0415},  {"PORTBRZL", 0x0416}, {"ROMANIAN", 0x0418},
    {"RUSSIAN", 0x0419},          {"SPANISH", 0x0C0A}, {"SWEDISH", 0x041D},  {"TURKISH", 0x041F},
    {"", 0},
};

// Printer data value names. ProcessLanguageElement reads and writes the first as a four-byte
// DWORD; ProcessHardDiskElement writes the second after an import.
constexpr const WCHAR* kLanguageIdValue = u"LanguageId";
constexpr const WCHAR* kHardDiskInstalledValue = u"HardDiskInstalled";
// Option names as the printer description spells them. Reads compare them with case ignored, while
// SelectOption receives them exactly as written here.
constexpr const char* kInstalled = "Installed";
constexpr const char* kNotInstalled = "NotInstalled";
// Longest decimal text of a PostScript memory amount (a 32-bit number).
constexpr size_t kMaxMemoryDigits = 10;

// Searches by language and returns a pointer into the static table, so the caller frees nothing.
// 0x0407 gives "GERMAN" and 0 gives "DEFAULT_LANGUAGE"; an id without a row gives null.
const char* KeywordOfLanguage(LANGID language)
{
    for (const LanguageKeyword* row = kLanguageKeywordTable; *row->keyword != '\0'; ++row) {
        if (row->language == language) {
            return row->keyword;
        }
    }
    return nullptr;
}

// The reverse search, with case respected. An unknown keyword gives 0, which is also the id of
// "DEFAULT_LANGUAGE", so callers cannot tell the two apart.
LANGID LanguageOfKeyword(const char* keyword)
{
    for (const LanguageKeyword* row = kLanguageKeywordTable; *row->keyword != '\0'; ++row) {
        if (std::strcmp(row->keyword, keyword) == 0) {
            return row->language;
        }
    }
    return 0;
}

bool OptionIs(const SettingsXmlContext* context, const char* feature, const char* option)
{
    std::string current;
    // A feature whose selection cannot be read answers false, the same as a feature set to another
    // option.
    return ReadSelectedOption(context, feature, current) == S_OK && _stricmp(current.c_str(), option) == 0;
}

// The `locked` word of the child element; empty when the child or the attribute is missing.
std::u16string ChildLockWord(IXMLDOMElement* parent, const WCHAR* name)
{
    WCHAR word[kSettingsTextCapacity] = {};
    DomRef<IXMLDOMElement> child(FindChildElement(parent, name));
    if (child) {
        ReadLockedAttribute(child.get(), word, kSettingsTextCapacity);
    }
    return word;
}

// A whole positive decimal number of at most ten digits that fits 32 bits; 0 for anything else.
DWORD ParseMemoryAmount(const WCHAR* text)
{
    const size_t length = wcslen(text);
    // The length limit also keeps the sum below from overflowing: ten digits reach at most
    // 9999999999, well within 64 bits.
    if (length == 0 || length > kMaxMemoryDigits) {
        return 0;
    }
    unsigned long long amount = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return 0;
        }
        amount = amount * 10 + static_cast<unsigned>(text[i] - u'0');
    }
    // "4294967295" is the largest amount accepted; "4294967296" has ten digits too but gives 0.
    // Leading zeros are allowed within the ten characters, and "0" itself gives 0, which the
    // caller treats as refused.
    return amount <= 0xFFFFFFFFull ? static_cast<DWORD>(amount) : 0;
}

}  // namespace

void ReconcileFaxInstallableOptions(const SettingsXmlContext* context, IXMLDOMElement* installableOptions)
{
    // Both the core helper and the snapshot must be there before options are read or changed.
    if (CoreHelperOf(context) == nullptr || SnapshotOf(context) == nullptr) {
        return;
    }
    // A printer cannot be a fax with a printer and a fax only at once.
    if (!OptionIs(context, "Fax", kInstalled) || !OptionIs(context, "FaxOnly", kInstalled)) {
        return;
    }
    // The locks decide which option gives way. A missing lock word reads as empty, not as
    // "unlocked", so an element without a lock on Fax makes FaxOnly the one that is switched off.
    // The comparison respects case.
    const std::u16string faxOnlyLock = ChildLockWord(installableOptions, u"FaxOnly");
    const std::u16string faxLock = ChildLockWord(installableOptions, u"Fax");
    if (faxOnlyLock == u"global" && faxLock == u"unlocked") {
        SelectOption(context, "Fax", kNotInstalled);
    } else {
        SelectOption(context, "FaxOnly", kNotInstalled);
    }
}

BRANCH_ELEMENT_HANDLER(ProcessDeviceContainerElement)
{
    // The devmode context is required before the walk. The write flag goes along to the access
    // check because the rule for leaving an element out depends on the direction.
    if (context == nullptr || context->devmodeContext == nullptr ||
        LeftOutWithoutAdministerAccess(context, parent, elementName, write)) {
        return 0;
    }
    // The children are processed before the fax options are reconciled, so the check below sees
    // the selections this walk has just made.
    ProcessSettingsElement(context, parent, elementName, childTable, write, lockAware, lockDocument);
    if (elementName != nullptr && wcscmp(elementName, u"InstallableOptions") == 0) {
        // Looked up after the walk, since an export may have created the element only during it.
        DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
        ReconcileFaxInstallableOptions(context, element.get());
    }
    return 0;
}

BRANCH_ELEMENT_HANDLER(ProcessFormToTrayAssignmentElement)
{
    // Without administer access the branch may be left out as a whole, before a child row is
    // visited.
    if (LeftOutWithoutAdministerAccess(context, parent, elementName, write)) {
        return 0;
    }
    return ProcessSettingsElement(context, parent, elementName, childTable, write, lockAware, lockDocument);
}

BRANCH_ELEMENT_HANDLER(ProcessPrinterAccountTrackingQuotaElement)
{
    // The two account-track options are required for an export only; an import reaches the walk
    // without them. They are tested before the access check, so an export for a printer lacking
    // either option ends here.
    if (context == nullptr || context->devmodeContext == nullptr ||
        (write && !(HasAccountTrackOption(context) && HasAccountTrackOptionB(context))) ||
        LeftOutWithoutAdministerAccess(context, parent, elementName, write)) {
        return 0;
    }
    return ProcessSettingsElement(context, parent, elementName, childTable, write, lockAware, lockDocument);
}

BRANCH_ELEMENT_HANDLER(ProcessHardDiskElement)
{
    // The disk's option and the printer's record of it change together, in an administrator's run.
    if (context == nullptr || context->devmodeContext == nullptr || CoreHelperOf(context) == nullptr ||
        LeftOutWithoutAdministerAccess(context, parent, elementName, write)) {
        return 0;
    }
    // The shared option handler does the document side first: it exports the option, or applies
    // the imported one that is read back below.
    ProcessGpdOptionElement(context, parent, elementName, gpdKeyword, valueMap, childTable, write, lockId, lockAware,
                        lockDocument, lockPath);
    // The printer's own record of its disk follows an import only: an export writes nothing but
    // the document.
    if (write) {
        return 0;
    }
    std::string option;
    // The option is read back rather than taken from the document, so the record follows what is
    // really selected, even if the import changed nothing. When it cannot be read, the record
    // stays as it was.
    if (ReadSelectedOption(context, gpdKeyword, option) == S_OK) {
        // Two spellings count as present, with case ignored: "Installed" and "True" give 1, while
        // "NotInstalled" or another option gives 0.
        const DWORD installed =
            _stricmp(option.c_str(), kInstalled) == 0 || _stricmp(option.c_str(), "True") == 0 ? 1 : 0;
        BranchWritePrinterData(context, kHardDiskInstalledValue, REG_DWORD, &installed, sizeof installed);
    }
    return 0;
}

// Carries the display language between the document and the LanguageId printer data value instead
// of a selected option. An export goes from id to keyword to the map row with that option, and
// writes the row's word. An import finds the row by its word, checks that the printer has the
// option and stores an id. Both directions walk the value map, so a row without one is skipped.
BRANCH_ELEMENT_HANDLER(ProcessLanguageElement)
{
    if (context == nullptr || !IsFeatureAvailable(context, gpdKeyword) || valueMap.options == nullptr) {
        return 0;
    }
    if (write) {
        DomRef<IXMLDOMElement> element = BranchFindOrAppend(parent, elementName);
        // A missing or unreadable value counts as 0, which exports as "DEFAULT_LANGUAGE" if the
        // map has that option. The cast keeps the low 16 bits, the size of a LANGID.
        const LANGID language = static_cast<LANGID>(BranchReadPrinterDword(context, kLanguageIdValue).value_or(0));
        // With 0x0407 stored, the keyword is "GERMAN" and the word comes from the map row whose
        // option is "GERMAN". If the id or the row is unknown, no value is set, but the element
        // remains and can still carry a lock word.
        if (const char* keyword = KeywordOfLanguage(language)) {
            for (const OptionValueMapEntry* entry = valueMap.options;
                 entry->option != nullptr && *entry->option != '\0'; ++entry) {
                if (std::strcmp(entry->option, keyword) == 0) {
                    SetValueAttribute(element.get(), entry->word);
                    break;
                }
            }
        }
        if (context->lockStatesFromLockDocument != 0) {
            BranchExportLockDocumentWord(element.get(), elementName, lockDocument, lockPath);
        }
        return 0;
    }
    // Asked after the export branch has returned, so reading the language out needs no administer
    // access while storing it does.
    if (LeftOutWithoutAdministerAccess(context, parent, elementName, write)) {
        return 0;
    }
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (!element) {
        return 0;
    }
    WCHAR value[kSettingsTextCapacity];
    ReadValue(element.get(), value);
    for (const OptionValueMapEntry* entry = valueMap.options; entry->option != nullptr && *entry->option != '\0';
         ++entry) {
        // Words match exactly, case included.
        if (wcscmp(entry->word, value) != 0) {
            continue;
        }
        GdlSnapshot* snapshot = SnapshotOf(context);
        // The map can list languages this printer does not offer, so the option must exist in the
        // snapshot before anything is stored. The note tells this case apart from an unknown word.
        if (snapshot == nullptr || snapshot->OptionExists(gpdKeyword, entry->option, 0) != S_OK) {
            NoteIgnoredWord(context, elementName, value, kIgnoredMissingOption);
            return 0;
        }
        char keyword[kWideToAnsiFixedCapacity] = {};
        const DWORD language = WideToAnsiFixed(entry->word, static_cast<int>(wcslen(entry->word)), keyword)
                                   ? LanguageOfKeyword(keyword)
                                   : 0;
        // Stored as a full DWORD because BranchReadPrinterDword accepts nothing but four bytes on
        // the next export.
        BranchWritePrinterData(context, kLanguageIdValue, REG_DWORD, &language, sizeof language);
        return 0;
    }
    // Reached when no row of the map has the word; a matching row returns from inside the loop.
    NoteUnknownOptionWord(context, elementName, valueMap.options, value, false);
    return 0;
}

// Moves the PostScript memory amount between the document and the core helper, not through printer
// data. Export and import both treat 0 as no amount, so 0 is neither written to the document nor
// set from it.
BRANCH_ELEMENT_HANDLER(ProcessPSMemoryElement)
{
    if (context == nullptr || context->coreHelper == nullptr) {
        return 0;
    }
    if (write) {
        DWORD amount = 0;
        const bool known = SUCCEEDED(context->coreHelper->GetPostScriptMemory(&amount)) && amount != 0;
        const bool lockWord = context->lockStatesFromLockDocument != 0 || context->lockStatesFromDevmode != 0;
        // With lock states in play the element is written even for an unknown amount, since it
        // still has to carry its lock word. Without them an unknown amount leaves no element at
        // all.
        if (!known && !lockWord) {
            return 0;
        }
        DomRef<IXMLDOMElement> element = BranchFindOrAppend(parent, elementName);
        if (known) {
            const std::string digits = std::to_string(amount);
            // Decimal digits are plain ASCII, so widening them one by one gives the right text.
            SetValueAttribute(element.get(), std::u16string(digits.begin(), digits.end()).c_str());
        }
        if (lockWord) {
            BranchExportLockDocumentWord(element.get(), elementName, lockDocument, lockPath);
        }
        return 0;
    }
    WCHAR value[kSettingsTextCapacity];
    // Handles the administrator gate and its notes, and clears the buffer, so the value can be
    // tested below without further setup.
    if (!BranchReadAdministratorValue(context, parent, elementName, lockAware, value)) {
        return 0;
    }
    // An element without a value (as an export writes for an unknown amount) gives no amount.
    if (value[0] == u'\0') {
        return 0;
    }
    const DWORD amount = ParseMemoryAmount(value);
    // Zero stands for each kind of refusal: a sign, a space, a letter, too many digits, a number
    // too large, or zero itself. "512" gives 512, while "512 KB" is refused and the present amount
    // is kept.
    if (amount == 0) {
        NoteRefusedValue(context, elementName, value,
                         "is not a whole positive number of kilobytes of at most 10 digits that fits 32 bits");
        return 0;
    }
    context->coreHelper->SetPostScriptMemory(amount);
    return 0;
}
