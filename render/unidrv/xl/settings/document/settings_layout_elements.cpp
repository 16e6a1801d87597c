// The layout and duplex branches' own handlers: pages per sheet (n-up count or booklet), poster
// size, duplex type, and the page-layout flags.
#include <string>

#include "settings/devmode/feature_lock_state.h"
#include "settings/document/settings_element_handlers.h"
#include "settings/document/settings_handler_families.h"

namespace {

constexpr const char* kNUpFeature = "JobNUpAllDocumentsContiguously";
constexpr const char* kBindingFeature = "JobBindAllDocuments";
// Serves in two roles: as the option of the binding feature, and as the key of the booklet's entry
// in the pages-per-sheet map, whose other entries are n-up options.
constexpr const char* kBookletOption = "Fold";

// The option frame of the variants below: gate, element, steps, lock word on export.
template <typename ExportStep, typename ImportStep>
LONG RunOptionVariant(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                      const char* feature, BOOL write, LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument,
                      const WCHAR* lockPath, bool lockWordFromDevmodeOnly, ExportStep exportStep,
                      ImportStep importStep)
{
    // An unavailable feature is skipped in both directions, its lock word included.
    if (context == nullptr || context->coreHelper == nullptr || !IsFeatureAvailable(context, feature)) {
        return 0;
    }
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (write) {
        // The step gets the reference itself, so that it can append a missing element and hand it
        // back. The lock word must therefore be written afterwards, on whatever element the step
        // has left.
        exportStep(element);
        // On this path the lock document and its path play no part, even when the caller passes
        // them.
        if (lockWordFromDevmodeOnly) {
            ExportDevmodeLockedAttribute(context, element.get(), lockId);
        } else {
            ExportLockedAttribute(context, element.get(), elementName, lockId, lockDocument, lockPath);
        }
        return 0;
    }
    // A missing element leaves both the selected option and the lock state as they are.
    if (!element) {
        return 0;
    }
    // The permission is worked out before the step runs, and so from the lock state that stood
    // before this element's own lock word is stored. A document that locks a setting can thus
    // still bring its value.
    importStep(element.get(), MayImportSettingValue(context, lockId, lockAware));
    return 0;
}

}  // namespace

