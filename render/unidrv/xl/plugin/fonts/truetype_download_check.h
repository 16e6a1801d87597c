// Whether a font's TrueType file has what a TrueType download needs.
#pragma once

#include <cstddef>

#include "win/gdi_engine.h"
#include "win/printoem.h"
#include "win/types.h"

// The font at fontOffset: a readable directory listing OS/2, cmap, glyf, head, hhea, hmtx, loca,
// maxp and post; a cmap with a Windows subtable (platform 3, encoding 1 or 0); and head, hhea,
// maxp and loca long enough for the reads of the download (loca covering every glyph of maxp).
bool IsDownloadableTrueTypeFont(const BYTE* file, std::size_t size, std::size_t fontOffset);

// The FONTOBJ's file from GDI (a collection resolved to the member of the font's family name; a
// plain file of a DBCS font must carry that family name) holds a downloadable font.
bool IsDownloadableTrueType(PDEVOBJ pdevobj, FONTOBJ* pfo);
