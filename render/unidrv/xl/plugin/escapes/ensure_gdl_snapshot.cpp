#include "plugin/escapes/ensure_gdl_snapshot.h"

#include "plugin/device/job_snapshot.h"
#include "plugin/device/xl_pdev.h"

void EnsureGdlSnapshot(XlPdev* pdev, PDEVOBJ pdevobj)
{
    if (pdev == nullptr || pdevobj == nullptr || pdev->snapshot != nullptr) {
        return;
    }
    // The same creation and load as the document start's; it keeps nothing on failure.
    (void)CreateLoadedSnapshot(pdevobj->hPrinter, pdev->snapshot);
}
