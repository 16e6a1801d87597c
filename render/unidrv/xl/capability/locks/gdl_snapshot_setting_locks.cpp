// The job-setting locks of the lock source written into the snapshot as "*DisableInUI?": every
// locked setting, then the n-up, page-layout, preset and text-as-black rules.
#include "capability/locks/disable_in_ui.h"
#include "capability/locks/preset_locks.h"
#include "capability/locks/preset_members.h"
#include "capability/snapshot/gdl_snapshot_base.h"
#include "settings/devmode/feature_lock_state.h"
#include "settings/devmode/private_devmode.h"
#include "settings/features/feature_table.h"

namespace {

constexpr LONG kNUpFeatureId = 63;
constexpr LONG kTextAsBlackFeatureId = 39;
// Disabled together when the active layout is locked; the active one is enabled again.
constexpr LONG kPageLayoutGroup[] = {125, 127, 124, 75, 123};
constexpr const WCHAR* kTextAsBlackFeatures[] = {u"JobPrtTxtAsBlk", u"JobTextAsBlack"};

bool HasAnyLock(const PrivateDevmode& record)
{
    for (size_t i = 0; i < sizeof(record.GlobalLocks); ++i) {
        if (record.GlobalLocks[i] != 0 || record.LocalLocks[i] != 0) {
            return true;
        }
    }
    return false;
}

bool Counts(LockState state, bool localLocksApply)
{
    return state == LockState::Global || (state == LockState::Local && localLocksApply);
}

HRESULT ApplySettingLocksTo(GdlSnapshotBase& snapshot, DisableTarget target)
{
    const PrivateDevmode* record = snapshot.lockSource;
    if (record == nullptr || !HasAnyLock(*record)) {
        return S_OK;
    }
    const bool localLocksApply = LocalLocksApply(snapshot.flags);

    for (FeatureId byte = 0; byte < sizeof(record->GlobalLocks); ++byte) {
        const BYTE bits =
            static_cast<BYTE>(record->GlobalLocks[byte] | (localLocksApply ? record->LocalLocks[byte] : 0));
        if (bits == 0) {
            continue;
        }
        for (FeatureId bit = 0; bit < 8; ++bit) {
            const FeatureId id = byte * 8 + bit;
            // The n-up setting has a rule of its own below.
            if ((bits & (0x80 >> bit)) != 0 && id <= kFeatureTableTerminator && id != kNUpFeatureId) {
                SetDisableInUiByIndexOn(snapshot, target, static_cast<LONG>(id), TRUE);
            }
        }
    }

    // A minimum-type n-up lock keeps the feature; its option list leaves out the smaller values.
    if (Counts(GetFeatureLockState(record, kNUpFeatureId), localLocksApply) && record->NUpLockIsMinimum == 0) {
        SetDisableInUiByIndexOn(snapshot, target, kNUpFeatureId, TRUE);
    }

    LONG activeLayout = -1;
    const LockState layoutLock = static_cast<LockState>(snapshot.GetPageLayoutLock(&activeLayout));
    if (Counts(layoutLock, localLocksApply)) {
        for (LONG id : kPageLayoutGroup) {
            SetDisableInUiByIndexOn(snapshot, target, id, TRUE);
        }
        SetDisableInUiByIndexOn(snapshot, target, activeLayout, FALSE);
    }

    // Presets and their members lock each other, local locks whether they apply or not.
    if (snapshot.GetPresetLockState() != 0) {
        SetDisableInUiByIndexOn(snapshot, target, kPresetFeatureId, TRUE);
    } else if (GetFeatureLockState(record, kPresetFeatureId) != LockState::Unlocked) {
        if (target == DisableTarget::Document) {
            DisableCurrentPresetMembers(snapshot, target);
        } else {
            snapshot.DisablePresetFeaturesInUi();
        }
    }

    if (Counts(GetFeatureLockState(record, kTextAsBlackFeatureId), localLocksApply)) {
        for (const WCHAR* feature : kTextAsBlackFeatures) {
            SetDisableInUiByNameOn(snapshot, target, feature, TRUE);
        }
    }
    return S_OK;
}

}  // namespace

HRESULT GdlSnapshotBase::ApplySettingLocks()
{
    return ApplySettingLocksTo(*this, DisableTarget::Snapshot);
}

HRESULT GdlSnapshotBase::ApplySettingLocksToDocument()
{
    return ApplySettingLocksTo(*this, DisableTarget::Document);
}
