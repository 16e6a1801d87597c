// The parts of own text: glyphs sent as characters of downloaded fonts, and glyphs drawn as
// filled outlines.
#pragma once

#include "win/gdi_engine.h"
#include "win/printoem.h"
#include "win/types.h"

// Sends `count` glyphs at `positions` (characters: the string's characters of those glyphs, or
// null) as Text of downloaded fonts, in runs that stay in one PCL XL font. True when every glyph
// was sent (also for no glyphs); false when the font lacks metrics or a transform, memory runs
// out, or a glyph cannot be downloaded: the caller then draws those glyphs as outlines.
bool XlOutputGlyphText(PDEVOBJ pdevobj, ULONG count, const GLYPHPOS* positions, FONTOBJ* pfo, STROBJ* pstro,
                       const WCHAR* characters);

// Fills the glyph outlines of `count` glyphs at `positions` with the current brush; with a
// non-zero ulCharInc the glyphs stand that far apart from the first one. Nothing is drawn without
// the font's transform. A glyph whose outline cannot be had ends the drawing: false then, or
// without the transform.
bool XlGlyphsAsOutlines(PDEVOBJ pdevobj, STROBJ* pstro, FONTOBJ* pfo, ULONG count, const GLYPHPOS* positions);

// Every glyph of the string as outlines: from its own positions, or batch by batch.
void XlTextAsOutlines(PDEVOBJ pdevobj, STROBJ* pstro, FONTOBJ* pfo);