// One element stands for two features, the n-up count and the binding. Export reads both to choose
// one word, and import selects both, so that an earlier booklet does not outlive a plain count,
// nor an earlier count a booklet.
LONG ProcessPagesPerSheetElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                                 const char*, SettingValueMap valueMap, const SettingSchemaEntry*, BOOL write,
                                 LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument, const WCHAR* lockPath)
{
    const OptionValueMapEntry* map = valueMap.options;
    PrivateDevmode* record = PrivateRecordOf(context);
    return RunOptionVariant(
        context, parent, elementName, kNUpFeature, write, lockId, lockAware, lockDocument, lockPath, true,
        [&](DomRef<IXMLDOMElement>& element) {
            std::string nUp;
            std::string binding;
            // Both options are needed to tell a booklet from a plain count. When either read
            // fails, nothing is appended, and an element that is already there keeps its value.
            if (ReadSelectedOption(context, kNUpFeature, nUp) != S_OK ||
                ReadSelectedOption(context, kBindingFeature, binding) != S_OK) {
                return;
            }
            if (!element) {
                element.reset(AppendChildElement(parent, elementName));
            }
            // A booklet is written as such. One page per sheet is written as "2" only in the n-up
            // layout, which never keeps one page; any other layout writes what it has, so that
            // its import gives one page back (a root without the layout selection included).
            const bool booklet = _stricmp(binding.c_str(), kBookletOption) == 0;
            // The booklet's word is looked up by the constant, not by the text just read, because
            // WordOfOption compares with case while the test above does not. A binding reported as
            // "FOLD" still finds its entry.
            const WCHAR* word = booklet ? WordOfOption(map, kBookletOption) : WordOfOption(map, nUp.c_str());
            if (word == nullptr) {
                return;
            }
            const bool nUpLayout = record != nullptr && (record->PageLayoutFlags & 0x02) != 0;
            // With n-up "1", no booklet and flag 0x02 set, the value is "2"; if the lock is also a
            // minimum, it becomes "2+". The map still needs a word for "1", since the lookup above
            // returns early without one.
            std::u16string value = !booklet && nUpLayout && nUp == "1" ? u"2" : word;
            if (record != nullptr && record->NUpLockIsMinimum == 1) {
                value += u'+';
            }
            SetValueAttribute(element.get(), value.c_str());
        },
        [&](IXMLDOMElement* element, bool mayTake) {
            if (mayTake) {
                WCHAR text[kSettingsTextCapacity];
                ReadValue(element, text);
                std::u16string word = text;
                // The plus sign is no part of the map's words and is taken off before the lookup:
                // "4+" is looked up as "4" with `minimum` true.
                const bool minimum = !word.empty() && word.back() == u'+';
                if (minimum) {
                    word.pop_back();
                }
                const char* option = OptionOfWord(map, word.c_str(), false);
                if (option == nullptr) {
                    // The note gets the text as the document has it, plus sign included, not the
                    // shortened word.
                    NoteUnknownOptionWord(context, elementName, map, text, false);
                } else {
                    // A booklet keeps one page in the n-up feature and leaves
                    // NUpPagesPerSheetSetting at its former count.
                    if (std::string(option) == kBookletOption) {
                        SelectOption(context, kNUpFeature, "1");
                        SelectOption(context, kBindingFeature, kBookletOption);
                    } else {
                        SelectOption(context, kNUpFeature, option);
                        if (record != nullptr) {
                            // std::stoi throws on a text that does not start with a number, so
                            // each map option other than the booklet's must be numeric and fit in
                            // a BYTE.
                            record->NUpPagesPerSheetSetting = static_cast<BYTE>(std::stoi(option));
                        }
                        SelectOption(context, kBindingFeature, "NONE");
                    }
                    if (record != nullptr) {
                        // Written for a word without the plus sign too, which clears a minimum set
                        // earlier. An unknown word does not get here and leaves the field alone.
                        record->NUpLockIsMinimum = minimum ? 1 : 0;
                    }
                }
            }
            // Runs even when the value may not be taken, because the lock word has rules of its
            // own.
            ImportLockedAttribute(context, element, lockId, lockAware);
        });
}

LONG ProcessPosterSizeElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                              const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry*, BOOL write,
                              LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument, const WCHAR* lockPath)
{
    const OptionValueMapEntry* map = valueMap.options;
    return RunOptionVariant(
        context, parent, elementName, gpdKeyword, write, lockId, lockAware, lockDocument, lockPath, false,
        [&](DomRef<IXMLDOMElement>& element) {
            std::string option;
            if (ReadSelectedOption(context, gpdKeyword, option) != S_OK) {
                return;
            }
            // Appended before the word is looked up, so an option without a word still gives an
            // element, which can then carry the lock word.
            if (!element) {
                element.reset(AppendChildElement(parent, elementName));
            }
            // One tile is no poster: in the poster layout it is written as the smallest poster.
            // Outside it, one tile has no word, so that the import leaves the count as it is.
            std::string posterOn;
            // If the poster switch cannot be read, the layout counts as no poster layout.
            const bool posterLayout = ReadSelectedOption(context, "PagePosterEnabled", posterOn) == S_OK &&
                                      _stricmp(posterOn.c_str(), "ON") == 0;
            // Option "1" is looked up as "4" in the poster layout and as "1" outside it; option
            // "9" is looked up as "9" in both.
            const WCHAR* word = WordOfOption(map, option == "1" && posterLayout ? "4" : option.c_str());
            if (word != nullptr) {
                SetValueAttribute(element.get(), word);
            }
        },
        [&](IXMLDOMElement* element, bool mayTake) {
            if (mayTake) {
                WCHAR text[kSettingsTextCapacity];
                ReadValue(element, text);
                ImportOptionWord(context, elementName, gpdKeyword, map, text);
            }
            ImportLockedAttribute(context, element, lockId, lockAware);
        });
}

