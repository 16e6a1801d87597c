// Placeholder answers of snapshot operations that are not built yet: user customisations.
// Each answers what an object that holds neither a tree nor a document answers, and the tree
// layer hands the call to the document layer as it does while it holds no tree. Replace a
// function here when its real version lands.
#include "capability/snapshot/gdl_snapshot.h"

HRESULT GdlSnapshotBase::ApplyUserCustomizations(const PrinterFormList* forms) {
    (void)forms;
    return E_FAIL;
}

HRESULT GdlSnapshot::ApplyUserCustomizations(const PrinterFormList* forms) {
    return GdlSnapshotBase::ApplyUserCustomizations(forms);
}
