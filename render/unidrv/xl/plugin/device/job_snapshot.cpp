/*
 * Creates a snapshot for a printer and hands it over only once it has loaded.
 */
#include "plugin/device/job_snapshot.h"

#include <new>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/cache/snapshot_cache_file.h"
#include "win/errors.h"

LONG CreateLoadedSnapshot(HANDLE printer, GdlSnapshot*& snapshot)
{
    snapshot = nullptr;
    GdlSnapshot* created = nullptr;
    try {
        created = new GdlSnapshot();
    } catch (...) {
        return ERROR_OUTOFMEMORY;
    }
    // The object and its cache file each keep the printer.
    created->printer = printer;
    // Set before the load starts, and skipped when the snapshot has no cache file.
    if (created->cacheFile != nullptr) {
        created->cacheFile->printer = printer;
    }
    HRESULT loaded = E_FAIL;
    try {
        loaded = created->LoadSnapshot(FALSE, FALSE, TRUE, FALSE, nullptr);
    } catch (...) {
        loaded = E_FAIL;
    }
    // A failed or throwing load frees the object, and the caller's pointer stays null.
    if (loaded != S_OK) {
        delete created;
        return ERROR_GEN_FAILURE;
    }
    // From here the caller owns the snapshot.
    snapshot = created;
    return 0;
}
