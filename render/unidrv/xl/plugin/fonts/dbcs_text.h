// Fonts of the Japanese, Korean and Chinese character sets, and strings of glyph indices in them.
#pragma once

#include "win/gdi_engine.h"
#include "win/types.h"

// The answer of MapGlyphIndicesToCodes for a font without metrics.
inline constexpr ULONG kNoFontMetrics = 0xFFFF;

// The font's character set is SHIFTJIS, HANGUL, GB2312 or CHINESEBIG5: its jWinCharSet, else the
// first of those in its list of character sets (at most 16 entries, ended by DEFAULT_CHARSET).
// False without metrics. The engine's metrics are only read.
bool IsDbcsFont(FONTOBJ* pfo);

// For a string of glyph indices (SO_GLYPHINDEX_TEXT): replaces each of the string's characters by
// the first character code that the font's Windows character map maps to that glyph. Answers 1
// when every glyph has a code (also for an empty string), 0 when a glyph has none or the font's
// file or map cannot be read (the characters before it are already replaced), kNoFontMetrics
// without metrics.
ULONG MapGlyphIndicesToCodes(FONTOBJ* pfo, STROBJ* pstro);
