#include "settings/document/settings_lock_rules.h"

#include "settings/devmode/feature_lock_state.h"
#include "settings/document/printer_lock_settings.h"
#include "settings/document/settings_dom.h"

namespace {

PrivateDevmode* PrivateRecord(const SettingsXmlContext* context)
{
    if (context == nullptr || context->devmodeContext == nullptr) {
        return nullptr;
    }
    return context->devmodeContext->privateDevmode;
}

}  // namespace

bool IsSettingLocked(const SettingsXmlContext* context, LONG lockId)
{
    const PrivateDevmode* record = PrivateRecord(context);
    if (record == nullptr || lockId < 0) {  // kNoLockId included
        return false;
    }
    switch (GetFeatureLockState(record, static_cast<FeatureId>(lockId))) {
    case LockState::Global:
        return true;
    case LockState::Local:
        if ((context->flags & kSettingsFlagLocalLocksByProcess) != 0) {
            return LocalLocksApply(context->devmodeContext->flags);
        }
        return true;
    case LockState::Unlocked:
        break;
    }
    return false;
}

void ExportLockedAttribute(const SettingsXmlContext* context, IXMLDOMElement* element, const WCHAR* elementName,
                           LONG lockId, IXMLDOMElement* lockDocument, const WCHAR* lockPath)
{
    if (context == nullptr || context->devmodeContext == nullptr) {
        return;
    }
    WCHAR word[kSettingsTextCapacity] = {};
    if (context->lockStatesFromLockDocument != 0) {
        GetLockDocumentState(lockDocument, lockPath, elementName, word, kSettingsTextCapacity);
    } else if (context->lockStatesFromDevmode != 0 && lockId >= 0) {
        GetFeatureLockStateText(context->devmodeContext->privateDevmode, static_cast<FeatureId>(lockId), word,
                                kSettingsTextCapacity);
    } else {
        return;
    }
    WriteLockedAttribute(element, word);
}

bool MayImportSettingValue(const SettingsXmlContext* context, LONG lockId, BOOL lockAware)
{
    if (lockAware && context != nullptr &&
        (context->lockStatesFromLockDocument != 0 || context->lockStatesFromDevmode != 0)) {
        return true;
    }
    return !IsSettingLocked(context, lockId);
}

void ImportLockedAttribute(const SettingsXmlContext* context, IXMLDOMElement* element, LONG lockId, BOOL lockAware)
{
    // A setting whose element is missing is skipped, its lock state included.
    if (!lockAware || element == nullptr || context == nullptr || context->lockStatesFromDevmode == 0 || lockId < 0) {
        return;
    }
    PrivateDevmode* record = PrivateRecord(context);
    if (record == nullptr) {
        return;
    }
    WCHAR word[kSettingsTextCapacity] = {};
    ReadLockedAttribute(element, word, kSettingsTextCapacity);
    SetFeatureLockState(record, static_cast<FeatureId>(lockId), word);
}
