// PCL XL operators, attributes and enumerated values of the plug-in's own drawing, by their
// published names, beside those of pclxl_codes.h.
#pragma once

#include "win/types.h"

namespace xldrawop {
inline constexpr BYTE SetBrushSource = 0x63;
inline constexpr BYTE SetCharScale = 0x65;
inline constexpr BYTE SetCharShear = 0x66;
inline constexpr BYTE SetFillMode = 0x6E;
inline constexpr BYTE SetFont = 0x6F;
inline constexpr BYTE SetLineCap = 0x71;
inline constexpr BYTE SetLineJoin = 0x72;
inline constexpr BYTE SetPaintTxMode = 0x78;
inline constexpr BYTE SetPenSource = 0x79;
inline constexpr BYTE SetPenWidth = 0x7A;
inline constexpr BYTE SetCharBoldValue = 0x7D;
inline constexpr BYTE PaintPath = 0x86;
inline constexpr BYTE Rectangle = 0xA0;
inline constexpr BYTE Text = 0xA8;
inline constexpr BYTE BeginRastPattern = 0xB3;
inline constexpr BYTE ReadRastPattern = 0xB4;
inline constexpr BYTE EndRastPattern = 0xB5;
}  // namespace xldrawop

namespace xldrawattr {
inline constexpr BYTE PaletteDepth = 0x02;
inline constexpr BYTE LineCapStyle = 0x47;
inline constexpr BYTE LineJoinStyle = 0x48;
inline constexpr BYTE PenWidth = 0x4B;
}  // namespace xldrawattr

namespace xlenum {
inline constexpr BYTE GrayColorSpace = 1;
inline constexpr BYTE RgbColorSpace = 2;
inline constexpr BYTE Opaque = 0;       // TxMode
inline constexpr BYTE Transparent = 1;  // TxMode
inline constexpr BYTE NonZeroWinding = 0;
inline constexpr BYTE EvenOdd = 1;
inline constexpr BYTE SInt16Points = 3;  // PointType
inline constexpr BYTE ClipInterior = 0;  // ClipRegion
inline constexpr BYTE DirectPixel = 0;   // ColorMapping
inline constexpr BYTE IndexedPixel = 1;
inline constexpr BYTE OneBit = 0;        // ColorDepth
inline constexpr BYTE EightBit = 2;      // PaletteDepth
inline constexpr BYTE TempPattern = 0;   // PatternPersistence
inline constexpr BYTE NoCompression = 0;
inline constexpr BYTE ButtCap = 0;
inline constexpr BYTE RoundCap = 1;
inline constexpr BYTE SquareCap = 2;
inline constexpr BYTE MiterJoin = 0;
inline constexpr BYTE RoundJoin = 1;
inline constexpr BYTE BevelJoin = 2;
inline constexpr BYTE NoSource = 0;      // NullBrush, NullPen
inline constexpr BYTE SourceCopyRop = 0xF0;  // ROP3: the paint source as it is
inline constexpr WORD SymbolSetUnicode = 629;
}  // namespace xlenum
