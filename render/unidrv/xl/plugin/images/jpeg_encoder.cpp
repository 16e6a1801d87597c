#include "plugin/images/jpeg_encoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include <jerror.h>

#include "plugin/images/jpeg_error_manager.h"

namespace {

// The JPEG grows in steps of this many bytes.
constexpr std::size_t kGrowthStep = 0x4000;
// The size is answered as a ULONG and sent as a PCL XL uint32 data length.
constexpr std::size_t kMaxJpegBytes = 0xFFFFFFFFu;

constexpr LONG kLowestQuality = 0;
constexpr LONG kHighestQuality = 100;

}  // namespace

struct JpegEncoder::State {
    std::vector<BYTE> output;
    jpeg_compress_struct info{};
    JpegErrorManager errors{};
    jpeg_destination_mgr destination{};
    LONG quality = 0;
    bool usable = false;  // the compress object exists and no error has ended it
};

namespace {

using State = JpegEncoder::State;

State& StateOf(j_compress_ptr info) { return *static_cast<State*>(info->client_data); }

// Resizes the output, or raises the library's out-of-memory error. No exception may cross the
// library's C frames, and the long jump must not leave a catch block, hence the flag.
void ResizeOutput(j_compress_ptr info, std::size_t size)
{
    bool resized = false;
    if (size <= kMaxJpegBytes) {
        try {
            StateOf(info).output.resize(size);
            resized = true;
        } catch (...) {
        }
    }
    if (!resized) {
        RaiseJpegError(reinterpret_cast<j_common_ptr>(info), JERR_OUT_OF_MEMORY);
    }
}

void InitDestination(j_compress_ptr info)
{
    ResizeOutput(info, kGrowthStep);
    std::vector<BYTE>& output = StateOf(info).output;
    info->dest->next_output_byte = output.data();
    info->dest->free_in_buffer = output.size();
}

boolean EmptyOutputBuffer(j_compress_ptr info)
{
    // Called when the whole buffer is full.
    const std::size_t used = StateOf(info).output.size();
    ResizeOutput(info, used + kGrowthStep);
    std::vector<BYTE>& output = StateOf(info).output;
    info->dest->next_output_byte = output.data() + used;
    info->dest->free_in_buffer = kGrowthStep;
    return TRUE;
}

void TermDestination(j_compress_ptr info)
{
    State& state = StateOf(info);
    state.output.resize(state.output.size() - info->dest->free_in_buffer);
}

bool CreateCompressor(State& state)
{
    state.info.err = InstallJpegErrorManager(state.errors);
    state.info.client_data = &state;
    if (setjmp(state.errors.jump) != 0) {
        jpeg_destroy_compress(&state.info);
        return false;
    }
    jpeg_create_compress(&state.info);
    state.destination.init_destination = InitDestination;
    state.destination.empty_output_buffer = EmptyOutputBuffer;
    state.destination.term_destination = TermDestination;
    state.info.dest = &state.destination;
    return true;
}

struct Rows {
    const BYTE* scan0;
    JDIMENSION width;
    JDIMENSION height;
    std::ptrdiff_t delta;
    std::size_t pixelBytes;  // 3, or 4 for 32-bit sources
    J_COLOR_SPACE colorSpace;
    bool flipVertically;
    bool mirror;
    BYTE* row;  // mirrored sources: one row's pixels, width times pixelBytes
};

// Rows handed to the library per call: one MCU row at the largest sampling.
constexpr JDIMENSION kRowsPerCall = 16;

// The library reads the pixels in the order they lie (its extended colour spaces take blue
// first and a fourth byte): only a mirrored row needs a copy, reversed.
J_COLOR_SPACE InputColorSpace(bool is32Bit, bool swapRedBlue)
{
    if (is32Bit) {
        return swapRedBlue ? JCS_EXT_BGRX : JCS_EXT_RGBX;
    }
    return swapRedBlue ? JCS_EXT_BGR : JCS_RGB;
}

void ReversePixels(BYTE* row, std::size_t width, std::size_t pixelBytes)
{
    if (width < 2) {
        return;
    }
    for (std::size_t k = 0, other = width - 1; k < other; ++k, --other) {
        std::swap_ranges(row + k * pixelBytes, row + (k + 1) * pixelBytes, row + other * pixelBytes);
    }
}

// Source row `index` as the library reads it: in place, or its reversed copy.
JSAMPROW ScanLine(const Rows& rows, JDIMENSION index)
{
    const BYTE* source = rows.scan0 + static_cast<std::ptrdiff_t>(index) * rows.delta;
    if (!rows.mirror) {
        // The library only reads its input rows.
        return const_cast<BYTE*>(source);
    }
    // Only the row's pixels are copied, not the padding up to the next row.
    std::memcpy(rows.row, source, rows.width * rows.pixelBytes);
    ReversePixels(rows.row, rows.width, rows.pixelBytes);
    return rows.row;
}

bool CompressRows(State& state, const Rows& rows)
{
    if (setjmp(state.errors.jump) != 0) {
        // The error ends the compress object; the encoder answers 0 from now on.
        jpeg_destroy_compress(&state.info);
        state.usable = false;
        return false;
    }
    jpeg_compress_struct& info = state.info;
    info.image_width = rows.width;
    info.image_height = rows.height;
    info.input_components = static_cast<int>(rows.pixelBytes);
    info.in_color_space = rows.colorSpace;
    jpeg_set_defaults(&info);
    if (state.quality < kLowestQuality) {
        state.quality = kLowestQuality;
    } else if (state.quality > kHighestQuality) {
        state.quality = kHighestQuality;
    }
    // Tables held to 8 bits: at low qualities they would otherwise need an extended-sequential
    // frame, which printers that decode only baseline JPEG refuse.
    jpeg_set_quality(&info, static_cast<int>(state.quality), TRUE);
    jpeg_start_compress(&info, TRUE);
    // A mirrored source has one row buffer, so its rows go one at a time.
    const JDIMENSION perCall = rows.mirror ? 1 : kRowsPerCall;
    JSAMPROW lines[kRowsPerCall];
    for (JDIMENSION n = 0; n < rows.height;) {
        const JDIMENSION count = std::min(perCall, rows.height - n);
        for (JDIMENSION k = 0; k < count; ++k) {
            const JDIMENSION at = n + k;
            lines[k] = ScanLine(rows, rows.flipVertically ? rows.height - 1 - at : at);
        }
        n += jpeg_write_scanlines(&info, lines, count);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

void ReversePixelRow(BYTE* row, LONG width)
{
    if (row == nullptr || width < 2) {
        return;
    }
    ReversePixels(row, static_cast<std::size_t>(width), 3);
}

JpegEncoder::JpegEncoder(LONG quality) : state_(new (std::nothrow) State)
{
    if (state_ != nullptr) {
        state_->quality = quality;
        state_->usable = CreateCompressor(*state_);
    }
}

JpegEncoder::~JpegEncoder()
{
    if (state_ != nullptr) {
        jpeg_destroy_compress(&state_->info);
    }
}

ULONG JpegEncoder::EncodeBitmap(const void* scan0, LONG width, LONG height, LONG delta, bool is32Bit,
                                bool flipVertically, bool mirror, bool swapRedBlue)
{
    if (state_ == nullptr || !state_->usable) {
        return 0;
    }
    state_->output.clear();
    const std::int64_t pixelBytes = is32Bit ? 4 : 3;
    const std::int64_t rowDistance = delta < 0 ? -std::int64_t{delta} : std::int64_t{delta};
    // Rows closer together than their pixels would have the last one read past the bitmap.
    if (scan0 == nullptr || width <= 0 || height <= 0 || rowDistance < width * pixelBytes) {
        return 0;
    }
    std::vector<BYTE> row;
    try {
        if (mirror) {
            row.resize(static_cast<std::size_t>(width * pixelBytes));
        }
    } catch (...) {
        return 0;
    }
    const Rows rows{static_cast<const BYTE*>(scan0),
                    static_cast<JDIMENSION>(width),
                    static_cast<JDIMENSION>(height),
                    static_cast<std::ptrdiff_t>(delta),
                    static_cast<std::size_t>(pixelBytes),
                    InputColorSpace(is32Bit, swapRedBlue),
                    flipVertically,
                    mirror,
                    row.data()};
    if (!CompressRows(*state_, rows)) {
        state_->output.clear();
        return 0;
    }
    return static_cast<ULONG>(state_->output.size());
}

const BYTE* JpegEncoder::data() const
{
    return state_ != nullptr && !state_->output.empty() ? state_->output.data() : nullptr;
}

std::size_t JpegEncoder::size() const { return state_ != nullptr ? state_->output.size() : 0; }
