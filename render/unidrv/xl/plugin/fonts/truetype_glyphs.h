// Glyph outlines of a TrueType font's data copy: where a glyph's glyf data lies (through loca),
// the components of composite glyphs, and the horizontal metrics of a glyph.
#pragma once

#include <cstddef>

#include "plugin/fonts/truetype_font_data.h"
#include "win/gdi_engine.h"
#include "win/types.h"

// Where the glyph's glyf data starts (*offset, from the start of the glyf table) and its length;
// 0 for a glyph without outline data, and for one whose loca entries are missing, run backwards
// or (when the copy holds glyf) leave the glyf table. When glyph equals code and is not 0, the
// glyph is first mapped as a character (MapCharToGlyphIndex); a failed mapping gives 0.
DWORD GetGlyphDataLocation(const void* copy, ULONG glyph, DWORD* offset, ULONG code, STROBJ* pstro);

// The glyph's data starts with a contour count of -1 (FF FF).
bool IsCompositeGlyph(const BYTE* data, std::size_t length);

// The component records of a composite glyph, after its 10-byte glyph header; the walk stops at
// the record without MORE_COMPONENTS or where a record would leave the data.
class CompositeGlyphComponents {
public:
    CompositeGlyphComponents(const BYTE* data, std::size_t length) : data_(data), length_(length) {}
    // The next component's glyph number; false at the end.
    bool Next(WORD& glyph);

private:
    const BYTE* data_;
    std::size_t length_;
    std::size_t at_ = 10;
    bool done_ = false;
};

// Left side bearing and advance width of a glyph from the copy's hhea and hmtx tables: a glyph
// below numberOfHMetrics has its own long metric; the others take the last advance width and
// their entry of the left-side-bearing array (0 when the array is short). False when hhea or
// hmtx lack what the metric needs.
bool ReadGlyphHorizontalMetrics(const void* copy, WORD glyph, SHORT& leftSideBearing, WORD& advanceWidth);
