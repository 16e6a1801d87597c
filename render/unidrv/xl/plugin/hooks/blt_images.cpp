#include "plugin/hooks/blt_images.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "plugin/images/jpeg_images.h"
#include "settings/devmode/private_devmode.h"

namespace {

constexpr BYTE kSourcelessRop3[] = {0x00, 0x05, 0x0A, 0x0F, 0x50, 0x55, 0x5A, 0x5F,
                                    0xA0, 0xA5, 0xAA, 0xAF, 0xF0, 0xF5, 0xFA, 0xFF};

bool SendJpegSource(const BltImage& image)
{
    const SURFOBJ& source = *image.source;
    if ((image.sourceRect == nullptr && !image.jpegAtFrameSize) || source.pvBits == nullptr || source.cjBits == 0) {
        return false;
    }
    DWORD colorSpace = kJpegColorSpaceRgb;
    SIZEL frame{0, 0};
    // A JPEG that the printer does not take is Unidrv's to draw, not the printer's to refuse.
    if (!CheckJpegPassThrough(source.pvBits, source.cjBits, &colorSpace, &frame)) {
        return false;
    }
    const RECTL whole{0, 0, frame.cx, frame.cy};
    return XlSpoolJpegImage(source.pvBits, source.cjBits, image.target, image.destination,
                            image.jpegAtFrameSize ? &whole : image.sourceRect, image.clip, colorSpace);
}

// The region clipped at the bitmap's right and bottom edges; none when no pixel of it is left.
std::optional<RECTL> ClippedRegion(const SURFOBJ& source, const std::optional<RECTL>& region)
{
    if (!region.has_value()) {
        return std::nullopt;
    }
    RECTL clipped = *region;
    clipped.right = std::min(clipped.right, source.sizlBitmap.cx);
    clipped.bottom = std::min(clipped.bottom, source.sizlBitmap.cy);
    if (clipped.left < 0 || clipped.top < 0 || clipped.left >= clipped.right || clipped.top >= clipped.bottom) {
        return std::nullopt;
    }
    return clipped;
}

bool SendCompressedBitmap(const HookDevice& device, const BltImage& image)
{
    const SURFOBJ& source = *image.source;
    if (device.pdm == nullptr || device.pdm->JobImageCompression == 0 || IsForeignModel(*device.pdev) ||
        (source.iBitmapFormat != BMF_24BPP && source.iBitmapFormat != BMF_32BPP) || !image.sourceCopyRop ||
        source.pvScan0 == nullptr) {
        return false;
    }
    // A call that names no pixel of the bitmap (DrvCopyBits without a source point names none)
    // asks for nothing that the printer could be sent.
    const std::optional<RECTL> region = ClippedRegion(source, image.sourceRegion);
    if (!region.has_value()) {
        return false;
    }
    // Row y lies y row distances from the top row whichever way the rows lie in memory (lDelta is
    // negative for bottom-up bitmaps), pixel x that many pixels into it.
    const std::ptrdiff_t pixelBytes = source.iBitmapFormat == BMF_32BPP ? 4 : 3;
    const BYTE* first = static_cast<const BYTE*>(source.pvScan0) +
                        static_cast<std::ptrdiff_t>(region->top) * source.lDelta + region->left * pixelBytes;
    const LONG width = region->right - region->left;
    const LONG height = region->bottom - region->top;
    const RECTL& to = *image.destination;
    JpegEncoder encoder(device.pdm->JobImageCompressionQualityValue);
    const ULONG size = encoder.EncodeBitmap(first, width, height, source.lDelta, source.iBitmapFormat == BMF_32BPP,
                                            to.bottom < to.top, to.left > to.right, source.fjBitmap != BMF_USERMEM);
    if (size == 0 || size >= source.cjBits || encoder.data() == nullptr) {
        return false;
    }
    // The printer is told the size of the JPEG it receives; the destination stays the hook's.
    return XlSpoolJpegImage(encoder.data(), size, image.target, image.destination, &*region, image.clip,
                            kJpegColorSpaceRgb);
}

LONG Saturated(std::int64_t value)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(value, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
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

std::optional<RECTL> SourceRegionAt(const POINTL* sourcePoint, const RECTL* target)
{
    if (sourcePoint == nullptr || target == nullptr) {
        return std::nullopt;
    }
    // A mirrored or flipped target still names its width and height of source pixels.
    const std::int64_t width = std::abs(std::int64_t{target->right} - target->left);
    const std::int64_t height = std::abs(std::int64_t{target->bottom} - target->top);
    return RECTL{sourcePoint->x, sourcePoint->y, Saturated(sourcePoint->x + width), Saturated(sourcePoint->y + height)};
}
