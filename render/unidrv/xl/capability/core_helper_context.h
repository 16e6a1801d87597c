// An owner that a snapshot object can be attached to: it may share one parsed tree among several
// objects and may ask for the cache to be bypassed. Nothing in the plug-in attaches one, so every
// snapshot's ownerContext stays null; these are the operations that loading asks of an owner.
#pragma once

#include <string_view>

#include "win/types.h"

class GdlTree;

class CoreHelperContext {
public:
    // True when loads must ignore the snapshot cache and read the shipped snapshot.
    virtual bool BypassSnapshotCache() = 0;
    // The tree shared by the owner's snapshots; null when there is none yet. Not handed over.
    virtual GdlTree* GetSharedTree() = 0;
    // Builds the shared tree from a snapshot text.
    virtual HRESULT BuildSharedTree(std::u16string_view text) = 0;

protected:
    ~CoreHelperContext() = default;
};
