/*
 * Answers duplex questions by combining the selected JobDuplexSupport option with the installed
 * duplexer, the options the model offers and the poster setting. An installed duplexer rules out
 * manual duplex, and a poster rules out duplex altogether.
 */
#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/predicates/feature_predicates.h"
#include "plugin/predicates/option_reader.h"
#include "win/devmode.h"

namespace {

constexpr const char* kDuplexFeature = "JobDuplexSupport";

bool SnapshotHasDuplexOption(GdlSnapshot* snapshot, const char* option)
{
    return snapshot != nullptr && snapshot->OptionExists(kDuplexFeature, option, 0) == S_OK;
}

}  // namespace

bool IsManualDuplexActive(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot)
{
    return SnapshotHasDuplexOption(snapshot, "MANUAL") && SelectedOptionIs(pdevobj, adapter, kDuplexFeature, "MANUAL") &&
           !IsDuplexerInstalled(pdevobj, adapter);
}

// Unlike IsManualDuplexActive, this does not ask whether the model offers MANUAL, so it needs no
// snapshot.
bool IsManualDuplexSelected(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return SelectedOptionIs(pdevobj, adapter, kDuplexFeature, "MANUAL") && !IsDuplexerInstalled(pdevobj, adapter);
}

bool IsDuplexUnavailable(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot)
{
    return IsPosterEnabled(pdevobj, adapter, snapshot) || SelectedOptionIs(pdevobj, adapter, kDuplexFeature, "NONE");
}

bool IsDuplexUsePrinterSetting(PDEVOBJ pdevobj, GdlSnapshot* snapshot, DriverHelperAdapter* adapter)
{
    if (pdevobj == nullptr || pdevobj->pPublicDM == nullptr || !SnapshotHasDuplexOption(snapshot, "USEPRINTER")) {
        return false;
    }
    // The selection gives the starting answer, and the checks below can only turn it to false.
    bool value = SelectedOptionIs(pdevobj, adapter, kDuplexFeature, "USEPRINTER");
    const short duplex = pdevobj->pPublicDM->dmDuplex;
    // A two-sided dmDuplex overrides the printer's setting when the model can carry it out. With
    // USEPRINTER selected and DMDUP_VERTICAL, a model offering AUTO but not MANUAL gives false if
    // the duplexer is installed, otherwise true unless a poster is on.
    if (duplex == DMDUP_VERTICAL || duplex == DMDUP_HORIZONTAL) {
        if (SnapshotHasDuplexOption(snapshot, "AUTO") && IsDuplexerInstalled(pdevobj, adapter)) {
            value = false;
        }
        // Offering MANUAL is enough here, whether or not a duplexer is installed.
        if (SnapshotHasDuplexOption(snapshot, "MANUAL")) {
            value = false;
        }
    }
    if (IsPosterEnabled(pdevobj, adapter, snapshot)) {
        value = false;
    }
    return value;
}
