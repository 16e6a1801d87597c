// Engine surfaces as a driver sees them: SURFOBJ with its bitmap formats, surface types and bitmap
// flags. A bitmap's rows start at pvScan0 and lie lDelta bytes apart (negative for bottom-up
// bitmaps, whose last row comes first in memory).
#pragma once

#include "win/ddi.h"
#include "win/types.h"

struct DHSURF__;
using DHSURF = DHSURF__*;
struct DHPDEV__;
using DHPDEV = DHPDEV__*;
struct HDEV__;
using HDEV = HDEV__*;

struct SURFOBJ {
    DHSURF dhsurf;
    HSURF hsurf;
    DHPDEV dhpdev;  // the driver's device: for the universal driver its device object (DEVOBJ)
    HDEV hdev;
    SIZEL sizlBitmap;
    ULONG cjBits;   // bytes at pvBits
    PVOID pvBits;
    PVOID pvScan0;  // the first scan line
    LONG lDelta;
    ULONG iUniq;
    ULONG iBitmapFormat;  // BMF_*
    USHORT iType;         // STYPE_*
    USHORT fjBitmap;      // BMF_TOPDOWN, BMF_USERMEM, ...
};

// SURFOBJ::iBitmapFormat.
#define BMF_1BPP 1L
#define BMF_4BPP 2L
#define BMF_8BPP 3L
#define BMF_16BPP 4L
#define BMF_24BPP 5L
#define BMF_32BPP 6L
#define BMF_4RLE 7L
#define BMF_8RLE 8L
#define BMF_JPEG 9L  // pvBits holds a JPEG file of cjBits bytes
#define BMF_PNG 10L

// SURFOBJ::iType.
#define STYPE_BITMAP 0
#define STYPE_DEVICE 1
#define STYPE_DEVBITMAP 3

// SURFOBJ::fjBitmap.
#define BMF_TOPDOWN 0x0001
#define BMF_NOZEROINIT 0x0002
#define BMF_DONTCACHE 0x0004
#define BMF_USERMEM 0x0008
#define BMF_KMSECTION 0x0010
#define BMF_NOTSYSMEM 0x0020
#define BMF_WINDOW_BLT 0x0040
