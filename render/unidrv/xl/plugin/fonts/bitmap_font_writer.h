// Sending a font as bitmaps that GDI renders at the device resolution: a PCL XL bitmap font
// header (256 characters, the device resolution in its BR segment) and format 0 characters.
#pragma once

#include "win/gdi_engine.h"
#include "win/printoem.h"
#include "win/types.h"

struct XlPdev;

// Glyph pictures whose rows take this many bytes or more are not sent: the character's size
// field, which counts its 10-byte header, is 16 bits.
inline constexpr DWORD kMaxBitmapGlyphBytes = 65526;

// Makes sure the slot's bitmap font header has been sent (clearing its sent codes when it is sent
// anew) and makes the slot's font current.
bool XlDownloadBitmapFontHeader(PDEVOBJ pdevobj, XlPdev& pdev, WORD slotIndex);

// Sends glyph g as code g mod 224 + 32 of the slot's font, the header first, and marks the code
// sent; a glyph with an empty picture is marked without output. DBCS fonts with simulated bold
// are thickened by OR-ing the picture at nine offsets of 0 to 2 pixels on systems that fail
// HasOsMinorVersion. False without metrics or transform, when GDI gives no picture, or when the
// picture is too large for a character.
bool XlDownloadBitmapChar(PDEVOBJ pdevobj, XlPdev& pdev, WORD slotIndex, FONTOBJ* pfo, ULONG glyph);
