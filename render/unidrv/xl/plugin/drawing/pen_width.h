// The least pen width that the printer draws visibly at 600 and 1200 dots per inch, applied to a
// copy of a stroke's line attributes.
#pragma once

#include "win/gdi_xform.h"
#include "win/types.h"

struct XlPdev;

// The smallest integer r with r >= max(|a|, |b|) and r² >= a² + b²: the hypotenuse rounded up,
// computed in 64 bits (exact for every pair of 32-bit values).
ULONGLONG HypotInt(LONG a, LONG b);

// Fills `copy` from `in` and raises its width to the device's minimum: 4 at 1200 dpi, 2 at 600 dpi.
// A geometric line under a scaling or general transform first gets its device width. Answers
// whether the copy differs from `in`.
bool AdjustMinimumPenWidth(const XlPdev& pdev, XFORMOBJ* transform, const LINEATTRS& in, LINEATTRS& copy);
