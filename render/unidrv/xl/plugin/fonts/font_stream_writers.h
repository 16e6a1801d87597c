// Pieces of font download elements written into the page buffer: the font name attribute, raw
// font bytes in pieces, and the zero bytes that pad a table.
#pragma once

#include <cstddef>

#include "win/printoem.h"
#include "win/types.h"

// FontName as a ubyte array: "QND-WM" and the font number in decimal.
void XlWriteFontName(PDEVOBJ pdevobj, WORD fontId);

// The bytes, handed to the page buffer in pieces of at most pieceLimit bytes.
void XlWriteFontBytes(PDEVOBJ pdevobj, const BYTE* bytes, std::size_t count, std::size_t pieceLimit);

// count (at most 3) zero bytes.
void XlWriteZeroPadding(PDEVOBJ pdevobj, std::size_t count);
