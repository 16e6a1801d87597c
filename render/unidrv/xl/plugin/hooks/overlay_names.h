// The overlay choices of the private DEVMODE checked against the overlays the printer holds.
#pragma once

#include "win/printoem.h"

// Each overlay name that is empty, or that the printer does not hold, becomes "None". Answers 0
// without a private DEVMODE part, else 1.
int ValidateOverlayNames(PDEVOBJ pdevobj);
