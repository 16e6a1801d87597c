// An owner that a snapshot object can be attached to: it may share one parsed tree among several
// objects and may ask for the cache to be bypassed. Nothing in the plug-in attaches one, so every
// snapshot's ownerContext stays null; these are the operations that loading asks of an owner.
// The settings document reaches the driver's core helper and the owner's snapshot through the
// same context.
#pragma once

#include <string_view>

#include "win/types.h"

class GdlSnapshot;
class GdlTree;
struct IPrintCoreHelper;
struct PrinterFormList;

class CoreHelperContext {
public:
    // True when loads must ignore the snapshot cache and read the shipped snapshot.
    virtual bool BypassSnapshotCache() = 0;
    // The tree shared by the owner's snapshots; null when there is none yet. Not handed over.
    virtual GdlTree* GetSharedTree() = 0;
    // Builds the shared tree from a snapshot text.
    virtual HRESULT BuildSharedTree(std::u16string_view text) = 0;

    // The driver's core helper; null when the owner has none. Not handed over.
    virtual IPrintCoreHelper* GetCoreHelper() = 0;
    // Frees an option text that the core helper's GetOption answered; a null text is ignored.
    virtual void FreeOptionText(PCSTR text) = 0;
    // The owner's snapshot; null when there is none. Not handed over.
    virtual GdlSnapshot* GetGdlSnapshot() = 0;

    // The printer's paper forms beyond the driver's own sizes (built-in and user forms); null
    // when the owner has none. Not handed over.
    virtual const PrinterFormList* GetPrinterFormList() = 0;
    // Whether the driver's custom scaling percentage (rather than the DEVMODE's scale) is in use.
    virtual bool IsCustomScalingInUse() = 0;
    // The printer's PostScript memory in kilobytes; a failure code when the owner keeps none.
    virtual HRESULT GetPostScriptMemory(DWORD* kilobytes) = 0;
    virtual HRESULT SetPostScriptMemory(DWORD kilobytes) = 0;

    // An import works on a copy of the option selections: after BeginSelectionCopy every
    // selection goes to the copy, and EndSelectionCopy either makes the copy the selections
    // (keep) or drops it, so that a refused document changes no selection.
    virtual HRESULT BeginSelectionCopy() = 0;
    virtual void EndSelectionCopy(bool keep) = 0;

protected:
    ~CoreHelperContext() = default;
};
