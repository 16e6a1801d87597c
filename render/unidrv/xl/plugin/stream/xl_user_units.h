// GDI device coordinates as PCL XL user units: the stream carries them as sint16 values, so
// anything beyond that range is held at its edge rather than wrapped to the far side of the page.
#pragma once

#include "win/gdi_path.h"
#include "win/types.h"

SHORT SaturateToSInt16(LONGLONG value);

// A 28.4 fixed-point coordinate in whole device units (rounded down), plus an offset.
SHORT FixToUserUnits(FIX value, LONG offset = 0);

// Each edge held to the sint16 range, for the 16-bit BoundingBox.
RECTL SaturateRectToSInt16(const RECTL& rect);
