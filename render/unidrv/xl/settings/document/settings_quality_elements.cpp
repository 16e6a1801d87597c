// The quality and image-compression branches' own handlers: resolution (plain or enhanced), text
// as black, compression quality, and the two containers with conditions of their own.
#include <optional>
#include <string>

#include "capability/locks/preset_settings.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "settings/document/settings_element_handlers.h"
#include "settings/document/settings_handler_families.h"
#include "settings/document/settings_value_maps.h"
#include "settings/document/settings_walker.h"

namespace {

// Decides which feature the Resolution element stands for: where the snapshot has this one, it is
// read and written in place of "Resolution".
constexpr const char* kEnhancedResolutionFeature = "JobEnhancedPageResolution";

// The option family for a feature chosen at run time, then (import) `afterSelection` with the
// selected option.
template <typename AfterSelection>
LONG RunOptionFor(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                  const char* feature, SettingValueMap valueMap, BOOL write, LONG lockId, BOOL lockAware,
                  IXMLDOMElement* lockDocument, const WCHAR* lockPath, AfterSelection afterSelection)
{
    // Ends the call in both directions before the document is touched. The context is tested first
    // because the later tests dereference it, and a row without a value map has no words to
    // translate.
    if (context == nullptr || context->coreHelper == nullptr || !IsFeatureAvailable(context, feature) ||
        valueMap.options == nullptr) {
        return 0;
    }
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (write) {
        // The value goes first and is given the holder itself with the parent and name, since the
        // element may not exist yet. The lock attribute then goes on whatever element the holder
        // has.
        ExportOptionWord(context, element, parent, elementName, feature, valueMap.options);
        ExportLockedAttribute(context, element.get(), elementName, lockId, lockDocument, lockPath);
        return 0;
    }
    // On import an absent element changes neither the selection nor the lock state.
    if (!element) {
        return 0;
    }
    // The lock guards only the value. This test runs before the element's own locked attribute is
    // imported below, and that attribute is imported even when the value is refused.
    if (MayImportSettingValue(context, lockId, lockAware)) {
        WCHAR text[kSettingsTextCapacity];
        ReadValue(element.get(), text);
        const char* option = ImportOptionWord(context, elementName, feature, valueMap.options, text);
        // Null means there is no selected option to follow up, so the callback can rely on a real
        // option name.
        if (option != nullptr) {
            afterSelection(option);
        }
    }
    ImportLockedAttribute(context, element.get(), lockId, lockAware);
    return 0;
}

}  // namespace

// Runs the option family on the enhanced feature whatever keyword the row holds. After an import,
// the plain "Resolution" feature is also set to the base resolution that the chosen option names,
// so the two features move together.
LONG ProcessEnhancedResolutionElement(const SettingsXmlContext* context, IXMLDOMElement* parent,
                                      const WCHAR* elementName, const char*, SettingValueMap valueMap,
                                      const SettingSchemaEntry*, BOOL write, LONG lockId, BOOL lockAware,
                                      IXMLDOMElement* lockDocument, const WCHAR* lockPath)
{
    return RunOptionFor(context, parent, elementName, kEnhancedResolutionFeature, valueMap, write, lockId, lockAware,
                        lockDocument, lockPath, [&](const char* option) {
                            GdlSnapshot* snapshot = SnapshotOf(context);
                            BYTE base[kSettingsTextCapacity] = {};
                            BYTE* buffer = base;
                            DWORD size = sizeof(base);
                            DWORD dataType = 0;
                            // If the option has no readable BaseResolution attribute, the enhanced
                            // choice stands and the plain resolution stays as it was.
                            if (snapshot != nullptr &&
                                snapshot->GetOptionAttribute(kEnhancedResolutionFeature, option, "BaseResolution",
                                                             &dataType, &buffer, &size) == S_OK) {
                                // The attribute arrives as bytes. A zero in the last place makes
                                // sure the string read from this array ends inside it.
                                base[sizeof(base) - 1] = 0;
                                SelectOption(context, "Resolution", reinterpret_cast<const char*>(base));
                            }
                        });
}

// Sends the element to one of two features, so a document has a single Resolution element on
// either kind of printer. Without a snapshot the plain path is taken.
LONG ProcessResolutionElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                              const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry* childTable,
                              BOOL write, LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument,
                              const WCHAR* lockPath)
{
    GdlSnapshot* snapshot = SnapshotOf(context);
    if (snapshot != nullptr && snapshot->FeatureExists(kEnhancedResolutionFeature) == S_OK) {
        return ProcessEnhancedResolutionElement(context, parent, elementName, gpdKeyword, valueMap, childTable, write,
                                                lockId, lockAware, lockDocument, lockPath);
    }
    return ProcessGpdOptionElement(context, parent, elementName, "Resolution", valueMap, childTable, write, lockId,
                                   lockAware, lockDocument, lockPath);
}

