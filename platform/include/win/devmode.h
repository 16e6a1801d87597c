// The public DEVMODE record of the platform (wide form) and the values of its fields. The layout
// is the stored one: the spooler keeps it, followed by the drivers' private parts (dmDriverExtra
// bytes), with every DEVMODE, so every offset is fixed.
#pragma once

#include <cstddef>

#include "win/types.h"

// Lays out one printer or display settings record of 220 bytes and names the values its members
// take. A reader first tests a bit in dmFields and then uses the matching member, since an unset
// member may hold anything. Printer and display members share storage, so those bits also tell
// which reading applies. The assertions between the record and the constants stop the build when a
// member moves.
#define CCHDEVICENAME 32
#define CCHFORMNAME 32

// The record holds no pointers and no member needs more than 4-byte alignment, so 32-bit and
// 64-bit programs see the same layout. It does rely on WCHAR being 2 bytes: 32 characters put
// dmSpecVersion at 64.
struct DEVMODEW {
    WCHAR dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    // Private data starts dmSize bytes from the start of the record, so a record's own dmSize has
    // to be used to find it. With dmSize 220 and dmDriverExtra 100 the whole block takes 320
    // bytes.
    WORD dmSize;         // bytes of the public part
    WORD dmDriverExtra;  // bytes of the private parts that follow it
    DWORD dmFields;      // DM_* bits: which fields hold a value
    // Both views fill the same 16 bytes, 76 to 91: eight SHORTs, or a POINTL and two DWORDs.
    // Writing dmPosition.x therefore overwrites dmOrientation and dmPaperSize.
    union {
        // Printers.
        struct {
            SHORT dmOrientation;
            SHORT dmPaperSize;
            SHORT dmPaperLength;  // tenths of a millimetre
            SHORT dmPaperWidth;   // tenths of a millimetre
            SHORT dmScale;        // percent
            SHORT dmCopies;
            SHORT dmDefaultSource;
            SHORT dmPrintQuality;  // x resolution in dots per inch, or a DMRES_* value
        };
        // Displays.
        struct {
            POINTL dmPosition;
            DWORD dmDisplayOrientation;
            DWORD dmDisplayFixedOutput;
        };
    };
    SHORT dmColor;
    SHORT dmDuplex;
    SHORT dmYResolution;
    SHORT dmTTOption;
    SHORT dmCollate;
    // Starts at 102 and takes 64 bytes, so dmLogPixels falls at 166 and the DWORDs after it at
    // 168, without padding.
    WCHAR dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    // One DWORD with two meanings; DM_DISPLAYFLAGS or DM_NUP in dmFields tells which one was
    // stored.
    union {
        DWORD dmDisplayFlags;
        DWORD dmNup;
    };
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
};
using PDEVMODEW = DEVMODEW*;
using LPDEVMODEW = DEVMODEW*;

static_assert(offsetof(DEVMODEW, dmDeviceName) == 0);
static_assert(offsetof(DEVMODEW, dmSpecVersion) == 64);
static_assert(offsetof(DEVMODEW, dmDriverVersion) == 66);
static_assert(offsetof(DEVMODEW, dmSize) == 68);
static_assert(offsetof(DEVMODEW, dmDriverExtra) == 70);
static_assert(offsetof(DEVMODEW, dmFields) == 72);
static_assert(offsetof(DEVMODEW, dmOrientation) == 76);
static_assert(offsetof(DEVMODEW, dmPaperSize) == 78);
static_assert(offsetof(DEVMODEW, dmPaperLength) == 80);
static_assert(offsetof(DEVMODEW, dmPaperWidth) == 82);
static_assert(offsetof(DEVMODEW, dmScale) == 84);
static_assert(offsetof(DEVMODEW, dmCopies) == 86);
static_assert(offsetof(DEVMODEW, dmDefaultSource) == 88);
static_assert(offsetof(DEVMODEW, dmPrintQuality) == 90);
// Same offset as dmOrientation: the display view has to begin exactly where the printer view does.
static_assert(offsetof(DEVMODEW, dmPosition) == 76);
static_assert(offsetof(DEVMODEW, dmDisplayOrientation) == 84);
static_assert(offsetof(DEVMODEW, dmDisplayFixedOutput) == 88);
static_assert(offsetof(DEVMODEW, dmColor) == 92);
static_assert(offsetof(DEVMODEW, dmDuplex) == 94);
static_assert(offsetof(DEVMODEW, dmYResolution) == 96);
static_assert(offsetof(DEVMODEW, dmTTOption) == 98);
static_assert(offsetof(DEVMODEW, dmCollate) == 100);
static_assert(offsetof(DEVMODEW, dmFormName) == 102);
static_assert(offsetof(DEVMODEW, dmLogPixels) == 166);
static_assert(offsetof(DEVMODEW, dmBitsPerPel) == 168);
static_assert(offsetof(DEVMODEW, dmPelsWidth) == 172);
static_assert(offsetof(DEVMODEW, dmPelsHeight) == 176);
static_assert(offsetof(DEVMODEW, dmDisplayFlags) == 180);
static_assert(offsetof(DEVMODEW, dmNup) == 180);
static_assert(offsetof(DEVMODEW, dmDisplayFrequency) == 184);
static_assert(offsetof(DEVMODEW, dmICMMethod) == 188);
static_assert(offsetof(DEVMODEW, dmICMIntent) == 192);
static_assert(offsetof(DEVMODEW, dmMediaType) == 196);
static_assert(offsetof(DEVMODEW, dmDitherType) == 200);
static_assert(offsetof(DEVMODEW, dmReserved1) == 204);
static_assert(offsetof(DEVMODEW, dmReserved2) == 208);
static_assert(offsetof(DEVMODEW, dmPanningWidth) == 212);
static_assert(offsetof(DEVMODEW, dmPanningHeight) == 216);
// The last member ends at 216 + 4, so there is no tail padding. 220 is not a multiple of 8, so
// private data placed directly behind it is only 4-byte aligned.
static_assert(sizeof(DEVMODEW) == 220);
static_assert(alignof(DEVMODEW) == 4);

