// Clip regions as the engine hands them to a driver.
#pragma once

#include "win/gdi_path.h"
#include "win/types.h"

struct CLIPOBJ {
    ULONG iUniq;
    RECTL rclBounds;    // bounds of the region, device units, right and bottom exclusive
    BYTE iDComplexity;  // DC_*
    BYTE iFComplexity;  // FC_*
    BYTE iMode;         // TC_*
    BYTE fjOptions;     // OC_*
};

// CLIPOBJ::iDComplexity.
#define DC_TRIVIAL 0  // nothing is clipped
#define DC_RECT 1     // clipped to rclBounds
#define DC_COMPLEX 3  // clipped to a region of several rectangles or a path

// CLIPOBJ::iFComplexity.
#define FC_RECT 1
#define FC_RECT4 2
#define FC_COMPLEX 3

// CLIPOBJ::iMode.
#define TC_RECTANGLES 0
#define TC_PATHOBJ 2

// CLIPOBJ::fjOptions.
#define OC_BANK_CLIP 1

// The region as a new path (every rectangle a closed figure), to be freed with EngDeletePath;
// null for a trivial or unknown clip.
extern "C" PLATFORM_API PATHOBJ* CLIPOBJ_ppoGetPath(CLIPOBJ* pco);
