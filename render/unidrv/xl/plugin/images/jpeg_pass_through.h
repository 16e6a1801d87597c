// Whether the printer takes a JPEG file as it is, judged from its header alone.
#pragma once

#include "win/types.h"

// PCL XL colour spaces of a JPEG image.
inline constexpr DWORD kJpegColorSpaceGray = 1;
inline constexpr DWORD kJpegColorSpaceRgb = 2;
// What the check gives for a JPEG in any other colour space (such JPEGs are refused).
inline constexpr DWORD kJpegColorSpaceUnsupported = 0x7FFF;

// True when the header of the byteCount bytes at data reads without error, the JPEG is greyscale
// or RGB and its resolution is at most 300 dots per inch (118 per centimetre). Once the header has
// been read, *colorSpace (when given) receives the colour space to use, also for a refused JPEG.
// A damaged header or one that runs past byteCount is refused; nothing is ever printed. *frame
// (when given) receives the width and height of the JPEG's frame, what a decoder makes of it,
// once the header has been read.
bool CheckJpegPassThrough(const void* data, ULONG byteCount, DWORD* colorSpace, SIZEL* frame = nullptr);
