// PCL XL binary stream codes by their published names: data-type tags, operators, attribute ids
// and enumerated values.
#pragma once

#include "win/types.h"

namespace xltag {
// The value tags are built from a type and a shape: the low three bits give the type, and adding
// 0x08 makes an array, 0x10 an x/y pair and 0x20 a box. UInt16 is 0xC1, so UInt16Array is 0xC9 and
// UInt16Xy is 0xD1.
inline constexpr BYTE UByte = 0xC0;
inline constexpr BYTE UInt16 = 0xC1;
inline constexpr BYTE SInt16 = 0xC3;
inline constexpr BYTE Real32 = 0xC5;
// An array tag is followed by its length, itself a tagged value: three bytes of data start with C8
// C0 03.
inline constexpr BYTE UByteArray = 0xC8;
inline constexpr BYTE UInt16Array = 0xC9;
inline constexpr BYTE SInt16Array = 0xCB;
inline constexpr BYTE UInt16Xy = 0xD1;
inline constexpr BYTE SInt16Xy = 0xD3;
inline constexpr BYTE Real32Xy = 0xD5;
inline constexpr BYTE SInt16Box = 0xE3;
// Comes after the value it names, not before it: a ubyte 1 for ColorSpace is C0 01 F8 03.
inline constexpr BYTE Attribute = 0xF8;   // followed by a one-byte attribute id
inline constexpr BYTE DataLength = 0xFA;  // followed by a uint32 byte count
}  // namespace xltag

namespace xlop {
// An operator is a single byte without a tag, and it consumes the attributes written before it.
// The operators here lie between 0x41 and 0xB5, below the tags that start at 0xC0. Attribute ids
// do overlap them: 0x47 is both Comment and LineCapStyle, and only the preceding F8 tells them
// apart.
inline constexpr BYTE BeginSession = 0x41;
inline constexpr BYTE BeginPage = 0x43;
inline constexpr BYTE EndPage = 0x44;
inline constexpr BYTE Comment = 0x47;
inline constexpr BYTE OpenDataSource = 0x48;
// A font is downloaded as BeginFontHeader, ReadFontHeader with the data, EndFontHeader; the
// BeginChar to EndChar sequences that add its characters come after that.
inline constexpr BYTE BeginFontHeader = 0x4F;
inline constexpr BYTE ReadFontHeader = 0x50;
inline constexpr BYTE EndFontHeader = 0x51;
inline constexpr BYTE BeginChar = 0x52;
inline constexpr BYTE ReadChar = 0x53;
inline constexpr BYTE EndChar = 0x54;
inline constexpr BYTE RemoveFont = 0x55;
inline constexpr BYTE ExecStream = 0x5E;
// Restores the graphics state that the matching PushGS saved, so the two must be kept in balance.
inline constexpr BYTE PopGS = 0x60;
inline constexpr BYTE PushGS = 0x61;
inline constexpr BYTE SetClipReplace = 0x62;
inline constexpr BYTE SetBrushSource = 0x63;
inline constexpr BYTE SetCharAngle = 0x64;
inline constexpr BYTE SetCharScale = 0x65;
inline constexpr BYTE SetCharShear = 0x66;
inline constexpr BYTE SetClipToPage = 0x69;
inline constexpr BYTE SetColorSpace = 0x6A;
inline constexpr BYTE SetCursor = 0x6B;
inline constexpr BYTE SetFillMode = 0x6E;
inline constexpr BYTE SetFont = 0x6F;
inline constexpr BYTE SetLineCap = 0x71;
inline constexpr BYTE SetLineJoin = 0x72;
inline constexpr BYTE SetPageOrigin = 0x75;
inline constexpr BYTE SetPatternTxMode = 0x78;
// Both names have the value 0x78, so a switch over operators cannot hold a case for each.
inline constexpr BYTE SetPaintTxMode = SetPatternTxMode;  // the same operator by its later name
inline constexpr BYTE SetPenSource = 0x79;
inline constexpr BYTE SetPenWidth = 0x7A;
inline constexpr BYTE SetROP = 0x7B;
inline constexpr BYTE SetSourceTxMode = 0x7C;
inline constexpr BYTE SetCharBoldValue = 0x7D;
inline constexpr BYTE SetClipMode = 0x7F;
inline constexpr BYTE CloseSubPath = 0x84;
inline constexpr BYTE NewPath = 0x85;
// Paints with the current pen and brush; to get only an outline or only a fill, the other source
// is set to null first.
inline constexpr BYTE PaintPath = 0x86;
inline constexpr BYTE BezierPath = 0x93;
inline constexpr BYTE LinePath = 0x9B;
// Paints at once, whereas RectanglePath only adds the shape to the current path.
inline constexpr BYTE Rectangle = 0xA0;
inline constexpr BYTE RectanglePath = 0xA1;
inline constexpr BYTE Text = 0xA8;
inline constexpr BYTE BeginImage = 0xB0;
// Takes a block of rows, given by StartLine and BlockHeight, whose bytes follow behind a
// DataLength; it belongs between BeginImage and EndImage.
inline constexpr BYTE ReadImage = 0xB1;
inline constexpr BYTE EndImage = 0xB2;
inline constexpr BYTE BeginRastPattern = 0xB3;
inline constexpr BYTE ReadRastPattern = 0xB4;
inline constexpr BYTE EndRastPattern = 0xB5;
}  // namespace xlop

