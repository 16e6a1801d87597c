// Brushes as the engine hands them to a driver.
#pragma once

#include "win/ddi.h"
#include "win/types.h"

struct BRUSHOBJ {
    ULONG iSolidColor;  // the device colour of a solid brush; 0xFFFFFFFF for a pattern brush
    PVOID pvRbrush;
    FLONG flColorType;
};

// The colour of a pattern brush in iSolidColor.
#define BRUSHOBJ_NOT_SOLID 0xFFFFFFFFu

// The brush's colour as RGB (red in the low byte); 0xFFFFFFFF when the brush is unknown to the
// engine and has no solid colour.
extern "C" PLATFORM_API ULONG BRUSHOBJ_ulGetBrushColor(BRUSHOBJ* pbo);
