// The byte form of PCL XL elements, written once for both sinks: the page buffer and the spool
// stream. Each function hands an element to the sink in the pieces the stream writers use (an
// array is its header, one piece per element, then its attribute id), low byte first throughout.
#pragma once

#include <cstddef>

#include "win/types.h"

// Where encoded elements go. BeginElement announces the whole element's size before its first
// piece, so that a sink can refuse the element as a whole instead of leaving half of it behind.
class XlByteSink {
public:
    virtual bool BeginElement(std::size_t totalBytes) = 0;
    virtual void Put(const BYTE* bytes, std::size_t count) = 0;

protected:
    ~XlByteSink() = default;
};

// The largest element count that an array length (ubyte or uint16) can express.
inline constexpr std::size_t kXlMaxArrayLength = 0xFFFF;
// Above this many entries an RGB palette's byte length (3 per entry) no longer fits a ubyte.
inline constexpr std::size_t kXlRgbPaletteUByteEntries = 85;

// Each answers whether the element was handed to the sink; false means it was dropped whole
// (refused by the sink, an array too long for its length form, or missing data).
bool XlEncodeOperator(XlByteSink& sink, BYTE op);
bool XlEncodeAttrUByte(XlByteSink& sink, BYTE attr, BYTE value);
bool XlEncodeAttrUInt16(XlByteSink& sink, BYTE attr, WORD value);
bool XlEncodeAttrSInt16(XlByteSink& sink, BYTE attr, SHORT value);
bool XlEncodeAttrReal32(XlByteSink& sink, BYTE attr, DWORD bits);
bool XlEncodeAttrUInt16Xy(XlByteSink& sink, BYTE attr, WORD x, WORD y);
bool XlEncodeAttrSInt16Xy(XlByteSink& sink, BYTE attr, SHORT x, SHORT y);
bool XlEncodeAttrReal32Xy(XlByteSink& sink, BYTE attr, DWORD xBits, DWORD yBits);
// The low 16 bits of each value, in the order left, top, right, bottom.
bool XlEncodeAttrSInt16Box(XlByteSink& sink, BYTE attr, LONG left, LONG top, LONG right, LONG bottom);
bool XlEncodeAttrUByteArray(XlByteSink& sink, BYTE attr, const BYTE* bytes, std::size_t count);
bool XlEncodeAttrUInt16Array(XlByteSink& sink, BYTE attr, const WORD* values, std::size_t count);
bool XlEncodeAttrSInt16Array(XlByteSink& sink, BYTE attr, const SHORT* values, std::size_t count);
// entries: count records of 4 bytes (red, green, blue, reserved); the length is the byte count.
bool XlEncodeRgbPalette(XlByteSink& sink, BYTE attr, const BYTE* entries, std::size_t count);
// entries: two records of 4 bytes (red, green, blue, reserved), each sent as one grey level.
bool XlEncodeGrayPalette(XlByteSink& sink, const BYTE* entries);
bool XlEncodeDataLength(XlByteSink& sink, DWORD byteCount);
