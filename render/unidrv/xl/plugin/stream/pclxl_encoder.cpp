/*
 * Turns values into PCL XL bytes and hands them to a sink. Fixed-size elements are assembled in
 * one Piece and sent by Single; arrays and palettes go through Array, which sends header, elements
 * and attribute id as separate pieces. Both give BeginElement the exact total before the first Put
 * and stop if the sink refuses. Nothing is kept between calls, so the stream's order is the
 * callers' order.
 */
#include "plugin/stream/pclxl_encoder.h"

#include "plugin/stream/pclxl_codes.h"

namespace {

// One piece of an element, built on the stack.
class Piece {
public:
    Piece& Byte(BYTE b)
    {
        // There is no bounds check, so a new element form must fit the 16 bytes. The longest piece
        // built here has 11: a tag, 8 value bytes, F8 and the id.
        bytes_[size_++] = b;
        return *this;
    }
    Piece& Word(WORD w) { return Byte(LOBYTE(w)).Byte(HIBYTE(w)); }
    // Low word first, each low byte first: 0x12345678 becomes 78 56 34 12.
    Piece& Dword(DWORD d) { return Word(LOWORD(d)).Word(HIWORD(d)); }
    Piece& Attr(BYTE attr) { return Byte(xltag::Attribute).Byte(attr); }
    // An array's length value: ubyte below 256, uint16 above.
    Piece& Length(std::size_t n)
    {
        // 255 gives C0 FF and 256 gives C1 00 01. Array has already refused anything above 0xFFFF,
        // so the narrowing loses nothing.
        return n < 0x100 ? Byte(xltag::UByte).Byte(static_cast<BYTE>(n))
                         : Byte(xltag::UInt16).Word(static_cast<WORD>(n));
    }
    std::size_t Size() const { return size_; }
    void PutTo(XlByteSink& sink) const { sink.Put(bytes_, size_); }

private:
    BYTE bytes_[16] = {};
    std::size_t size_ = 0;
};

bool Single(XlByteSink& sink, const Piece& piece)
{
    if (!sink.BeginElement(piece.Size())) {
        return false;
    }
    piece.PutTo(sink);
    return true;
}

constexpr std::size_t kTrailerSize = 2;  // F8 id

// An array element: header (tag and length), `count` pieces of `elementSize` bytes, F8 id.
// Refused when the length cannot be expressed or the data are missing.
template <typename PutElement>
bool Array(XlByteSink& sink, BYTE tag, BYTE attr, std::size_t lengthValue, std::size_t count,
           std::size_t elementSize, bool haveData, PutElement putElement)
{
    // lengthValue is what the stream states and count is how often putElement runs; they differ
    // for an RGB palette. An empty array needs no data and is still sent, as 5 bytes: tag, C0 00,
    // F8, id.
    if (lengthValue > kXlMaxArrayLength || (count != 0 && !haveData)) {
        return false;
    }
    // Built before BeginElement because its size varies: 3 bytes with a ubyte length, 4 with a
    // uint16 one.
    Piece header;
    header.Byte(tag).Length(lengthValue);
    // count <= 0xFFFF and elementSize <= 4 here: the sum cannot overflow.
    if (!sink.BeginElement(header.Size() + count * elementSize + kTrailerSize)) {
        return false;
    }
    header.PutTo(sink);
    for (std::size_t i = 0; i < count; ++i) {
        // Each call must put exactly elementSize bytes, or the element no longer matches the
        // announced total.
        putElement(i);
    }
    Piece trailer;
    trailer.Attr(attr).PutTo(sink);
    return true;
}

}  // namespace

bool XlEncodeOperator(XlByteSink& sink, BYTE op) { return Single(sink, Piece().Byte(op)); }

bool XlEncodeAttrUByte(XlByteSink& sink, BYTE attr, BYTE value)
{
    return Single(sink, Piece().Byte(xltag::UByte).Byte(value).Attr(attr));
}

bool XlEncodeAttrUInt16(XlByteSink& sink, BYTE attr, WORD value)
{
    return Single(sink, Piece().Byte(xltag::UInt16).Word(value).Attr(attr));
}

bool XlEncodeAttrSInt16(XlByteSink& sink, BYTE attr, SHORT value)
{
    // The cast keeps the two's complement bits: -2 is sent as FE FF.
    return Single(sink, Piece().Byte(xltag::SInt16).Word(static_cast<WORD>(value)).Attr(attr));
}

