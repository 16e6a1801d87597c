// The clip of an image, written straight to the spool stream: a clip rectangle, or the path of a
// complex clip region, made the new clip of the current graphics state.
#pragma once

#include "win/gdi_engine.h"
#include "win/printoem.h"

// False for a missing or trivial clip, or a complex one whose path cannot be had or written;
// true once the clip path has been written and made the clip (ClipRegion 0, SetClipReplace).
bool XlSpoolClip(PDEVOBJ pdevobj, CLIPOBJ* clip);

// A new path from every batch of the engine path: figures start with SetCursor, lines and curves
// go as LinePath and BezierPath with sint16 point data, closed figures end with CloseSubPath.
// False (writing stops) for a curve batch whose point count is not a multiple of 3.
bool XlSpoolClipPath(PDEVOBJ pdevobj, PATHOBJ* path);
