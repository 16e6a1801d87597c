// The TrueType part of a PCL XL font header: the 8-byte header, and the table set of the "GT"
// segment, whose offset table and directory are rewritten in the data copy to list only the
// tables the printer needs (plus an empty "gdir").
#pragma once

#include <array>
#include <cstddef>

#include "plugin/fonts/truetype_font_data.h"
#include "win/gdi_engine.h"
#include "win/types.h"

inline constexpr std::size_t kXlFontHeaderSize = 8;
inline constexpr std::size_t kXlSegmentHeaderSize = 6;  // two-letter tag and 32-bit size
inline constexpr std::size_t kXlNullSegmentSize = 6;

// Writes the 8-byte header (format 0, orientation 0, symbol set 629, scaling 1, variety 0, the
// maxp table's glyph count) and rewrites the copy's offset table and directory for the header tag
// list (the DBCS list for DBCS fonts). Answers the whole font header's length: header, GT segment
// header, table set and null segment; 0 when the copy lacks a usable maxp table or its directory
// has no room for the new one.
DWORD BuildTrueTypeHeaderDirectory(BYTE (&header)[kXlFontHeaderSize], void* copy, bool dbcs);
DWORD BuildTrueTypeHeaderDirectory(BYTE (&header)[kXlFontHeaderSize], void* copy, FONTOBJ* pfo);

// The parts of the GT segment in order, after BuildTrueTypeHeaderDirectory: the offset table and
// directory (index entry 0), then cvt, fpgm, head, hhea, hmtx, maxp and prep where present (DBCS
// fonts without hhea and hmtx). Answers the number of parts.
std::size_t TrueTypeHeaderParts(const void* copy, bool dbcs, std::array<TrueTypeTableSpan, 8>& parts);

// The GT segment's size: the parts, each raised to a multiple of 4.
DWORD TrueTypeHeaderSegmentSize(const std::array<TrueTypeTableSpan, 8>& parts, std::size_t count);

// A table's checksum: the sum of its big-endian 32-bit words, a last partial word filled with
// zero bytes on the right.
DWORD TrueTypeTableChecksum(const BYTE* bytes, std::size_t length);
