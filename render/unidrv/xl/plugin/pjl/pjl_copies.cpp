// The copy count and blank-page lines of the job settings.
#include "plugin/predicates/feature_predicates.h"
#include "plugin/pjl/pjl_held_jobs.h"
#include "plugin/pjl/pjl_writer.h"
#include "settings/devmode/private_devmode.h"
#include "win/devmode.h"

// With dmCopies 5 the answer is 5 when the printer makes the copies, but 1 when the host makes or
// collates them. Without a public DEVMODE it is 1 as well.
int PjlJobQuantity(const PjlWriter& writer)
{
    if (IsHostCopiesJob(writer.pdevobj, writer.adapter, writer.snapshot) ||
        IsHostCollation(writer.pdevobj, writer.adapter)) {
        return 1;
    }
    return writer.dm != nullptr ? writer.dm->dmCopies : 1;
}

// Host collation is ruled out here already, so in WritePjlCopies the forced quantity of 1 can only
// come from a host copies job.
bool IsPjlCopiesLineWanted(const PjlWriter& writer)
{
    return writer.dm != nullptr && !IsHostCollation(writer.pdevobj, writer.adapter) &&
           writer.HasFeature("IsThirdPartyModel") && IsCollateOn(writer.pdevobj, writer.adapter);
}

void WritePjlCopies(const PjlWriter& writer)
{
    if (IsPjlCopiesLineWanted(writer)) {
        // When the host makes the copies the printer must not multiply them again.
        writer.Write("@PJL SET QTY=%d\n", PjlJobQuantity(writer));
    }
}

void WritePjlBlankPages(const PjlWriter& writer)
{
    if (writer.dm == nullptr) {
        return;
    }
    const PrivateDevmode& pdm = *writer.pdm;
    const short duplex = writer.dm->dmDuplex;
    // One reason is enough. Manual duplex counts only together with a two-sided dmDuplex, and
    // ExtraPaperFlags only while several input sources are in use; the poster and the booklet
    // cover count by themselves.
    const bool keepBlankPages =
        IsPosterEnabled(writer.pdevobj, writer.adapter, writer.snapshot) ||
        (IsManualDuplexActive(writer.pdevobj, writer.adapter, writer.snapshot) &&
         (duplex == DMDUP_VERTICAL || duplex == DMDUP_HORIZONTAL)) ||
        pdm.JobBookletCover != 0 || (pdm.UseMultipleInputSources != 0 && pdm.ExtraPaperFlags != 0);
    if (keepBlankPages) {
        writer.Write("@PJL SET LBLANKPAGES=PRINT\n");
    }
}
