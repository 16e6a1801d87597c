// JPEG images for the printer: the check of a JPEG that a caller hands through, the PCL XL image
// that carries JPEG bytes, and the compression of 24- and 32-bit bitmaps into JPEG.
#pragma once

#include <cstddef>
#include <vector>

#include "win/gdi_engine.h"

// PCL XL colour spaces of a JPEG image.
inline constexpr DWORD kJpegColorSpaceGray = 1;
inline constexpr DWORD kJpegColorSpaceRgb = 2;

// Whether the printer takes this JPEG as it is; *colorSpace receives the colour space to use.
bool CheckJpegPassThrough(const void* data, ULONG byteCount, DWORD* colorSpace);

// One PCL XL image holding the JPEG bytes, written straight to the spool stream of the target
// surface's device.
void XlSpoolJpegImage(const void* data, ULONG byteCount, SURFOBJ* target, const RECTL* destination,
                      const RECTL* source, CLIPOBJ* clip, DWORD colorSpace);

// Compresses one bitmap into JPEG bytes held by the encoder.
class JpegEncoder {
public:
    explicit JpegEncoder(LONG quality);
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    // The JPEG size in bytes; 0 when the bitmap could not be compressed.
    ULONG EncodeBitmap(const void* scan0, LONG width, LONG height, LONG delta, bool is32Bit, bool flipVertically,
                       bool mirror, bool swapRedBlue);
    const BYTE* data() const { return output_.data(); }
    std::size_t size() const { return output_.size(); }

private:
    std::vector<BYTE> output_;
    LONG quality_;
};
