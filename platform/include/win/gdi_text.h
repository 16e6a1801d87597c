// Strings of glyphs as the engine hands them to a driver's DrvTextOut: STROBJ, its glyph
// positions (the glyph's origin on the baseline, device units) and their enumeration.
#pragma once

#include "win/gdi_path.h"
#include "win/ddi.h"
#include "win/types.h"

using HGLYPH = ULONG;  // for TrueType fonts the glyph's index in the font file

// One glyph's picture: rows of sizlBitmap.cx one-bit pixels, most significant bit first, each row
// padded to whole bytes; ptlOrigin is the top left corner relative to the glyph's origin.
struct GLYPHBITS {
    POINTL ptlOrigin;
    SIZEL sizlBitmap;
    BYTE aj[1];
};

union GLYPHDEF {
    GLYPHBITS* pgb;
    PATHOBJ* ppo;  // the outline, 28.4 device units relative to the glyph's origin
};

struct GLYPHPOS {
    HGLYPH hg;
    GLYPHDEF* pgdf;  // null from STROBJ_bEnumPositionsOnly
    POINTL ptl;
};

struct STROBJ {
    ULONG cGlyphs;
    FLONG flAccel;    // SO_*
    ULONG ulCharInc;  // non-zero: every glyph advances by this much along x
    RECTL rclBkGround;
    GLYPHPOS* pgp;    // every position at once, or null: then only the enumeration gives them
    LPWSTR pwszOrg;   // the string's characters, one per glyph
};

// STROBJ::flAccel.
#define SO_FLAG_DEFAULT_PLACEMENT 0x00000001
#define SO_HORIZONTAL 0x00000002
#define SO_VERTICAL 0x00000004
#define SO_REVERSED 0x00000008
#define SO_ZERO_BEARINGS 0x00000010
#define SO_CHAR_INC_EQUAL_BM_BASE 0x00000020
#define SO_MAXEXT_EQUAL_BM_SIDE 0x00000040
#define SO_DO_NOT_SUBSTITUTE_DEVICE_FONT 0x00000080
#define SO_GLYPHINDEX_TEXT 0x00000100  // pwszOrg holds glyph indices, not characters
#define SO_ESC_NOT_ORIENT 0x00000200
#define SO_DXDY 0x00000400
#define SO_CHARACTER_EXTRA 0x00000800
#define SO_BREAK_EXTRA 0x00001000

// Starts the enumeration over from the first glyph.
extern "C" PLATFORM_API void STROBJ_vEnumStart(STROBJ* pstro);
// The next batch of positions (*pc glyphs at *ppgpos, valid until the next call); TRUE while more
// batches follow. A string that carries its positions gives them all in one batch. An unknown
// string gives no glyphs and FALSE.
extern "C" PLATFORM_API BOOL STROBJ_bEnumPositionsOnly(STROBJ* pstro, ULONG* pc, GLYPHPOS** ppgpos);
