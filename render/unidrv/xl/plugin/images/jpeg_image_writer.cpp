/*
 * Validates an image request and then writes it as a fixed sequence of PCL XL attributes and
 * operators. The device, data and both rectangles are checked before the first write, so a refusal
 * leaves the spool stream as it was. After that no path returns early, which keeps PushGS and
 * PopGS paired. In PCL XL an attribute applies to the operator that follows it, so the order of
 * the calls is part of the format.
 */
#include "plugin/images/jpeg_image_writer.h"

#include <algorithm>
#include <cstdint>

#include "plugin/device/hook_device.h"
#include "plugin/stream/pclxl_codes.h"
#include "plugin/stream/pclxl_spool_writers.h"
#include "plugin/stream/xl_spool_bytes.h"
#include "plugin/stream/xl_spool_clip.h"

namespace {

struct ImageSize {
    WORD width = 0;
    WORD height = 0;
};

// |right - left| and |bottom - top|, worked out in 64 bits; false when either is 0 or does not
// fit a uint16.
bool SizeOf(const RECTL& rect, ImageSize& size)
{
    // Two LONG edges can lie further apart than a LONG holds, hence the widening before the
    // subtraction. A reversed rectangle counts by its absolute size: left 700 and right 100 give
    // -600, so a width of 600.
    const std::int64_t width = std::int64_t{rect.right} - rect.left;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
    const std::int64_t w = width < 0 ? -width : width;
    const std::int64_t h = height < 0 ? -height : height;
    if (w == 0 || h == 0 || w > 0xFFFF || h > 0xFFFF) {
        return false;
    }
    size.width = static_cast<WORD>(w);
    size.height = static_cast<WORD>(h);
    return true;
}

}  // namespace

bool XlSpoolJpegImage(const void* data, ULONG byteCount, SURFOBJ* target, const RECTL* destination,
                      const RECTL* source, CLIPOBJ* clip, DWORD colorSpace)
{
    HookDevice device;
    // ResolveHookDevice has to come first, as device.pdev is read only once it has succeeded.
    if (!ResolveHookDevice(target, device) || device.pdev->adapter == nullptr || data == nullptr ||
        byteCount == 0 || destination == nullptr || source == nullptr) {
        return false;
    }
    ImageSize to;
    ImageSize from;
    if (!SizeOf(*destination, to) || !SizeOf(*source, from)) {
        return false;
    }
    PDEVOBJ pdevobj = device.pdevobj;
    DriverHelperAdapter* adapter = device.pdev->adapter;

    XlSpoolOperator(pdevobj, adapter, xlop::PushGS);
    if (clip != nullptr && clip->iDComplexity != DC_TRIVIAL) {
        XlSpoolAttrUByte(pdevobj, adapter, xlattr::ClipMode, xlenum::EvenOdd);
        XlSpoolOperator(pdevobj, adapter, xlop::SetClipMode);
        // A clip that cannot be written leaves the image unclipped.
        XlSpoolClip(pdevobj, clip);
    } else {
        // Without a clip of its own the image gets the whole page, not whatever clip the enclosing
        // graphics state had.
        XlSpoolOperator(pdevobj, adapter, xlop::SetClipToPage);
    }
    // The smaller edge of each pair is the top-left corner even when the rectangle is reversed.
    XlSpoolAttrSInt16Xy(pdevobj, adapter, xlattr::Point,
                        static_cast<SHORT>(std::min(destination->left, destination->right)),
                        static_cast<SHORT>(std::min(destination->top, destination->bottom)));
    XlSpoolOperator(pdevobj, adapter, xlop::SetCursor);

    XlSpoolAttrUByte(pdevobj, adapter, xlattr::TxMode, xlenum::Opaque);
    XlSpoolOperator(pdevobj, adapter, xlop::SetPatternTxMode);
    XlSpoolAttrUByte(pdevobj, adapter, xlattr::TxMode, xlenum::Opaque);
    XlSpoolOperator(pdevobj, adapter, xlop::SetSourceTxMode);
    XlSpoolAttrUByte(pdevobj, adapter, xlattr::ROP3, xlenum::ImageCopyRop);
    XlSpoolOperator(pdevobj, adapter, xlop::SetROP);

    // The value is narrowed to a byte unchecked, so the caller must pass a real colour space such
    // as 1 or 2.
    XlSpoolAttrUByte(pdevobj, adapter, xlattr::ColorSpace, static_cast<BYTE>(colorSpace));
    XlSpoolOperator(pdevobj, adapter, xlop::SetColorSpace);

    XlSpoolAttrUByte(pdevobj, adapter, xlattr::ColorMapping, xlenum::DirectPixel);
    XlSpoolAttrUByte(pdevobj, adapter, xlattr::ColorDepth, xlenum::EightBit);
    // These come from the source rectangle; the JPEG's own header is not consulted here.
    XlSpoolAttrUInt16(pdevobj, adapter, xlattr::SourceWidth, from.width);
    XlSpoolAttrUInt16(pdevobj, adapter, xlattr::SourceHeight, from.height);
    XlSpoolAttrUInt16Xy(pdevobj, adapter, xlattr::DestinationSize, to.width, to.height);
    XlSpoolOperator(pdevobj, adapter, xlop::BeginImage);

    XlSpoolAttrUInt16(pdevobj, adapter, xlattr::StartLine, 0);
    XlSpoolAttrUInt16(pdevobj, adapter, xlattr::BlockHeight, from.height);
    XlSpoolAttrUByte(pdevobj, adapter, xlattr::CompressMode, xlenum::JpegCompression);
    XlSpoolOperator(pdevobj, adapter, xlop::ReadImage);
    // The announced length must equal the bytes that follow, or the reader would take image data
    // for operators.
    XlSpoolDataLength(pdevobj, adapter, byteCount);
    XlSpoolBytes(pdevobj, adapter, data, byteCount);

    XlSpoolOperator(pdevobj, adapter, xlop::EndImage);
    XlSpoolOperator(pdevobj, adapter, xlop::PopGS);
    return true;
}
