// One PCL XL image that carries JPEG bytes, written straight to the spool stream of the target
// surface's device (not into the page buffer).
#pragma once

#include "win/gdi_engine.h"

// The image goes inside its own graphics state (PushGS ... PopGS), clipped by `clip` unless that
// is missing or trivial, placed at the destination rectangle's top-left corner and scaled to its
// size; the source rectangle gives the image's width and height in pixels. False, with nothing
// written, when the surface has no device record or adapter, when there are no bytes, or when a
// width or height is 0 or above 65535 (PCL XL carries them as uint16).
bool XlSpoolJpegImage(const void* data, ULONG byteCount, SURFOBJ* target, const RECTL* destination,
                      const RECTL* source, CLIPOBJ* clip, DWORD colorSpace);
