/*
 * Computes one colour gradient and delivers it either as the pixels of a bitmap in memory or as a
 * JPEG compressed through libjpeg. Both take their colours from GradientPixel, so they show the
 * same picture. libjpeg reports a fatal error through a callback that must not return; here it
 * jumps back into MakeGradientJpeg, which then answers with an empty vector.
 */
#include "run/sample_images.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace host {

namespace {

// libjpeg hands its callbacks only the pointer to the manager. As the manager is the first member,
// that pointer is also the address of the whole struct, which is how OnError finds the jump
// buffer.
struct ErrorExit {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1);
}

void Quiet(j_common_ptr, int) {}

}  // namespace

void GradientPixel(LONG x, LONG y, LONG width, LONG height, BYTE rgb[3])
{
    // The divisor is the size less one, so the last pixel gets exactly 255; a size of 1 divides by
    // 1 instead of 0. With width 5, x = 2 gives red 255 * 2 / 4 = 127 and blue 255 - 63 = 192.
    rgb[0] = static_cast<BYTE>(255 * x / (width > 1 ? width - 1 : 1));
    rgb[1] = static_cast<BYTE>(255 * y / (height > 1 ? height - 1 : 1));
    rgb[2] = static_cast<BYTE>(255 - rgb[0] / 2);
}

void FillGradientBitmap(SURFOBJ& bitmap, int bytesPerPixel)
{
    const LONG width = bitmap.sizlBitmap.cx;
    const LONG height = bitmap.sizlBitmap.cy;
    if (width <= 0 || height <= 0 || bitmap.pvScan0 == nullptr) {
        return;
    }
    const std::size_t pixel = static_cast<std::size_t>(bytesPerPixel);
    // Red and blue change along the row only, green down the rows only.
    std::vector<BYTE> red(static_cast<std::size_t>(width));
    std::vector<BYTE> blue(static_cast<std::size_t>(width));
    for (LONG x = 0; x < width; ++x) {
        BYTE rgb[3];
        GradientPixel(x, 0, width, height, rgb);
        red[static_cast<std::size_t>(x)] = rgb[0];
        blue[static_cast<std::size_t>(x)] = rgb[2];
    }
    for (LONG y = 0; y < height; ++y) {
        BYTE rgb[3];
        GradientPixel(0, y, width, height, rgb);
        // lDelta is negative in a bottom-up bitmap, so the row offset has to be signed.
        BYTE* row = static_cast<BYTE*>(bitmap.pvScan0) + static_cast<std::ptrdiff_t>(y) * bitmap.lDelta;
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            BYTE* p = row + x * pixel;
            p[0] = blue[x];
            p[1] = rgb[1];
            p[2] = red[x];
        }
    }
}

std::vector<BYTE> MakeGradientJpeg(LONG width, LONG height, bool gray)
{
    if (width <= 0 || height <= 0) {
        return {};
    }
    jpeg_compress_struct info{};
    ErrorExit error{};
    unsigned char* output = nullptr;
    unsigned long size = 0;
    // Made before setjmp, so that a jump back does not cut across the vector's lifetime.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnError;
    error.manager.emit_message = Quiet;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_compress(&info);
        std::free(output);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = gray ? 1 : 3;
    info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    // Unit 1 means dots per inch. The density has to follow jpeg_set_defaults, which resets it.
    info.density_unit = 1;
    info.X_density = 72;
    info.Y_density = 72;
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (LONG y = 0; y < height; ++y) {
        for (LONG x = 0; x < width; ++x) {
            BYTE rgb[3];
            GradientPixel(x, y, width, height, rgb);
            if (gray) {
                // The weights add up to 16, so the shift by 4 divides by their sum and white stays
                // white: (255 * 16) >> 4 = 255.
                row[static_cast<std::size_t>(x)] = static_cast<JSAMPLE>((rgb[0] * 5 + rgb[1] * 9 + rgb[2] * 2) >> 4);
            } else {
                for (int c = 0; c < 3; ++c) {
                    row[static_cast<std::size_t>(x) * 3 + static_cast<std::size_t>(c)] = rgb[c];
                }
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<BYTE> bytes(output, output + size);
    jpeg_destroy_compress(&info);
    std::free(output);
    return bytes;
}

}  // namespace host
