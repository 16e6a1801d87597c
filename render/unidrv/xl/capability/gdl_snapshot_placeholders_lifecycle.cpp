// Placeholder life cycle of the snapshot object until loading lands: construction sets the
// documented initial values, loading loads nothing, and destruction frees only the tree.
// The loading code adds the cache-file object, the document and the resource libraries.
#include "capability/gdl_snapshot.h"
#include "capability/gdl_tree.h"

GdlSnapshotBase::GdlSnapshotBase() = default;

GdlSnapshotBase::~GdlSnapshotBase() = default;

HRESULT GdlSnapshotBase::LoadSnapshot(BOOL selectModel, BOOL freshFromDriverFile, BOOL useTree, BOOL privateTree,
                                      void* reserved) {
    (void)selectModel;
    (void)freshFromDriverFile;
    (void)useTree;
    (void)privateTree;
    (void)reserved;
    return E_FAIL;
}

GdlSnapshot::GdlSnapshot() = default;

GdlSnapshot::~GdlSnapshot() {
    if (ownsTree != 0) {
        delete tree;
    }
    tree = nullptr;
}

HRESULT GdlSnapshot::LoadSnapshot(BOOL selectModel, BOOL freshFromDriverFile, BOOL useTree, BOOL privateTree,
                                  void* reserved) {
    return GdlSnapshotBase::LoadSnapshot(selectModel, freshFromDriverFile, useTree, privateTree, reserved);
}
