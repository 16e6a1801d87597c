// Placeholders until the printer database lands: no model is ever selected and no preset is
// built. A document is still required, as the real selection requires one.
#include "capability/snapshot/snapshot_model_selection.h"

#include "capability/snapshot/gdl_snapshot_base.h"
#include "win/errors.h"

HRESULT SelectPrinterModel(GdlSnapshotBase& snapshot)
{
    return snapshot.document == nullptr ? E_FAIL : E_NOTIMPL;
}

HRESULT ApplyPrintQualityPresets(GdlSnapshotBase& snapshot)
{
    return snapshot.document == nullptr ? E_FAIL : E_NOTIMPL;
}
