// Pictures for the sample jobs, made when a job runs instead of being kept as files: a JPEG
// through libjpeg, and the pixels of 24- and 32-bit bitmaps.
#pragma once

#include <vector>

#include "win/gdi_engine.h"
#include "win/types.h"

namespace host {

// A baseline JPEG of a colour gradient (grayscale when `gray`), 72 dots per inch; empty when
// libjpeg fails.
std::vector<BYTE> MakeGradientJpeg(LONG width, LONG height, bool gray);

// The gradient's colour at a pixel: red, green, blue.
void GradientPixel(LONG x, LONG y, LONG width, LONG height, BYTE rgb[3]);

// The gradient drawn into a device bitmap of 3 or 4 bytes a pixel, blue, green, red, the fourth
// byte left as it is: row by row from one pattern, the colour that changes down the rows set in it.
void FillGradientBitmap(SURFOBJ& bitmap, int bytesPerPixel);

}  // namespace host
