// The Windows character map of a TrueType font (cmap subtable platform 3, encoding 1 or 0):
// characters to glyph numbers, and back for format 4.
#pragma once

#include <cstddef>

#include "win/gdi_engine.h"
#include "win/types.h"

struct TrueTypeCmapSubtable {
    DWORD offset = 0;  // from the start of the cmap table
    WORD encoding = 0;  // 1 Unicode, 0 symbol
};

// The first encoding record with platform 3 and encoding 1 or 0 whose subtable starts inside the
// table; false when the table has none (or no records).
bool FindWindowsCmapSubtable(const BYTE* cmap, std::size_t length, TrueTypeCmapSubtable& subtable);

// Maps a character through a format 4 or format 0 subtable. Format 4: with symbolAdjust, a symbol
// subtable whose first segment starts at 0xF000 or above takes codes below 0x1000 as code + 0xF000;
// a code in no segment is not mapped. Format 0: codes from 256 up give glyph 0. False for other
// formats and for subtables that leave the table.
bool MapCodeThroughCmap(const BYTE* cmap, std::size_t length, const TrueTypeCmapSubtable& subtable, ULONG code,
                        bool symbolAdjust, WORD& glyph);

// The first code of a format 4 subtable, segment by segment and code by code, that maps to the
// glyph; the final segment (ending at 0xFFFF) is left out. False when none does or the subtable is
// not format 4.
bool FindCodeForGlyph(const BYTE* cmap, std::size_t length, const TrueTypeCmapSubtable& subtable, WORD glyph,
                      WORD& code);

// The glyph number of a character in the font's data copy: the code itself for strings of glyph
// indices (SO_GLYPHINDEX_TEXT), else its mapping through the copy's Windows character map.
bool MapCharToGlyphIndex(const void* copy, ULONG code, STROBJ* pstro, ULONG* glyph);
