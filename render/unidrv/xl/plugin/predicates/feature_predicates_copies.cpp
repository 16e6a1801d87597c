/*
 * Decides who collates and whether the job's copies are made on the host, using selected options
 * and both DEVMODE parts. The copies question is a chain of refusals in which manual duplex must
 * be selected first.
 */
#include <string>

#include "plugin/predicates/feature_predicates.h"
#include "plugin/predicates/option_reader.h"
#include "settings/devmode/private_devmode.h"
#include "win/devmode.h"

bool IsHostCollation(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    try {
        std::string option;
        ReadSelectedOption(pdevobj, adapter, "JobCollationOrigin", option);
        // The result of the read is not needed: an option left empty counts as host collation,
        // just like any text other than PRINTER.
        return option.empty() || !EqualsNoCaseAscii(option, "PRINTER");
    } catch (...) {
        return true;
    }
}

bool IsCollateOn(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return SelectedOptionIs(pdevobj, adapter, "Collate", "ON");
}

bool IsHostCopiesJob(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot)
{
    if (pdevobj == nullptr || pdevobj->pOEMDM == nullptr || pdevobj->pPublicDM == nullptr) {
        return false;
    }
    const auto& pdm = *static_cast<const PrivateDevmode*>(pdevobj->pOEMDM);
    const short duplex = pdevobj->pPublicDM->dmDuplex;
    if (!IsManualDuplexSelected(pdevobj, adapter)) {
        return false;
    }
    if (duplex != DMDUP_HORIZONTAL && duplex != DMDUP_VERTICAL) {
        return false;
    }
    if (pdm.UseMultipleInputSources == 1 && pdm.ExtraPaperFlags != 0) {
        return false;
    }
    // Only the value 1 is refused here. Another non-zero value passes and also satisfies the final
    // test.
    if (pdm.JobBindAllDocuments == 1 && (pdm.JobBookletCover == 1 || pdm.JobBindAllDocumentsSheetsPerBundle != 0)) {
        return false;
    }
    if (IsPosterEnabled(pdevobj, adapter, snapshot)) {
        return false;
    }
    if (pdm.PrintAndHoldMode == 1 && pdm.FaxIncludeCoverPage == 1) {
        return false;
    }
    // Four pages per sheet with JobBindAllDocuments 0 gives false; one page per sheet gives true.
    return pdm.NUpPagesPerSheet == 1 || pdm.JobBindAllDocuments != 0;
}
