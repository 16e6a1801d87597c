#include "plugin/blt_images.h"

#include <cstddef>

#include "plugin/jpeg_images.h"
#include "settings/private_devmode.h"

namespace {

constexpr BYTE kSourcelessRop3[] = {0x00, 0x05, 0x0A, 0x0F, 0x50, 0x55, 0x5A, 0x5F,
                                    0xA0, 0xA5, 0xAA, 0xAF, 0xF0, 0xF5, 0xFA, 0xFF};

bool SendJpegSource(const BltImage& image)
{
    const SURFOBJ& source = *image.source;
    if (image.sourceRect == nullptr || source.pvBits == nullptr || source.cjBits == 0) {
        return false;
    }
    DWORD colorSpace = kJpegColorSpaceRgb;
    // A JPEG that the printer does not take is Unidrv's to draw, not the printer's to refuse.
    if (!CheckJpegPassThrough(source.pvBits, source.cjBits, &colorSpace)) {
        return false;
    }
    return XlSpoolJpegImage(source.pvBits, source.cjBits, image.target, image.destination, image.sourceRect,
                            image.clip, colorSpace);
}

bool SendCompressedBitmap(const HookDevice& device, const BltImage& image)
{
    const SURFOBJ& source = *image.source;
    if (device.pdm == nullptr || device.pdm->JobImageCompression == 0 || IsForeignModel(*device.pdev) ||
        (source.iBitmapFormat != BMF_24BPP && source.iBitmapFormat != BMF_32BPP) || !image.sourceCopyRop ||
        image.sourcePoint == nullptr || image.sourceRect == nullptr || source.pvScan0 == nullptr) {
        return false;
    }
    const POINTL& from = *image.sourcePoint;
    const LONG width = source.sizlBitmap.cx - from.x;
    const LONG height = source.sizlBitmap.cy - from.y;
    // An empty source rectangle (DrvCopyBits without a source point gives one) asks for nothing
    // that the printer could be sent.
    const RECTL& asked = *image.sourceRect;
    if (from.x < 0 || from.y < 0 || width <= 0 || height <= 0 || asked.left == asked.right ||
        asked.top == asked.bottom) {
        return false;
    }
    // The region starts at the source point: row y lies y row distances from the top row whichever
    // way the rows lie in memory (lDelta is negative for bottom-up bitmaps), pixel x that many
    // pixels into it.
    const std::ptrdiff_t pixelBytes = source.iBitmapFormat == BMF_32BPP ? 4 : 3;
    const BYTE* first = static_cast<const BYTE*>(source.pvScan0) +
                        static_cast<std::ptrdiff_t>(from.y) * source.lDelta + from.x * pixelBytes;
    const RECTL& to = *image.destination;
    JpegEncoder encoder(device.pdm->JobImageCompressionQualityValue);
    const ULONG size = encoder.EncodeBitmap(first, width, height, source.lDelta, source.iBitmapFormat == BMF_32BPP,
                                            to.bottom < to.top, to.left > to.right, source.fjBitmap != BMF_USERMEM);
    if (size == 0 || size >= source.cjBits || encoder.data() == nullptr) {
        return false;
    }
    // The printer is told the size of the JPEG it receives, whatever the hook's source rectangle
    // spans; the destination stays the hook's.
    const RECTL compressed{from.x, from.y, from.x + width, from.y + height};
    return XlSpoolJpegImage(encoder.data(), size, image.target, image.destination, &compressed, image.clip,
                            kJpegColorSpaceRgb);
}

}  // namespace

bool IsSourcelessRop3(BYTE rop3)
{
    for (BYTE code : kSourcelessRop3) {
        if (code == rop3) {
            return true;
        }
    }
    return false;
}

bool SendBltImage(const HookDevice& device, const BltImage& image)
{
    // Without a destination or the adapter nothing can reach the printer.
    if (image.source == nullptr || image.destination == nullptr || device.pdev->adapter == nullptr) {
        return false;
    }
    if (image.source->iBitmapFormat == BMF_JPEG) {
        return SendJpegSource(image);
    }
    return SendCompressedBitmap(device, image);
}
