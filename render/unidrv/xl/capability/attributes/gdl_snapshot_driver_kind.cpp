// Whether the snapshot describes a stand-alone fax driver: a top-level StandaloneFaxDriver
// construct.
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/document_layer/snapshot_xpath.h"

BOOL GdlSnapshotBase::IsStandaloneFaxDriver()
{
    // The optional is dereferenced below without a test, which relies on this fixed, plain name
    // always yielding a step.
    const std::optional<std::u16string> step = SnapshotConstructStep("StandaloneFaxDriver");
    return SnapshotNodeExists(document, kSnapshotRootStep + *step) ? 1 : 0;
}

BOOL GdlSnapshot::IsStandaloneFaxDriver()
{
    if (tree == nullptr) {
        return GdlSnapshotBase::IsStandaloneFaxDriver();
    }
    // FindFeature signals a missing feature by a node with an empty name, so the name is the test.
    return tree->FindFeature(u"StandaloneFaxDriver").name.empty() ? 0 : 1;
}
