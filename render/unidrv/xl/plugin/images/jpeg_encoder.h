// Compression of one 24- or 32-bit bitmap into JPEG bytes held in memory, for a Blt call that
// sends the bitmap as a JPEG image when that is smaller.
#pragma once

#include <cstddef>
#include <memory>

#include "win/types.h"

class JpegEncoder {
public:
    // quality: the job's image compression quality, used clamped to 0..100.
    explicit JpegEncoder(LONG quality);
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    // Rows of width pixels start at scan0 and lie delta bytes apart (negative for bottom-up
    // bitmaps); only those pixels of each row are read, so scan0 may be a region's first pixel
    // inside a wider bitmap. 32-bit pixels give their first three bytes. Rows are taken top to bottom, or bottom
    // to top with flipVertically; mirror reverses each row; swapRedBlue exchanges each pixel's
    // first and third byte. Answers the JPEG size in bytes, or 0 when the bitmap could not be
    // compressed (a library error, no memory, a width, height or row distance that cannot hold
    // the pixels); an encoder that failed once stays failed.
    ULONG EncodeBitmap(const void* scan0, LONG width, LONG height, LONG delta, bool is32Bit, bool flipVertically,
                       bool mirror, bool swapRedBlue);

    // The JPEG bytes of the last successful EncodeBitmap; empty otherwise.
    const BYTE* data() const;
    std::size_t size() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

// Reverses the order of a row's width pixels of 3 bytes each.
void ReversePixelRow(BYTE* row, LONG width);
