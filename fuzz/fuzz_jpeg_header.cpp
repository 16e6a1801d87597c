// Arbitrary bytes through the check that decides whether a JPEG goes to the printer as it is: the
// header read must never pass the bytes it was given, and a JPEG it accepts is greyscale or RGB.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "plugin/images/jpeg_pass_through.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20)) {
        return 0;
    }
    DWORD colorSpace = 0xDEAD;
    const bool accepted = CheckJpegPassThrough(data, static_cast<ULONG>(size), &colorSpace);
    if (accepted) {
        fuzz::Check(colorSpace == kJpegColorSpaceGray || colorSpace == kJpegColorSpaceRgb);
    }
    fuzz::Check(colorSpace == 0xDEAD || colorSpace == kJpegColorSpaceGray || colorSpace == kJpegColorSpaceRgb ||
                colorSpace == kJpegColorSpaceUnsupported);
    // The same answer without a place for the colour space.
    fuzz::Check(CheckJpegPassThrough(data, static_cast<ULONG>(size), nullptr) == accepted);
    return 0;
}
