// Paths as the engine hands them to a driver: PATHOBJ, enumerated in batches of PATHDATA whose
// points are 28.4 fixed-point device coordinates. A batch's points continue the figure from the
// last point of the batch before it; the batch that starts a figure has PD_BEGINSUBPATH and its
// first point is the figure's start, and the figure's last batch has PD_ENDSUBPATH (with
// PD_CLOSEFIGURE for a closed figure). A PD_BEZIERS batch holds three points per curve.
#pragma once

#include "win/ddi.h"
#include "win/types.h"

// 28.4 fixed point: 16 is one device unit.
using FIX = LONG;

struct POINTFIX {
    FIX x;
    FIX y;
};
using PPOINTFIX = POINTFIX*;

struct RECTFX {
    FIX xLeft;
    FIX yTop;
    FIX xRight;
    FIX yBottom;
};

struct PATHOBJ {
    FLONG fl;       // PO_*
    ULONG cCurves;  // lines and curves of the whole path
};

struct PATHDATA {
    FLONG flags;  // PD_*
    ULONG count;
    POINTFIX* pptfx;
};
using PPATHDATA = PATHDATA*;

// PATHOBJ::fl.
#define PO_BEZIERS 0x00000001
#define PO_ELLIPSE 0x00000002
#define PO_ALL_INTEGERS 0x00000004
#define PO_ENUM_AS_INTEGERS 0x00000008

// PATHDATA::flags.
#define PD_BEGINSUBPATH 0x00000001
#define PD_ENDSUBPATH 0x00000002
#define PD_RESETSTYLE 0x00000004
#define PD_CLOSEFIGURE 0x00000008
#define PD_BEZIERS 0x00000010

// Fill options of DrvFillPath and DrvStrokeAndFillPath.
#define FP_ALTERNATEMODE 1L
#define FP_WINDINGMODE 2L

// Starts the enumeration over from the first figure.
extern "C" PLATFORM_API void PATHOBJ_vEnumStart(PATHOBJ* ppo);
// The next batch into *ppd (its points stay valid until the next call on the same path); TRUE
// while more batches follow, FALSE with the last one. An empty or unknown path gives a batch of no
// points and FALSE.
extern "C" PLATFORM_API BOOL PATHOBJ_bEnum(PATHOBJ* ppo, PATHDATA* ppd);
// Frees a path that the engine created for the driver (CLIPOBJ_ppoGetPath); others are left alone.
extern "C" PLATFORM_API void EngDeletePath(PATHOBJ* ppo);
