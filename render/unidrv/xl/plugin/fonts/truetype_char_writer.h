// Sending TrueType characters of a downloaded font: class 0 characters (the glyph number and its
// glyf data) for ordinary fonts, class 1 (with the glyph's horizontal metrics) for DBCS fonts, and
// the components of composite glyphs.
#pragma once

#include <cstddef>

#include "win/gdi_engine.h"
#include "win/printoem.h"
#include "win/types.h"

struct XlPdev;

// Components nested deeper than this are not followed: a damaged font could make a composite
// glyph contain itself.
inline constexpr int kMaxCompositeDepth = 16;

// The largest glyf data a character can carry: its size fields are 16 bits and count the class 1
// header of 10 bytes.
inline constexpr std::size_t kMaxTrueTypeGlyphData = 0xFFFF - 10;

// Sends glyph g in the slot's font (its header first) and marks it sent: code g mod 224 + 32 in
// codeSent, or for DBCS slots the glyph in dbcsSent. A glyph without outline data is marked
// without output. False without metrics or transform, when the header cannot be sent, or when the
// glyph's data cannot be read or is too long for a character.
bool XlDownloadTrueTypeChar(PDEVOBJ pdevobj, XlPdev& pdev, WORD slotIndex, FONTOBJ* pfo, ULONG glyph,
                            WCHAR character, STROBJ* pstro);

// One class 0 character in the current font: FontName, BeginChar, CharCode, CharDataSize,
// ReadChar, the 6-byte header and the data, EndChar. Answers whether the glyph is composite.
bool XlWriteTrueTypeGlyph(PDEVOBJ pdevobj, WORD fontId, WORD code, WORD glyph, const BYTE* data, std::size_t length);

// One class 1 character, with the glyph's left side bearing and advance width.
bool XlWriteTrueTypeGlyphWithMetrics(PDEVOBJ pdevobj, WORD fontId, WORD code, WORD glyph, SHORT leftSideBearing,
                                     WORD advanceWidth, const BYTE* data, std::size_t length);