// dmFields bits.
#define DM_ORIENTATION 0x00000001
#define DM_PAPERSIZE 0x00000002
#define DM_PAPERLENGTH 0x00000004
#define DM_PAPERWIDTH 0x00000008
#define DM_SCALE 0x00000010
// The bits do not follow the order of the members, so a bit cannot be worked out from a member's
// position; dmPosition lies first in its union but has the sixth bit.
#define DM_POSITION 0x00000020
#define DM_NUP 0x00000040
#define DM_DISPLAYORIENTATION 0x00000080
#define DM_COPIES 0x00000100
#define DM_DEFAULTSOURCE 0x00000200
#define DM_PRINTQUALITY 0x00000400
#define DM_COLOR 0x00000800
#define DM_DUPLEX 0x00001000
#define DM_YRESOLUTION 0x00002000
#define DM_TTOPTION 0x00004000
#define DM_COLLATE 0x00008000
#define DM_FORMNAME 0x00010000
#define DM_LOGPIXELS 0x00020000
#define DM_BITSPERPEL 0x00040000
#define DM_PELSWIDTH 0x00080000
#define DM_PELSHEIGHT 0x00100000
#define DM_DISPLAYFLAGS 0x00200000
#define DM_DISPLAYFREQUENCY 0x00400000
#define DM_ICMMETHOD 0x00800000
#define DM_ICMINTENT 0x01000000
#define DM_MEDIATYPE 0x02000000
#define DM_DITHERTYPE 0x04000000
#define DM_PANNINGWIDTH 0x08000000
#define DM_PANNINGHEIGHT 0x10000000
#define DM_DISPLAYFIXEDOUTPUT 0x20000000

// dmOrientation.
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

// dmPaperSize: the standard ids run from 1 to 118 without gaps (48 and 49 unassigned); the ones
// the plug-in names are listed here.
#define DMPAPER_FIRST 1
#define DMPAPER_LETTER 1
#define DMPAPER_LETTERSMALL 2
#define DMPAPER_TABLOID 3
#define DMPAPER_LEDGER 4
#define DMPAPER_LEGAL 5
#define DMPAPER_STATEMENT 6
#define DMPAPER_EXECUTIVE 7
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A4SMALL 10
#define DMPAPER_A5 11
#define DMPAPER_B4 12
#define DMPAPER_B5 13
#define DMPAPER_LAST 118
// Ids from this value up are defined by the driver and mean something only together with it.
#define DMPAPER_USER 256

// dmDefaultSource.
#define DMBIN_FIRST 1
#define DMBIN_UPPER 1
// Same value as DMBIN_UPPER, so a switch cannot have a case for both.
#define DMBIN_ONLYONE 1
#define DMBIN_LOWER 2
#define DMBIN_MIDDLE 3
#define DMBIN_MANUAL 4
#define DMBIN_ENVELOPE 5
#define DMBIN_ENVMANUAL 6
#define DMBIN_AUTO 7
#define DMBIN_TRACTOR 8
#define DMBIN_SMALLFMT 9
#define DMBIN_LARGEFMT 10
#define DMBIN_LARGECAPACITY 11
#define DMBIN_CASSETTE 14
#define DMBIN_FORMSOURCE 15
// A check against DMBIN_FIRST and DMBIN_LAST also lets 12 and 13 through, which have no name here.
#define DMBIN_LAST 15
#define DMBIN_USER 256

// dmPrintQuality when it is not a resolution.
#define DMRES_DRAFT (-1)
// The sign separates these levels from a resolution, so dmPrintQuality must be read as signed: as
// a WORD, -1 would look like 65535 dots per inch.
#define DMRES_LOW (-2)
#define DMRES_MEDIUM (-3)
#define DMRES_HIGH (-4)

// dmColor.
#define DMCOLOR_MONOCHROME 1
// Monochrome is 1, not 0, so dmColor has to be compared with a constant; a plain non-zero test
// would take both values for colour.
#define DMCOLOR_COLOR 2

// dmDuplex.
#define DMDUP_SIMPLEX 1
#define DMDUP_VERTICAL 2
#define DMDUP_HORIZONTAL 3

// dmCollate.
#define DMCOLLATE_FALSE 0
// Zero is a real setting here, so only DM_COLLATE tells "not collated" from "not given".
#define DMCOLLATE_TRUE 1

// dmTTOption.
#define DMTT_BITMAP 1
#define DMTT_DOWNLOAD 2
#define DMTT_SUBDEV 3
#define DMTT_DOWNLOAD_OUTLINE 4

// dmICMMethod.
#define DMICMMETHOD_NONE 1
#define DMICMMETHOD_SYSTEM 2
#define DMICMMETHOD_DRIVER 3
#define DMICMMETHOD_DEVICE 4
#define DMICMMETHOD_USER 256

// dmICMIntent.
#define DMICM_SATURATE 1
#define DMICM_CONTRAST 2
#define DMICM_COLORIMETRIC 3
#define DMICM_ABS_COLORIMETRIC 4
#define DMICM_USER 256

// dmMediaType.
#define DMMEDIA_STANDARD 1
#define DMMEDIA_TRANSPARENCY 2
#define DMMEDIA_GLOSSY 3
#define DMMEDIA_USER 256