namespace xlattr {
inline constexpr BYTE PaletteDepth = 0x02;
inline constexpr BYTE ColorSpace = 0x03;
// Used with SetBrushSource in place of a colour or a pattern, with NoSource as its value.
inline constexpr BYTE NullBrush = 0x04;
inline constexpr BYTE NullPen = 0x05;
// The array length counts bytes, not entries: two grey levels give 2, two RGB entries give 6.
inline constexpr BYTE PaletteData = 0x06;
// Must carry the id that PatternDefineID gave the pattern; both use kXlPatternId.
inline constexpr BYTE PatternSelectID = 0x08;
inline constexpr BYTE GrayLevel = 0x09;
inline constexpr BYTE RGBColor = 0x0B;
inline constexpr BYTE MediaSize = 0x25;
inline constexpr BYTE MediaSource = 0x26;
inline constexpr BYTE PageOrigin = 0x2A;
inline constexpr BYTE ROP3 = 0x2C;
inline constexpr BYTE TxMode = 0x2D;
inline constexpr BYTE CustomMediaSize = 0x2F;
inline constexpr BYTE CustomMediaSizeUnits = 0x30;
inline constexpr BYTE PageCopies = 0x31;
inline constexpr BYTE SimplexPageMode = 0x34;
inline constexpr BYTE DuplexPageMode = 0x35;
inline constexpr BYTE BoundingBox = 0x42;
inline constexpr BYTE FillMode = 0x46;
inline constexpr BYTE LineCapStyle = 0x47;
inline constexpr BYTE LineJoinStyle = 0x48;
inline constexpr BYTE PenWidth = 0x4B;
inline constexpr BYTE Point = 0x4C;
inline constexpr BYTE NumberOfPoints = 0x4D;
inline constexpr BYTE PointType = 0x50;
inline constexpr BYTE ClipRegion = 0x53;
inline constexpr BYTE ClipMode = 0x54;
inline constexpr BYTE ColorDepth = 0x62;
inline constexpr BYTE BlockHeight = 0x63;
inline constexpr BYTE ColorMapping = 0x64;
inline constexpr BYTE CompressMode = 0x65;
inline constexpr BYTE DestinationSize = 0x67;
inline constexpr BYTE PatternPersistence = 0x68;
inline constexpr BYTE PatternDefineID = 0x69;
inline constexpr BYTE SourceHeight = 0x6B;
inline constexpr BYTE SourceWidth = 0x6C;
inline constexpr BYTE StartLine = 0x6D;
inline constexpr BYTE CommentData = 0x81;
inline constexpr BYTE DataOrg = 0x82;
inline constexpr BYTE Measure = 0x86;
inline constexpr BYTE SourceType = 0x88;
inline constexpr BYTE UnitsPerMeasure = 0x89;
inline constexpr BYTE StreamName = 0x8B;
inline constexpr BYTE ErrorReport = 0x8F;
inline constexpr BYTE CharAngle = 0xA1;
inline constexpr BYTE CharCode = 0xA2;
inline constexpr BYTE CharDataSize = 0xA3;
inline constexpr BYTE CharScale = 0xA4;
inline constexpr BYTE CharShear = 0xA5;
inline constexpr BYTE CharSize = 0xA6;
inline constexpr BYTE FontHeaderLength = 0xA7;
inline constexpr BYTE FontName = 0xA8;
inline constexpr BYTE FontFormat = 0xA9;
inline constexpr BYTE SymbolSet = 0xAA;
inline constexpr BYTE TextData = 0xAB;
// Holds one advance for each character of TextData, so both arrays need the same element count.
inline constexpr BYTE XSpacingData = 0xAF;
inline constexpr BYTE YSpacingData = 0xB0;
inline constexpr BYTE CharBoldValue = 0xB1;
}  // namespace xlattr

