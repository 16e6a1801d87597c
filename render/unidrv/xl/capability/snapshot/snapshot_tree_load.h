// Pieces of the tree layer's load that other operations of the object also need.
#pragma once

#include "win/types.h"

class GdlSnapshot;

// Lets go of the tree held so far: destroyed when the object built it, dropped when it is the
// owner's.
void ReleaseSnapshotTree(GdlSnapshot& snapshot);

// Renames the print-quality feature of the tree (ColorPrintQuality, else MonoPrintQuality) to
// JobPQPresets. E_FAIL without a tree, when neither feature exists or when JobPQPresets exists.
HRESULT RenameQualityFeature(GdlSnapshot& snapshot);
