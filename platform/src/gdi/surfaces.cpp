/*
 * Builds SURFOBJ descriptions for three kinds of surface: zeroed pixel memory, a JPEG stream kept
 * compressed, and a device surface given no pixel memory. In the first two, the SURFOBJ pointers
 * refer to the bits_ buffer of the same object, so they hold only while that buffer is neither
 * resized nor freed. Row uses the pvScan0 and lDelta pair to count rows from the top, whichever
 * way they lie in memory.
 */
#include <cstring>

#include "standin/gdi_objects.h"

namespace standin {

namespace {

// Zero marks a format without a plain pixel size, which Bitmap answers with null.
ULONG BitsPerPixel(ULONG format)
{
    switch (format) {
    case BMF_1BPP:
        return 1;
    case BMF_4BPP:
        return 4;
    case BMF_8BPP:
        return 8;
    case BMF_16BPP:
        return 16;
    case BMF_24BPP:
        return 24;
    case BMF_32BPP:
        return 32;
    default:
        return 0;
    }
}

// The frame size of a JPEG file: the first start-of-frame segment (SOF0 to SOF15 but DHT, JPG
// and DAC) holds height and width after its precision byte.
SIZEL JpegFrameSize(const std::vector<BYTE>& bytes)
{
    // The segments start after the two-byte start-of-image marker, FF D8.
    std::size_t at = 2;
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        return SIZEL{0, 0};
    }
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) {
            return SIZEL{0, 0};
        }
        const BYTE marker = bytes[at + 1];
        // A marker may be preceded by extra FF fill bytes, so this moves on by one byte and tries
        // again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // The length is big-endian and counts its own two bytes but not the marker, hence the step
        // of 2 + length below and the refusal of lengths under 2.
        const std::size_t length = (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && length >= 7 && at + 9 <= bytes.size()) {
            // Height comes before width: the bytes 01 2C 00 C8 give height 300 and width 200.
            const LONG height = (LONG{bytes[at + 5]} << 8) | bytes[at + 6];
            const LONG width = (LONG{bytes[at + 7]} << 8) | bytes[at + 8];
            return SIZEL{width, height};
        }
        // Compressed scan data follows DA, so there are no more segment lengths to step over
        // reliably.
        if (marker == 0xDA || length < 2) {
            return SIZEL{0, 0};
        }
        at += 2 + length;
    }
    return SIZEL{0, 0};
}

}  // namespace

GdiSurface::GdiSurface() = default;
GdiSurface::~GdiSurface() = default;

std::unique_ptr<GdiSurface> GdiSurface::Bitmap(LONG width, LONG height, ULONG format, bool topDown, bool userMemory)
{
    const ULONG bits = BitsPerPixel(format);
    if (bits == 0 || width <= 0 || height <= 0) {
        return nullptr;
    }
    std::unique_ptr<GdiSurface> surface(new GdiSurface());
    // Rows are padded to whole 32-bit units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes.
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    surface->bits_.assign(rowBytes * static_cast<std::size_t>(height), 0);
    SURFOBJ& so = surface->object_;
    so.sizlBitmap = SIZEL{width, height};
    so.cjBits = static_cast<ULONG>(surface->bits_.size());
    so.pvBits = surface->bits_.data();
    so.iBitmapFormat = format;
    so.iType = STYPE_BITMAP;
    so.fjBitmap = static_cast<USHORT>((topDown ? BMF_TOPDOWN : 0) | (userMemory ? BMF_USERMEM : 0));
    if (topDown) {
        so.pvScan0 = surface->bits_.data();
        so.lDelta = static_cast<LONG>(rowBytes);
    } else {
        // Bottom-up memory holds the top row last, so the scan starts there and steps backwards:
        // with 3 rows of 16 bytes, row 0 is at offset 32 and row 2 at offset 0.
        so.pvScan0 = surface->bits_.data() + rowBytes * static_cast<std::size_t>(height - 1);
        so.lDelta = -static_cast<LONG>(rowBytes);
    }
    return surface;
}

std::unique_ptr<GdiSurface> GdiSurface::Jpeg(std::vector<BYTE> bytes)
{
    std::unique_ptr<GdiSurface> surface(new GdiSurface());
    surface->bits_ = std::move(bytes);
    SURFOBJ& so = surface->object_;
    // Reads bits_ because bytes has been moved from. When no frame header is found the size is 0
    // by 0, and the surface is still returned.
    so.sizlBitmap = JpegFrameSize(surface->bits_);
    so.cjBits = static_cast<ULONG>(surface->bits_.size());
    so.pvBits = surface->bits_.empty() ? nullptr : surface->bits_.data();
    so.pvScan0 = so.pvBits;
    so.iBitmapFormat = BMF_JPEG;
    so.iType = STYPE_BITMAP;
    return surface;
}

std::unique_ptr<GdiSurface> GdiSurface::Device(void* dhpdev, SIZEL size)
{
    std::unique_ptr<GdiSurface> surface(new GdiSurface());
    SURFOBJ& so = surface->object_;
    so.dhpdev = static_cast<DHPDEV>(dhpdev);
    so.sizlBitmap = size;
    so.iBitmapFormat = BMF_24BPP;
    so.iType = STYPE_DEVICE;
    return surface;
}

BYTE* GdiSurface::Row(LONG y)
{
    // A JPEG surface has a non-null pvScan0 too, but it points at compressed data without rows, so
    // the format is tested as well.
    if (object_.pvScan0 == nullptr || object_.iBitmapFormat == BMF_JPEG || y < 0 || y >= object_.sizlBitmap.cy) {
        return nullptr;
    }
    return static_cast<BYTE*>(object_.pvScan0) + static_cast<std::ptrdiff_t>(y) * object_.lDelta;
}

}  // namespace standin
