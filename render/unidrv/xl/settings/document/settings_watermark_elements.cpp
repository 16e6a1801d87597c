// Watermark and overlay elements of the document settings.
#include <iterator>
#include <string>

#include "settings/devmode/feature_lock_state.h"
#include "settings/document/settings_branch_handlers.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_handler_families.h"
#include "settings/document/settings_option_presence.h"
#include "settings/document/settings_walker.h"
#include "settings/registry/watermark_store.h"
#include "win/msxml.h"
#include "win/wstring.h"

namespace {

constexpr BYTE kWatermarkOnAllPages = 1;

// Export: the record's name. Import, only when the element is there with a value: the record
// cleared, then loaded by the named watermark of the printer, else of the user. True when an import
// took the element. An element without a value (as an export writes for a name the document
// cannot carry) leaves the record as it is.
bool ProcessWatermarkName(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                          BOOL write, WatermarkRecord& record)
{
    if (write) {
        DomRef<IXMLDOMElement> element = BranchFindOrAppend(parent, elementName);
        const std::u16string name(record.name, wcsnlen(record.name, std::size(record.name) - 1));
        SetValueAttribute(element.get(), name.c_str());
        return false;
    }
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (!element) {
        return false;
    }
    WCHAR name[kSettingsTextCapacity];
    if (!ReadValue(element.get(), name)) {
        return false;
    }
    record = WatermarkRecord{};
    if (name[0] != u'\0' && !ReadPrinterWatermark(context->printer, &record, name)) {
        record = WatermarkRecord{};
        if (!ReadUserWatermark(context->printer, &record, name)) {
            NoteIgnoredWord(context, elementName, name, "names no watermark of the printer or the user");
        }
    }
    return true;
}

}  // namespace

void ReadElementStateForValue(IXMLDOMElement* element, bool* on, LockState* state)
{
    *on = false;
    *state = LockState::Unlocked;
    if (element == nullptr) {
        return;
    }
    WCHAR text[kSettingsTextCapacity];
    ReadValue(element, text);
    *on = _wcsicmp(text, u"True") == 0;
    text[0] = u'\0';
    ReadLockedAttribute(element, text, kSettingsTextCapacity);
    if (_wcsicmp(text, u"global") == 0) {
        *state = LockState::Global;
    } else if (_wcsicmp(text, u"local") == 0) {
        *state = LockState::Local;
    }
}

BRANCH_ELEMENT_HANDLER(ProcessWatermarkPagesElement)
{
    PrivateDevmode* record = PrivateRecordOf(context);
    if (record == nullptr) {
        return 0;
    }
    // The pages' lock follows the switch's: never locked beyond it. Only an import that takes lock
    // states moves a lock; any other leaves them as they are.
    const bool followSwitch = !write && lockAware && context->lockStatesFromDevmode != 0 && lockId >= 0 &&
                              !IsHeldByGlobalLock(context, lockId);
    bool on = false;
    LockState switchState = LockState::Unlocked;
    if (followSwitch) {
        DomRef<IXMLDOMElement> watermarkOn(FindChildElement(parent, u"WatermarkOn"));
        ReadElementStateForValue(watermarkOn.get(), &on, &switchState);
    }
    ProcessChoiceFieldElement<&PrivateDevmode::WatermarkPages>(context, parent, elementName, gpdKeyword, valueMap,
                                                               childTable, write, lockId, lockAware, lockDocument,
                                                               lockPath);
    if (followSwitch) {
        const auto id = static_cast<FeatureId>(lockId);
        if (switchState == LockState::Unlocked) {
            SetFeatureLockState(record, id, u"unlocked");
        } else if (switchState == LockState::Local && GetFeatureLockState(record, id) == LockState::Global) {
            SetFeatureLockState(record, id, u"local");
        }
    }
    return 0;
}

BRANCH_ELEMENT_HANDLER(ProcessWatermark1NameElement)
{
    PrivateDevmode* record = PrivateRecordOf(context);
    if (record == nullptr) {
        return 0;
    }
    if (ProcessWatermarkName(context, parent, elementName, write, record->Watermark1) &&
        record->WatermarkPages == kWatermarkOnAllPages) {
        record->Watermark2 = record->Watermark1;
    }
    return 0;
}

BRANCH_ELEMENT_HANDLER(ProcessWatermark2NameElement)
{
    PrivateDevmode* record = PrivateRecordOf(context);
    if (record == nullptr || (!write && record->WatermarkPages == kWatermarkOnAllPages)) {
        return 0;
    }
    ProcessWatermarkName(context, parent, elementName, write, record->Watermark2);
    return 0;
}

BRANCH_ELEMENT_HANDLER(ProcessOverlayElement)
{
    if (PrivateRecordOf(context) == nullptr || (write && !IsOverlayStorageAvailable(context))) {
        return 0;
    }
    return ProcessSettingsElement(context, parent, elementName, childTable, write, lockAware, lockDocument);
}