namespace xlenum {
inline constexpr BYTE GrayColorSpace = 1;
inline constexpr BYTE RgbColorSpace = 2;
// Values repeat across the enumerations, and only the attribute id written after a value gives it
// meaning: 0 is Opaque for TxMode but NonZeroWinding for FillMode.
inline constexpr BYTE Opaque = 0;       // TxMode
inline constexpr BYTE Transparent = 1;  // TxMode
inline constexpr BYTE NonZeroWinding = 0;
inline constexpr BYTE EvenOdd = 1;     // FillMode, ClipMode
// Each point then takes 4 bytes, x before y.
inline constexpr BYTE SInt16Points = 3;  // PointType
inline constexpr BYTE ClipInterior = 0;  // ClipRegion
inline constexpr BYTE DirectPixel = 0;   // ColorMapping
inline constexpr BYTE IndexedPixel = 1;
// A pixel of an indexed one-bit image chooses between two palette entries, which is the number
// XlEncodeGrayPalette writes.
inline constexpr BYTE OneBit = 0;        // ColorDepth
inline constexpr BYTE EightBit = 2;      // ColorDepth, PaletteDepth
inline constexpr BYTE TempPattern = 0;   // PatternPersistence
inline constexpr BYTE NoCompression = 0;  // CompressMode
inline constexpr BYTE JpegCompression = 2;
inline constexpr BYTE ButtCap = 0;
inline constexpr BYTE RoundCap = 1;
inline constexpr BYTE SquareCap = 2;
inline constexpr BYTE MiterJoin = 0;
inline constexpr BYTE RoundJoin = 1;
inline constexpr BYTE BevelJoin = 2;
inline constexpr BYTE NoSource = 0;      // NullBrush, NullPen
// A ROP3 code is a truth table indexed by the paint, source and destination bits, with paint as
// the high bit. 0xF0 has ones exactly where the paint bit is 1, and 0xCC exactly where the source
// bit is 1.
inline constexpr BYTE SourceCopyRop = 0xF0;  // ROP3: the paint source as it is
inline constexpr BYTE ImageCopyRop = 0xCC;   // ROP3: the image as it is
// Above 255, so it needs a uint16 attribute: 629 is 0x0275 and is sent as C1 75 02.
inline constexpr WORD SymbolSetUnicode = 629;
}  // namespace xlenum

// The one pattern id the plug-in defines and selects.
inline constexpr SHORT kXlPatternId = 1024;
