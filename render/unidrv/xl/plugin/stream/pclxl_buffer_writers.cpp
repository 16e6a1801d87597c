/*
 * Appends PCL XL elements to the device's page buffer. Each writer puts a fresh PageBufferSink on
 * the stack and hands it to an encoder function, which announces the element's size through
 * BeginElement and then delivers the bytes through Put. The sinks find the buffer through
 * pdevobj->pdevOEM, so elements land there in call order, and a caller must write an operator's
 * attributes before the operator itself. The encoder's bool result is dropped here.
 */
#include "plugin/stream/pclxl_buffer_writers.h"

#include <cstring>

#include "plugin/stream/pclxl_codes.h"
#include "plugin/stream/pclxl_encoder.h"
#include "plugin/stream/xl_output_buffer.h"
#include "plugin/device/xl_pdev.h"

namespace {

// Room for the whole element is made before its first piece, so a failed allocation drops the
// element whole; the pieces then go straight into that room (a piece beyond it, which the encoder
// never makes, goes through XlBufferAppend's own growth).
class PageBufferSink final : public XlByteSink {
public:
    // A null pdevobj or pdevOEM leaves pdev_ null; BeginElement then refuses, and the writer does
    // nothing.
    explicit PageBufferSink(PDEVOBJ pdevobj)
        : pdev_(pdevobj != nullptr ? static_cast<XlPdev*>(pdevobj->pdevOEM) : nullptr)
    {
    }

    bool BeginElement(std::size_t totalBytes) override
    {
        if (pdev_ == nullptr || !XlBufferReserve(*pdev_, totalBytes)) {
            return false;
        }
        // Set only once the reservation has succeeded, because Put copies without a capacity check
        // of its own as long as room_ covers the piece.
        room_ = totalBytes;
        return true;
    }

    void Put(const BYTE* bytes, std::size_t count) override
    {
        if (pdev_ == nullptr || count == 0) {
            return;
        }
        if (count > room_) {
            XlBufferAppend(*pdev_, bytes, count);
            // The append may have used up reserved space, so the later pieces of this element must
            // go through XlBufferAppend as well.
            room_ = 0;
            return;
        }
        std::memcpy(pdev_->xlBuffer + pdev_->xlBufferLength, bytes, count);
        // The length is also the next write offset. A uint16 attribute takes 5 bytes in one piece,
        // so the length grows by 5 and room_ falls from 5 to 0.
        pdev_->xlBufferLength += static_cast<DWORD>(count);
        room_ -= count;
    }

private:
    XlPdev* pdev_;
    std::size_t room_ = 0;  // bytes of the reserved room not yet written
};

}  // namespace

void XlWriteOperator(PDEVOBJ pdevobj, BYTE op)
{
    PageBufferSink sink(pdevobj);
    XlEncodeOperator(sink, op);
}

void XlWriteAttrUByte(PDEVOBJ pdevobj, BYTE attr, BYTE value)
{
    PageBufferSink sink(pdevobj);
    XlEncodeAttrUByte(sink, attr, value);
}

void XlWriteAttrUInt16(PDEVOBJ pdevobj, BYTE attr, WORD value)
{
    PageBufferSink sink(pdevobj);
    XlEncodeAttrUInt16(sink, attr, value);
}

void XlWriteAttrPatternId(PDEVOBJ pdevobj, BYTE attr)
{
    PageBufferSink sink(pdevobj);
    XlEncodeAttrSInt16(sink, attr, kXlPatternId);
}

void XlWriteCharBoldValue(PDEVOBJ pdevobj, DWORD realBits)
{
    PageBufferSink sink(pdevobj);
    // The bits go out unconverted: 1.0 is 0x3F800000 and is written as 00 00 80 3F after the tag.
    XlEncodeAttrReal32(sink, xlattr::CharBoldValue, realBits);
}

void XlWriteAttrUInt16Xy(PDEVOBJ pdevobj, BYTE attr, WORD x, WORD y)
{
    PageBufferSink sink(pdevobj);
    XlEncodeAttrUInt16Xy(sink, attr, x, y);
}

void XlWriteAttrReal32Xy(PDEVOBJ pdevobj, BYTE attr, DWORD xBits, DWORD yBits)
{
    PageBufferSink sink(pdevobj);
    XlEncodeAttrReal32Xy(sink, attr, xBits, yBits);
}

void XlWritePoint(PDEVOBJ pdevobj, SHORT x, SHORT y)
{
    PageBufferSink sink(pdevobj);
    XlEncodeAttrSInt16Xy(sink, xlattr::Point, x, y);
}

void XlWriteBoundingBox(PDEVOBJ pdevobj, const RECTL& rect)
{
    PageBufferSink sink(pdevobj);
    XlEncodeAttrSInt16Box(sink, xlattr::BoundingBox, rect.left, rect.top, rect.right, rect.bottom);
}

void XlWriteGrayPalette(PDEVOBJ pdevobj, const BYTE* entries)
{
    PageBufferSink sink(pdevobj);
    XlEncodeGrayPalette(sink, entries);
}

void XlWriteRgbPalette(PDEVOBJ pdevobj, BYTE attr, const BYTE* entries, std::size_t count)
{
    PageBufferSink sink(pdevobj);
    XlEncodeRgbPalette(sink, attr, entries, count);
}

void XlWriteAttrUByteArray(PDEVOBJ pdevobj, BYTE attr, const BYTE* bytes, std::size_t count)
{
    PageBufferSink sink(pdevobj);
    XlEncodeAttrUByteArray(sink, attr, bytes, count);
}

void XlWriteTextData(PDEVOBJ pdevobj, const WORD* codes, std::size_t count)
{
    PageBufferSink sink(pdevobj);
    XlEncodeAttrUInt16Array(sink, xlattr::TextData, codes, count);
}

void XlWriteAttrSInt16Array(PDEVOBJ pdevobj, BYTE attr, const SHORT* values, std::size_t count)
{
    PageBufferSink sink(pdevobj);
    XlEncodeAttrSInt16Array(sink, attr, values, count);
}

void XlWriteDataLength(PDEVOBJ pdevobj, DWORD byteCount)
{
    PageBufferSink sink(pdevobj);
    // Writes only the announcement; the caller must follow it with exactly byteCount bytes of
    // data.
    XlEncodeDataLength(sink, byteCount);
}