bool XlEncodeAttrReal32(XlByteSink& sink, BYTE attr, DWORD bits)
{
    return Single(sink, Piece().Byte(xltag::Real32).Dword(bits).Attr(attr));
}

bool XlEncodeAttrUInt16Xy(XlByteSink& sink, BYTE attr, WORD x, WORD y)
{
    return Single(sink, Piece().Byte(xltag::UInt16Xy).Word(x).Word(y).Attr(attr));
}

bool XlEncodeAttrSInt16Xy(XlByteSink& sink, BYTE attr, SHORT x, SHORT y)
{
    return Single(sink, Piece()
                            .Byte(xltag::SInt16Xy)
                            .Word(static_cast<WORD>(x))
                            .Word(static_cast<WORD>(y))
                            .Attr(attr));
}

bool XlEncodeAttrReal32Xy(XlByteSink& sink, BYTE attr, DWORD xBits, DWORD yBits)
{
    return Single(sink, Piece().Byte(xltag::Real32Xy).Dword(xBits).Dword(yBits).Attr(attr));
}

bool XlEncodeAttrSInt16Box(XlByteSink& sink, BYTE attr, LONG left, LONG top, LONG right, LONG bottom)
{
    // Going through DWORD makes the cut well defined for negative edges: -1 becomes 0xFFFF, which
    // reads back as -1 in a sint16.
    auto low16 = [](LONG v) { return static_cast<WORD>(static_cast<DWORD>(v) & 0xFFFFu); };
    return Single(sink, Piece()
                            .Byte(xltag::SInt16Box)
                            .Word(low16(left))
                            .Word(low16(top))
                            .Word(low16(right))
                            .Word(low16(bottom))
                            .Attr(attr));
}

bool XlEncodeAttrUByteArray(XlByteSink& sink, BYTE attr, const BYTE* bytes, std::size_t count)
{
    return Array(sink, xltag::UByteArray, attr, count, count, 1, bytes != nullptr,
                 [&](std::size_t i) { sink.Put(bytes + i, 1); });
}

bool XlEncodeAttrUInt16Array(XlByteSink& sink, BYTE attr, const WORD* values, std::size_t count)
{
    return Array(sink, xltag::UInt16Array, attr, count, count, 2, values != nullptr,
                 [&](std::size_t i) { Piece().Word(values[i]).PutTo(sink); });
}

bool XlEncodeAttrSInt16Array(XlByteSink& sink, BYTE attr, const SHORT* values, std::size_t count)
{
    return Array(sink, xltag::SInt16Array, attr, count, count, 2, values != nullptr,
                 [&](std::size_t i) { Piece().Word(static_cast<WORD>(values[i])).PutTo(sink); });
}

bool XlEncodeRgbPalette(XlByteSink& sink, BYTE attr, const BYTE* entries, std::size_t count)
{
    // The byte length switches to uint16 exactly when it passes 255 (more than 85 entries).
    if (count > kXlMaxArrayLength / 3) {
        // The limit is 21845 entries, 65535 bytes. Dividing the limit avoids a wrapped count * 3,
        // which Array could not detect.
        return false;
    }
    // Input advances by 4 bytes and output by 3, leaving out the reserved byte. Two entries give
    // C8 C0 06, six colour bytes, F8 and the id.
    return Array(sink, xltag::UByteArray, attr, count * 3, count, 3, entries != nullptr,
                 [&](std::size_t i) { sink.Put(entries + i * 4, 3); });
}

bool XlEncodeGrayPalette(XlByteSink& sink, const BYTE* entries)
{
    return Array(sink, xltag::UByteArray, xlattr::PaletteData, 2, 2, 1, entries != nullptr,
                 [&](std::size_t i) {
                     const BYTE* e = entries + i * 4;
                     // The weights 5, 9 and 2 add up to 16, so the shift by 4 yields a weighted
                     // mean that stays within a byte: white gives 255, and pure red 1275 >> 4 =
                     // 79, rounded down.
                     const unsigned grey = (5u * e[0] + 9u * e[1] + 2u * e[2]) >> 4;
                     Piece().Byte(static_cast<BYTE>(grey)).PutTo(sink);
                 });
}

bool XlEncodeDataLength(XlByteSink& sink, DWORD byteCount)
{
    // No attribute id follows this tag: a count of 300 is FA 2C 01 00 00.
    return Single(sink, Piece().Byte(xltag::DataLength).Dword(byteCount));
}
