// Construction and destruction of the snapshot object. The object owns its cache-file object,
// its document (with the cached feature node), the resource libraries it loaded, its COM
// initialisation and, when it built it, its tree.
#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/cache/snapshot_cache_file.h"
#include "capability/document_layer/snapshot_document.h"
#include "win/com.h"
#include "win/modules.h"

namespace {

void FreeModule(HMODULE& module)
{
    if (module != nullptr) {
        FreeLibrary(module);
        module = nullptr;
    }
}

}  // namespace

GdlSnapshotBase::GdlSnapshotBase() : cacheFile(new SnapshotCacheFile()) {}

GdlSnapshotBase::~GdlSnapshotBase()
{
    FreeModule(commonResDll);
    FreeModule(uniresDll);
    FreeModule(psResDll);
    ReleaseSnapshotDocument(*this);
    delete cacheFile;
    cacheFile = nullptr;
    if (comInitialized == 1) {
        CoUninitialize();
        comInitialized = 0;
    }
}

GdlSnapshot::GdlSnapshot() = default;

GdlSnapshot::~GdlSnapshot()
{
    if (ownsTree != 0) {
        delete tree;
    }
    tree = nullptr;
    ownsTree = 0;
}