// Two features can stand behind this element. The one whose selected option can be read is used,
// with JobPrtTxtAsBlk tried first, and the row's keyword is ignored.
LONG ProcessPrintTxtAsBlackElement(const SettingsXmlContext* context, IXMLDOMElement* parent,
                                   const WCHAR* elementName, const char*, SettingValueMap valueMap,
                                   const SettingSchemaEntry*, BOOL write, LONG lockId, BOOL lockAware,
                                   IXMLDOMElement* lockDocument, const WCHAR* lockPath)
{
    if (context == nullptr || context->coreHelper == nullptr) {
        return 0;
    }
    std::string option;
    const char* feature = "JobPrtTxtAsBlk";
    // The read serves only as a probe: the option text is not used afterwards, just the feature
    // name that answered.
    if (ReadSelectedOption(context, feature, option) != S_OK) {
        feature = "JobTextAsBlack";
        if (ReadSelectedOption(context, feature, option) != S_OK) {
            return 0;
        }
    }
    return RunOptionFor(context, parent, elementName, feature, valueMap, write, lockId, lockAware, lockDocument,
                        lockPath, [](const char*) {});
}

// The quality is a number in the private devmode record, not a printer option, so the handler
// reads and writes the field itself and needs neither keyword nor value map.
LONG ProcessJobImageCompressionQualityValueElement(const SettingsXmlContext* context, IXMLDOMElement* parent,
                                                   const WCHAR* elementName, const char*, SettingValueMap,
                                                   const SettingSchemaEntry*, BOOL write, LONG lockId, BOOL lockAware,
                                                   IXMLDOMElement*, const WCHAR*)
{
    if (context == nullptr || context->devmodeContext == nullptr) {
        return 0;
    }
    PrivateDevmode* record = PrivateRecordOf(context);
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (write) {
        if (!element) {
            element.reset(AppendChildElement(parent, elementName));
        }
        // Without a record the value is written empty. With one, a number outside the range gives
        // no text and no value is set. The lock attribute below is written in each case.
        if (record == nullptr) {
            SetValueAttribute(element.get(), u"");
        } else if (const std::optional<std::u16string> text =
                       DecimalTextWithin(kCompressionQualityRange, record->JobImageCompressionQualityValue)) {
            SetValueAttribute(element.get(), text->c_str());
        }
        ExportDevmodeLockedAttribute(context, element.get(), lockId);
        return 0;
    }
    if (!element) {
        return 0;
    }
    // A missing record or a lock stops only the number; the locked attribute is still imported
    // below.
    if (record != nullptr && MayImportFieldValue(context, lockId, lockAware)) {
        WCHAR text[kSettingsTextCapacity];
        ReadValue(element.get(), text);
        LONG number = 0;
        // The whole number is checked: "65586" is no quality of 50. An element without a value
        // (as an export writes for a quality out of range) leaves the stored one.
        if (text[0] != u'\0' && ReadDecimalInRange(context, elementName, text, kCompressionQualityRange, &number)) {
            // Narrowing comes after the range check: 65586 is 65536 + 50, so the cast alone would
            // turn it into 50.
            record->JobImageCompressionQualityValue = static_cast<SHORT>(number);
        }
    }
    ImportLockedAttribute(context, element.get(), lockId, lockAware);
    return 0;
}

// Wraps the plain container walk with a comparison of the preset selection before and after it.
LONG ProcessQualityElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                           const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry* childTable,
                           BOOL write, LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument,
                           const WCHAR* lockPath)
{
    // Only an import that moves the preset or one of its members can leave the preset behind: a
    // document that gives back what is selected keeps the preset, even where its members no
    // longer match it.
    const bool importing = !write && context != nullptr && context->coreHelper != nullptr;
    // Has to be read before the walk, which may change the selection. An export gets an empty
    // selection that is never compared.
    const PresetSelection before = importing ? ReadPresetSelection(SnapshotOf(context)) : PresetSelection();
    ProcessContainerElement(context, parent, elementName, gpdKeyword, valueMap, childTable, write, lockId, lockAware,
                            lockDocument, lockPath);
    // Checked once, after the children are done, because several of them can change preset members
    // and only the final state counts.
    if (importing && HasPresetSelectionMoved(SnapshotOf(context), before)) {
        ApplyCustomPQPresetIfChanged(SnapshotOf(context));
    }
    return 0;
}

// The private record is required in both directions, as two of the three child elements are kept
// in its fields.
LONG ProcessImageCompressionElement(const SettingsXmlContext* context, IXMLDOMElement* parent,
                                    const WCHAR* elementName, const char* gpdKeyword, SettingValueMap valueMap,
                                    const SettingSchemaEntry* childTable, BOOL write, LONG lockId, BOOL lockAware,
                                    IXMLDOMElement* lockDocument, const WCHAR* lockPath)
{
    if (PrivateRecordOf(context) == nullptr) {
        return 0;
    }
    // Only an export asks for the features, and either one is enough. An import goes straight to
    // the children, whose handlers make their own checks.
    if (write) {
        GdlSnapshot* snapshot = SnapshotOf(context);
        if (snapshot == nullptr || (snapshot->FeatureExists("JobImageCompression") != S_OK &&
                                    snapshot->FeatureExists("JobImageCompressionMethods") != S_OK)) {
            return 0;
        }
    }
    return ProcessContainerElement(context, parent, elementName, gpdKeyword, valueMap, childTable, write, lockId,
                                   lockAware, lockDocument, lockPath);
}
