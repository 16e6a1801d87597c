// Loading the snapshot in both layers. The tree layer parses the cached (or shipped) text into
// its own tree; the document layer loads the cache text, else the shipped file, into the
// platform's XML document. Errors raised by the file resolver and the folder code pass through.
#include <memory>
#include <string>

#include "capability/snapshot/core_helper_context.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/cache/snapshot_cache_file.h"
#include "capability/document_layer/snapshot_document.h"
#include "capability/model/snapshot_model_selection.h"
#include "capability/snapshot/snapshot_tree_load.h"
#include "capability/cache/xml_stream.h"
#include "settings/files/appdata_folders.h"
#include "settings/text/printer_environment.h"
#include "settings/registry/process_config.h"
#include "settings/files/sibling_files.h"
#include "win/errors.h"
#include "win/modules.h"

namespace {

bool IsUsablePrinter(HANDLE printer) { return printer != nullptr && printer != INVALID_HANDLE_VALUE; }

// Holds the creator's reference of a stream.
class StreamReference {
public:
    StreamReference() { CreateSnapshotStream(&stream_); }
    ~StreamReference() { stream_->Release(); }
    StreamReference(const StreamReference&) = delete;
    StreamReference& operator=(const StreamReference&) = delete;
    XMLStream* get() const { return stream_; }

private:
    XMLStream* stream_ = nullptr;
};

HRESULT LoadTextIntoDocument(GdlSnapshotBase& snapshot, const SnapshotText& text)
{
    StreamReference stream;
    stream.get()->SetText(text.c_str());
    return LoadSnapshotDocument(snapshot, stream.get(), FALSE);
}

// The shipped snapshot into the document. A path that cannot be had leaves the result as it was.
HRESULT LoadShippedSnapshot(GdlSnapshotBase& snapshot, BOOL selectModel, BOOL freshFromDriverFile, HRESULT result)
{
    DWORD needed = 0;
    if (GetDriverSiblingFilePath(SiblingGdlSnapshot, nullptr, 0, &needed, snapshot.printer) != E_OUTOFMEMORY ||
        needed == 0) {
        return result;
    }
    std::u16string path(needed, u'\0');
    if (GetDriverSiblingFilePath(SiblingGdlSnapshot, path.data(), needed, &needed, snapshot.printer) != S_OK) {
        return result;
    }
    StreamReference stream;
    stream.get()->SetFileName(path.c_str());
    if (freshFromDriverFile) {
        result = LoadSnapshotDocument(snapshot, stream.get(), FALSE);
        ApplyPrintQualityPresets(snapshot);
    } else {
        result = LoadSnapshotDocument(snapshot, stream.get(), selectModel);
    }
    return result;
}

bool RemoteDesktopModulePresent()
{
    HMODULE module = LoadCtxPrintModule();
    if (module == nullptr) {
        return false;
    }
    FreeLibrary(module);
    return true;
}

// The cache reads for the object's printer when its creator handed the cache file none.
void GiveCacheFileThePrinter(GdlSnapshotBase& snapshot)
{
    if (snapshot.cacheFile != nullptr && snapshot.cacheFile->printer == nullptr) {
        snapshot.cacheFile->printer = snapshot.printer;
    }
}

bool CacheBypassed(GdlSnapshotBase& snapshot, BOOL freshFromDriverFile)
{
    return (snapshot.ownerContext != nullptr && snapshot.ownerContext->BypassSnapshotCache()) ||
           snapshot.cacheFile == nullptr || freshFromDriverFile;
}

}  // namespace

void ReleaseSnapshotTree(GdlSnapshot& snapshot)
{
    if (snapshot.ownsTree != 0) {
        delete snapshot.tree;
    }
    snapshot.tree = nullptr;
    snapshot.ownsTree = 0;
}

HRESULT GdlSnapshotBase::LoadSnapshot(BOOL selectModel, BOOL freshFromDriverFile, BOOL useTree, BOOL privateTree,
                                      void* reserved)
{
    (void)useTree;
    (void)privateTree;
    (void)reserved;
    HRESULT result = E_FAIL;
    if (!IsUsablePrinter(printer)) {
        return E_FAIL;
    }
    GiveCacheFileThePrinter(*this);
    if (!CacheBypassed(*this, freshFromDriverFile)) {
        SnapshotText text;
        const HRESULT read = cacheFile->ReadSnapshot(text, kSnapshotReadForDocument);
        if (read != S_OK) {
            result = read;
        } else {
            if (LoadTextIntoDocument(*this, text) == S_OK) {
                return S_OK;
            }
            // A cache text that the document refuses is damaged.
            DeleteCommonDriverFolder(nullptr, printer);
            DeleteUserDriverFolders(nullptr, printer);
            result = E_FAIL;
        }
    }
    return LoadShippedSnapshot(*this, selectModel, freshFromDriverFile, result);
}

HRESULT GdlSnapshot::LoadSnapshot(BOOL selectModel, BOOL freshFromDriverFile, BOOL useTree, BOOL privateTree,
                                  void* reserved)
{
    (void)reserved;
    // A load that goes to the document lets go of the tree first: a tree left from an earlier
    // load would otherwise answer every question instead of the new document.
    if (!useTree) {
        ReleaseSnapshotTree(*this);
        return GdlSnapshotBase::LoadSnapshot(selectModel, freshFromDriverFile, useTree, FALSE, nullptr);
    }
    if (RemoteDesktopModulePresent() &&
        (HasNoModelName() == 1 || GetProcessConfig(printer, CanAdministerPrinter(printer) ? 1 : 0) != 0)) {
        ReleaseSnapshotTree(*this);
        return GdlSnapshotBase::LoadSnapshot(selectModel, freshFromDriverFile, useTree, FALSE, nullptr);
    }

    HRESULT result = E_FAIL;
    if (!IsUsablePrinter(printer)) {
        return E_FAIL;
    }
    GiveCacheFileThePrinter(*this);
    if (!CacheBypassed(*this, freshFromDriverFile)) {
        SnapshotText text;
        const HRESULT read = cacheFile->ReadSnapshot(text, kSnapshotReadForTree);
        if (read != S_OK) {
            result = read;
        } else {
            if (privateTree || ownerContext == nullptr) {
                ReleaseSnapshotTree(*this);
                std::unique_ptr<GdlTree> parsed = GdlTree::Parse(text);
                if (parsed == nullptr) {
                    return E_FAIL;
                }
                tree = parsed.release();
                ownsTree = 1;
            } else {
                GdlTree* shared = ownerContext->GetSharedTree();
                if (shared == nullptr) {
                    result = ownerContext->BuildSharedTree(text);
                    shared = ownerContext->GetSharedTree();
                }
                if (shared != tree) {
                    ReleaseSnapshotTree(*this);
                }
                if (shared != nullptr) {
                    tree = shared;
                    ownsTree = 0;
                    result = S_OK;
                }
            }
            if (tree != nullptr) {
                // A document from an earlier load stays for the operations that always write the
                // document; every question is answered from the tree.
                RenameQualityFeature(*this);
                if (IsStandaloneFaxDriver()) {
                    ApplyA3EngineSetting();
                }
                return S_OK;
            }
            // An owner that could not give a tree: the text goes into the document instead.
            if (LoadTextIntoDocument(*this, text) != S_OK) {
                DeleteCommonDriverFolder(nullptr, printer);
                return E_FAIL;
            }
            return S_OK;
        }
    }
    ReleaseSnapshotTree(*this);
    return LoadShippedSnapshot(*this, selectModel, freshFromDriverFile, result);
}
