// The buffered PCL XL writers: each element goes to the device's page buffer (XlBufferWrite). They
// report nothing: an element that cannot be held is dropped whole and not retried.
#pragma once

#include <cstddef>

#include "win/printoem.h"
#include "win/types.h"

void XlWriteOperator(PDEVOBJ pdevobj, BYTE op);
void XlWriteAttrUByte(PDEVOBJ pdevobj, BYTE attr, BYTE value);
void XlWriteAttrUInt16(PDEVOBJ pdevobj, BYTE attr, WORD value);
// The sint16 pattern id 1024, the only one the plug-in defines (PatternDefineID, PatternSelectID).
void XlWriteAttrPatternId(PDEVOBJ pdevobj, BYTE attr);
// realBits: the IEEE single value's bit pattern.
void XlWriteCharBoldValue(PDEVOBJ pdevobj, DWORD realBits);
void XlWriteAttrUInt16Xy(PDEVOBJ pdevobj, BYTE attr, WORD x, WORD y);
void XlWriteAttrReal32Xy(PDEVOBJ pdevobj, BYTE attr, DWORD xBits, DWORD yBits);
void XlWritePoint(PDEVOBJ pdevobj, SHORT x, SHORT y);
// The low 16 bits of each edge.
void XlWriteBoundingBox(PDEVOBJ pdevobj, const RECTL& rect);
// Two palette entries of 4 bytes (red, green, blue, reserved), written as grey levels.
void XlWriteGrayPalette(PDEVOBJ pdevobj, const BYTE* entries);
// count entries of 4 bytes (red, green, blue, reserved).
void XlWriteRgbPalette(PDEVOBJ pdevobj, BYTE attr, const BYTE* entries, std::size_t count);
void XlWriteAttrUByteArray(PDEVOBJ pdevobj, BYTE attr, const BYTE* bytes, std::size_t count);
void XlWriteTextData(PDEVOBJ pdevobj, const WORD* codes, std::size_t count);
void XlWriteAttrSInt16Array(PDEVOBJ pdevobj, BYTE attr, const SHORT* values, std::size_t count);
void XlWriteDataLength(PDEVOBJ pdevobj, DWORD byteCount);
