// Engine paths and clip regions written into the page buffer as PCL XL paths.
#pragma once

#include "win/gdi_engine.h"
#include "win/printoem.h"

// A new path from every batch of the engine path: figures start with SetCursor, lines and curves
// go as LinePath and BezierPath with sint16 points (the offset, in device units, added to each),
// closed figures end with CloseSubPath. *drewAnything (when given) is set only on success and
// tells whether any line or curve was written. False, writing stopped, for a curve batch whose
// point count is not a multiple of 3 or points that the page buffer cannot hold.
bool XlWritePath(PDEVOBJ pdevobj, PATHOBJ* path, bool* drewAnything, const POINTL* offset = nullptr);

// The clip made the new clip of the current graphics state (ClipRegion 0, SetClipReplace): a
// rectangle as a rectangle path, a complex region as its path. False, with nothing made the
// clip, for a trivial clip, one whose path cannot be had or written, or a missing one.
bool XlWriteClip(PDEVOBJ pdevobj, CLIPOBJ* clip);

// The clip of a drawing call: SetClipToPage, then the call's clip when it has one.
void XlWriteCallClip(PDEVOBJ pdevobj, CLIPOBJ* clip);
