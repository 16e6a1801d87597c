// Sending the PCL XL font header of a TrueType download.
#pragma once

#include "plugin/fonts/truetype_header_directory.h"
#include "win/gdi_engine.h"
#include "win/printoem.h"
#include "win/types.h"

struct XlPdev;

// Makes sure the slot's font header has been sent, sending it when it has not (or when the slot
// has not been used since the table was made), and makes the slot's font current. False, with no
// current font, when the header cannot be sent: no data copy, or a copy without what the header
// needs.
bool XlEnsureTrueTypeFontHeader(PDEVOBJ pdevobj, XlPdev& pdev, WORD slotIndex, FONTOBJ* pfo);

// One FontHeaderLength / ReadFontHeader block holding the whole header (headerLength bytes); a
// header longer than a block can say goes in consecutive blocks of at most 0xFFFF bytes.
void XlWriteTrueTypeFontHeader(PDEVOBJ pdevobj, WORD fontId, const BYTE (&header)[kXlFontHeaderSize],
                               const void* copy, DWORD headerLength);

// Every piece in a block of its own: the 8-byte header, the GT segment header, each table part in
// pieces of at most 0x8000 bytes and its padding, the null segment.
void XlWriteTrueTypeFontHeaderDbcs(PDEVOBJ pdevobj, WORD fontId, const BYTE (&header)[kXlFontHeaderSize],
                                   const void* copy);
