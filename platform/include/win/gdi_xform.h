// Transforms and line attributes as the engine hands them to a driver. A transform maps (x, y) to
// (x·eM11 + y·eM21 + eDx, x·eM12 + y·eM22 + eDy), in device space with y growing downwards.
#pragma once

#include "win/ddi.h"
#include "win/types.h"

using FLOATL = FLOAT;

struct XFORMOBJ {
    ULONG ulReserved;
};

struct XFORML {
    FLOATL eM11;
    FLOATL eM12;
    FLOATL eM21;
    FLOATL eM22;
    FLOATL eDx;
    FLOATL eDy;
};

// Complexity answered by XFORMOBJ_iGetXform.
#define GX_IDENTITY 0L
#define GX_OFFSET 1L
#define GX_SCALE 2L
#define GX_GENERAL 3L

// The answer of an engine service that could not do its work.
#define DDI_ERROR 0xFFFFFFFFu

// The matrix into *pxform (when given) and its complexity; DDI_ERROR for an unknown transform.
extern "C" PLATFORM_API ULONG XFORMOBJ_iGetXform(XFORMOBJ* pxo, XFORML* pxform);

union FLOAT_LONG {
    FLOATL e;  // geometric lines: world units
    LONG l;    // cosmetic lines: device units
};
using PFLOAT_LONG = FLOAT_LONG*;

struct LINEATTRS {
    FLONG fl;  // LA_*
    ULONG iJoin;
    ULONG iEndCap;
    FLOAT_LONG elWidth;
    FLOATL eMiterLimit;
    ULONG cstyle;
    PFLOAT_LONG pstyle;
    FLOAT_LONG elStyleState;
};

// LINEATTRS::fl.
#define LA_GEOMETRIC 0x00000001
#define LA_ALTERNATE 0x00000002
#define LA_STARTGAP 0x00000004
#define LA_STYLED 0x00000008

// LINEATTRS::iJoin.
#define JOIN_ROUND 0L
#define JOIN_BEVEL 1L
#define JOIN_MITER 2L

// LINEATTRS::iEndCap.
#define ENDCAP_ROUND 0L
#define ENDCAP_SQUARE 1L
#define ENDCAP_BUTT 2L
