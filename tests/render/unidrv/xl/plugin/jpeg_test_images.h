// JPEG files made and read back by the JPEG tests with the JPEG library itself, independent of the
// plug-in's own JPEG code.
#pragma once

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <jpeglib.h>

namespace jpegtest {

struct JpegSpec {
    int width = 16;
    int height = 8;
    J_COLOR_SPACE space = JCS_GRAYSCALE;  // the colour space written into the file
    bool progressive = false;
    UINT8 densityUnit = 0;  // 0 none, 1 dots per inch, 2 dots per centimetre
    UINT16 xDensity = 1;
    UINT16 yDensity = 1;
};

namespace detail {

struct Errors {
    jpeg_error_mgr library;
    std::jmp_buf jump;
};

inline void Jump(j_common_ptr info) { std::longjmp(reinterpret_cast<Errors*>(info->err)->jump, 1); }
inline void Quiet(j_common_ptr) {}

inline jpeg_error_mgr* Install(Errors& errors)
{
    jpeg_std_error(&errors.library);
    errors.library.error_exit = Jump;
    errors.library.output_message = Quiet;
    return &errors.library;
}

inline int Components(J_COLOR_SPACE space)
{
    switch (space) {
    case JCS_GRAYSCALE:
        return 1;
    case JCS_CMYK:
    case JCS_YCCK:
        return 4;
    default:
        return 3;
    }
}

}  // namespace detail

// A small JPEG of mid-grey samples in the given colour space; empty if the library failed.
inline std::vector<unsigned char> MakeJpeg(const JpegSpec& spec)
{
    detail::Errors errors;
    jpeg_compress_struct info{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Made before the jump point: a long jump must not skip a destructor.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(spec.width) * detail::Components(spec.space), 128);
    std::vector<unsigned char> bytes;
    info.err = detail::Install(errors);
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    // Set after the jump point, so that a long jump cannot leave it clobbered.
    const int components = detail::Components(spec.space);
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(spec.width);
    info.image_height = static_cast<JDIMENSION>(spec.height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, spec.space);
    info.density_unit = spec.densityUnit;
    info.X_density = spec.xDensity;
    info.Y_density = spec.yDensity;
    if (spec.progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < spec.height; ++y) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    bytes.assign(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

struct Decoded {
    int width = 0;
    int height = 0;
    int components = 0;
    J_COLOR_SPACE space = JCS_UNKNOWN;  // as the file declares it
    UINT16 dcQuantizer = 0;             // the first entry of the first quantization table
    std::vector<unsigned char> pixels;  // rows of width * components samples, RGB for colour files

    const unsigned char* At(int x, int y) const
    {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * components;
    }
};

inline std::optional<Decoded> Decode(const unsigned char* data, std::size_t size)
{
    detail::Errors errors;
    jpeg_decompress_struct info{};
    Decoded result;  // made before the jump point: a long jump must not skip a destructor
    info.err = detail::Install(errors);
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    result.space = info.jpeg_color_space;
    if (info.quant_tbl_ptrs[0] != nullptr) {
        result.dcQuantizer = info.quant_tbl_ptrs[0]->quantval[0];
    }
    jpeg_start_decompress(&info);
    result.width = static_cast<int>(info.output_width);
    result.height = static_cast<int>(info.output_height);
    result.components = info.output_components;
    result.pixels.resize(static_cast<std::size_t>(result.width) * result.height * result.components);
    while (info.output_scanline < info.output_height) {
        JSAMPROW line = result.pixels.data() +
                        static_cast<std::size_t>(info.output_scanline) * result.width * result.components;
        jpeg_read_scanlines(&info, &line, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return result;
}

inline std::optional<Decoded> Decode(const std::vector<unsigned char>& bytes)
{
    return Decode(bytes.data(), bytes.size());
}

}  // namespace jpegtest
