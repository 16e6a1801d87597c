// What the four Blt hooks do themselves with an image: a JPEG source goes to the printer as it is
// when the printer takes it, and a 24- or 32-bit bitmap goes as JPEG when the job asks for image
// compression and the JPEG is smaller than the bitmap.
#pragma once

#include "plugin/hook_device.h"
#include "win/gdi_engine.h"

struct BltImage {
    SURFOBJ* target = nullptr;
    SURFOBJ* source = nullptr;
    CLIPOBJ* clip = nullptr;
    const RECTL* destination = nullptr;  // the hook's destination rectangle
    const RECTL* sourceRect = nullptr;   // what the image writer is told about the source
    const POINTL* sourcePoint = nullptr; // the first pixel that the encoder takes
    bool sourceCopyRop = true;           // the ROP lets a bitmap be replaced by its JPEG
};

// True when the plug-in sent the image (the hook then answers TRUE); false leaves the call to
// Unidrv. An image that lacks a rectangle or point it needs is left to Unidrv.
bool SendBltImage(const HookDevice& device, const BltImage& image);

// The sixteen ROP3 codes that do not read the source.
bool IsSourcelessRop3(BYTE rop3);

inline constexpr BYTE kRop3SourceCopy = 0xCC;
