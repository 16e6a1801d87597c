/*
 * Decides whether a setting's value may be imported, and carries lock words between the document
 * and the private record. The lock states live in that record under a lock id, and a negative id
 * means the setting has no lock. On import, handlers ask MayImportSettingValue first and call
 * ImportLockedAttribute after taking the value, since the latter may change the state the former
 * reads. A global lock met by an ordinary user comes before all other rules and blocks value and
 * lock word alike.
 */
#include "settings/document/settings_lock_rules.h"

#include "settings/devmode/feature_lock_state.h"
#include "settings/document/printer_lock_settings.h"
#include "settings/document/settings_bstr.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_handler_support.h"
#include "win/msxml.h"

namespace {

// A record that is not null also proves that the context and its devmode context are set, and the
// callers rely on this when they read further fields.
PrivateDevmode* PrivateRecord(const SettingsXmlContext* context)
{
    if (context == nullptr || context->devmodeContext == nullptr) {
        return nullptr;
    }
    return context->devmodeContext->privateDevmode;
}

// Notes the element as left out for the administrator's global lock, when it gives anything to
// take: a value, or a lock word.
void NoteHeldByGlobalLock(const SettingsXmlContext* context, IXMLDOMElement* element)
{
    WCHAR text[kSettingsTextCapacity] = {};
    const bool value = GetValueAttribute(element, text, kSettingsTextCapacity);
    // The buffer is used twice. Without this reset, the value could be mistaken for a lock word.
    text[0] = u'\0';
    ReadLockedAttribute(element, text, kSettingsTextCapacity);
    // A value attribute counts even when it is empty, whereas an empty lock word does not.
    if (!value && text[0] == u'\0') {
        return;
    }
    ScopedBstr name;
    if (FAILED(element->get_nodeName(name.receive())) || name.get() == nullptr) {
        return;
    }
    NoteIgnoredElement(context, name.get(), kIgnoredForGlobalLock);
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
        // With this flag set, the devmode context's own flags decide whether a local lock binds;
        // without it, a local lock binds like a global one.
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
    // The lock document goes first when both sources are switched on. With neither, no lock
    // attribute is written.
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

bool IsHeldByGlobalLock(const SettingsXmlContext* context, LONG lockId)
{
    const PrivateDevmode* record = PrivateRecord(context);
    return record != nullptr && context->ordinaryUser != FALSE && lockId >= 0 &&
           GetFeatureLockState(record, static_cast<FeatureId>(lockId)) == LockState::Global;
}

bool MayImportSettingValue(const SettingsXmlContext* context, LONG lockId, BOOL lockAware)
{
    if (IsHeldByGlobalLock(context, lockId)) {
        return false;
    }
    // A lock-aware import with a source of lock states passes over the present lock. A locally
    // locked setting thus takes its value here, while an import that is not lock-aware goes on to
    // IsSettingLocked.
    if (lockAware && context != nullptr &&
        (context->lockStatesFromLockDocument != 0 || context->lockStatesFromDevmode != 0)) {
        return true;
    }
    return !IsSettingLocked(context, lockId);
}

void ImportLockedAttribute(const SettingsXmlContext* context, IXMLDOMElement* element, LONG lockId, BOOL lockAware)
{
    if (element != nullptr && IsHeldByGlobalLock(context, lockId)) {
        NoteHeldByGlobalLock(context, element);
        return;
    }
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
