// The active page layout (normal, mirror, poster, booklet or n-up) and its lock state: the
// layout flags of the lock source, overridden in that order by the owner's current selections.
#include "capability/locks/owner_option.h"
#include "capability/snapshot/gdl_snapshot_base.h"
#include "settings/devmode/feature_lock_state.h"
#include "settings/devmode/private_devmode.h"

namespace {

constexpr BYTE kLayoutFlagNormal = 0x01;
constexpr BYTE kLayoutFlagNUp = 0x02;

constexpr LONG kPageLayoutNormal = 125;
constexpr LONG kPageLayoutNUp = 127;
constexpr LONG kJobBindAllDocuments = 124;
constexpr LONG kPagePosterEnabled = 75;
constexpr LONG kMirror = 123;

}  // namespace

LONG GdlSnapshotBase::GetPageLayoutLock(LONG* featureId)
{
    if (lockSource == nullptr || ownerContext == nullptr || featureId == nullptr) {
        return 0;
    }
    LONG layout = (lockSource->PageLayoutFlags & kLayoutFlagNormal) != 0 ? kPageLayoutNormal : -1;
    if (OwnerOptionIs(ownerContext, "Mirror", "ON")) {
        layout = kMirror;
    }
    if (OwnerOptionIs(ownerContext, "PagePosterEnabled", "ON")) {
        layout = kPagePosterEnabled;
    }
    if (OwnerOptionIs(ownerContext, "JobBindAllDocuments", "Fold")) {
        layout = kJobBindAllDocuments;
    }
    if ((lockSource->PageLayoutFlags & kLayoutFlagNUp) != 0) {
        layout = kPageLayoutNUp;
    }
    if (layout == -1) {
        return 0;
    }
    *featureId = layout;
    return static_cast<LONG>(GetFeatureLockState(lockSource, static_cast<FeatureId>(layout)));
}