// Export is a plain option word. Import has to square the wanted type with the duplex switch,
// JobDuplexSupport, and then chooses between the element's own lock word and the lock of that
// switch.
LONG ProcessDuplexTypeElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                              const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry*, BOOL write,
                              LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument, const WCHAR* lockPath)
{
    constexpr FeatureId kJobDuplexLockId = 46;
    const OptionValueMapEntry* map = valueMap.options;
    return RunOptionVariant(
        context, parent, elementName, gpdKeyword, write, lockId, lockAware, lockDocument, lockPath, false,
        [&](DomRef<IXMLDOMElement>& element) {
            ExportOptionWord(context, element, parent, elementName, gpdKeyword, map);
        },
        [&](IXMLDOMElement* element, bool mayTake) {
            // Stays false when the value may not be taken, its word is unknown or the printer
            // lacks the option. The lock step below then treats duplex as off, whatever the switch
            // says.
            bool duplexOn = false;
            if (mayTake) {
                WCHAR text[kSettingsTextCapacity];
                ReadValue(element, text);
                const char* option = OptionOfWord(map, text, false);
                if (option == nullptr) {
                    NoteUnknownOptionWord(context, elementName, map, text, false);
                } else if (!SnapshotHasOption(context, gpdKeyword, option)) {
                    NoteIgnoredWord(context, elementName, text, kIgnoredMissingOption);
                } else {
                    std::string support;
                    std::string chosen = option;
                    // Reads the switch as it is selected at this moment, so whatever sets
                    // JobDuplexSupport must be imported before this element.
                    if (ReadSelectedOption(context, "JobDuplexSupport", support) == S_OK) {
                        // The switch wins over the document: "VERTICAL" under "NONE" is selected
                        // as "NONE", and "NONE" under "AUTO" as "VERTICAL". With any other switch
                        // option, or an unreadable one, the document's option is selected
                        // unchanged.
                        if (support == "USEPRINTER" || support == "NONE") {
                            chosen = "NONE";
                        } else if (support == "AUTO" || support == "MANUAL") {
                            duplexOn = true;
                            if (chosen == "NONE") {
                                chosen = "VERTICAL";
                            }
                        }
                    }
                    SelectOption(context, gpdKeyword, chosen.c_str());
                }
            }
            // A global lock is noted as left out whether or not the run takes lock words.
            if (IsHeldByGlobalLock(context, lockId)) {
                ImportLockedAttribute(context, element, lockId, lockAware);
                return;
            }
            PrivateDevmode* record = PrivateRecordOf(context);
            // Repeats the conditions of ImportLockedAttribute, which cannot be called here because
            // it would store the element's own lock word in every case.
            if (!lockAware || context->lockStatesFromDevmode == 0 || lockId < 0 || record == nullptr) {
                return;
            }
            // With duplex off, the duplex type follows the lock of the duplex switch.
            WCHAR word[kSettingsTextCapacity] = {};
            // Takes the switch's lock state from the record, so that state has to be imported
            // before this one.
            GetFeatureLockStateText(record, kJobDuplexLockId, word, kSettingsTextCapacity);
            if (duplexOn || wcscmp(word, kLockWordUnlocked) == 0) {
                // Drops the switch's word first, so that it is not stored as the element's own
                // when the element gives no lock word.
                word[0] = 0;
                ReadLockedAttribute(element, word, kSettingsTextCapacity);
            }
            // With duplex off and the switch locked, `word` still holds the switch's lock text,
            // and the element's lock word is passed over.
            SetFeatureLockState(record, static_cast<FeatureId>(lockId), word);
        });
}

LONG ProcessPageLayoutFlagElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                                  const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry*,
                                  BOOL write, LONG lockId, BOOL lockAware, IXMLDOMElement*, const WCHAR*)
{
    // Both flags live in one byte of the record. Bit 0x02 is the one the pages-per-sheet export
    // tests for the n-up layout, so the two places must change together.
    BYTE bit = 0;
    if (gpdKeyword != nullptr && std::string(gpdKeyword) == "PageLayoutNUp") {
        bit = 0x02;
    } else if (gpdKeyword != nullptr && std::string(gpdKeyword) == "PageLayoutNormal") {
        bit = 0x01;
    } else {
        // Any other keyword, null included, does nothing: no element is written and no flag is
        // touched.
        return 0;
    }
    return ProcessLayoutFlagBit(context, parent, elementName, valueMap, write, lockId, lockAware,
                                &PrivateDevmode::PageLayoutFlags, bit);
}
