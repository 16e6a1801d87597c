/*
 * Has the JPEG library parse a header from memory, then tests the colour space and the density it
 * reports, without decoding any pixels. A library error during creation or parsing jumps back to
 * the setjmp, which cleans up and refuses the file.
 */
#include "plugin/images/jpeg_pass_through.h"

#include "plugin/images/jpeg_error_manager.h"

namespace {

// The highest resolution the printer takes, per JFIF density unit; other units have no limit.
struct DensityLimit {
    UINT8 unit;
    UINT16 limit;
};
constexpr DensityLimit kDensityLimits[] = {
    {1, 300},  // dots per inch
    {2, 118},  // dots per centimetre
};

DWORD ColorSpaceOf(const jpeg_decompress_struct& info)
{
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        return kJpegColorSpaceGray;
    case JCS_RGB:
        return kJpegColorSpaceRgb;
    default:
        return kJpegColorSpaceUnsupported;
    }
}

bool DensityPasses(const jpeg_decompress_struct& info)
{
    // With unit 1, 300 by 300 passes and 301 by 300 does not. Unit 0 matches no row and passes.
    for (const DensityLimit& row : kDensityLimits) {
        if (info.density_unit == row.unit) {
            return info.X_density <= row.limit && info.Y_density <= row.limit;
        }
    }
    return true;
}

}  // namespace

bool CheckJpegPassThrough(const void* data, ULONG byteCount, DWORD* colorSpace, SIZEL* frame)
{
    if (byteCount == 0 || data == nullptr) {
        return false;
    }
    JpegErrorManager errors;
    // Zeroed so that the destroy call after a jump finds no memory manager to free if creation
    // itself failed.
    jpeg_decompress_struct info{};
    info.err = InstallJpegErrorManager(errors);
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, static_cast<const unsigned char*>(data), byteCount);
    jpeg_read_header(&info, TRUE);

    const DWORD space = ColorSpaceOf(info);
    const bool accepted = space != kJpegColorSpaceUnsupported && DensityPasses(info);
    const SIZEL size{static_cast<LONG>(info.image_width), static_cast<LONG>(info.image_height)};
    // The results were copied out first, as info is not to be read after this.
    jpeg_destroy_decompress(&info);
    if (colorSpace != nullptr) {
        *colorSpace = space;
    }
    if (frame != nullptr) {
        *frame = size;
    }
    return accepted;
}
