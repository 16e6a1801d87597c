/*
 * Answers questions about finishing units from installed options, the private DEVMODE and the
 * snapshot. The installed questions share one helper, so they accept the same two keywords. Hole
 * punching needs all three sources to agree, whereas the booklet question looks at the DEVMODE
 * alone.
 */
#include "plugin/predicates/finishing_predicates.h"

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/predicates/option_reader.h"
#include "settings/devmode/private_devmode.h"

namespace {

constexpr BYTE kPageLayoutNUp = 0x02;
constexpr BYTE kHolePunchOff = 4;

bool IsUnitInstalled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const char* feature)
{
    return SelectedOptionIsAny(pdevobj, adapter, feature, {"True", "Installed"});
}

}  // namespace

bool IsFoldInstalled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return IsUnitInstalled(pdevobj, adapter, "Fold");
}

bool IsHolePunchInstalled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return IsUnitInstalled(pdevobj, adapter, "HolePunch");
}

bool IsOffsetInstalled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return IsUnitInstalled(pdevobj, adapter, "Offset");
}

bool IsBookletActive(const PrivateDevmode* pdm)
{
    // The mask picks out the n-up bit whatever other flags are set: 0x03 gives 0x02, so it is no
    // booklet, while 0x01 gives 0 and leaves binding to decide.
    return pdm != nullptr && pdm->JobBindAllDocuments != 0 && (pdm->PageLayoutFlags & kPageLayoutNUp) == 0;
}

int IsHolePunchActive(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot)
{
    if (pdevobj == nullptr || pdevobj->pOEMDM == nullptr || snapshot == nullptr) {
        return 0;
    }
    const BYTE holes = static_cast<const PrivateDevmode*>(pdevobj->pOEMDM)->NumberOfHolePunch;
    // The job's own request is tested first, so with 0 or 4 no option is read.
    if (holes == 0 || holes == kHolePunchOff) {
        return 0;
    }
    return IsHolePunchInstalled(pdevobj, adapter) && snapshot->FeatureExists("HolePunch") == S_OK ? 1 : 0;
}
