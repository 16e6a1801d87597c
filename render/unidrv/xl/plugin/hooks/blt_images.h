// What the four Blt hooks do themselves with an image: a JPEG source goes to the printer as it is
// when the printer takes it, and the region of a 24- or 32-bit bitmap that the call names goes as
// JPEG when the job asks for image compression and the JPEG is smaller than the bitmap's bits.
#pragma once

#include <optional>

#include "plugin/device/hook_device.h"
#include "win/gdi_engine.h"

struct BltImage {
    SURFOBJ* target = nullptr;
    SURFOBJ* source = nullptr;
    CLIPOBJ* clip = nullptr;
    const RECTL* destination = nullptr;  // the hook's destination rectangle
    // A JPEG source goes whole: the image writer is told this rectangle's size as its source size,
    // unless the source is described by the JPEG's own frame.
    const RECTL* sourceRect = nullptr;
    // DrvBitBlt names no source size but its target's: the printer decodes the JPEG's whole frame,
    // so that is the size it is told, drawn into the target.
    bool jpegAtFrameSize = false;
    // The pixels of a bitmap that the call names, in the bitmap's coordinates. Clipped at the
    // bitmap's right and bottom edges they are what is compressed, and the JPEG's size is what the
    // image writer is told; none, one that starts before the bitmap or one not well ordered leaves
    // the bitmap to Unidrv.
    std::optional<RECTL> sourceRegion;
    bool sourceCopyRop = true;  // the ROP lets a bitmap be replaced by its JPEG
};

// True when the plug-in sent the image (the hook then answers TRUE); false leaves the call to
// Unidrv. An image that lacks a rectangle or region it needs is left to Unidrv.
bool SendBltImage(const HookDevice& device, const BltImage& image);

// The region of DrvBitBlt and DrvCopyBits: the target's size from the source point; none without
// either.
std::optional<RECTL> SourceRegionAt(const POINTL* sourcePoint, const RECTL* target);

// The sixteen ROP3 codes that do not read the source.
bool IsSourcelessRop3(BYTE rop3);

inline constexpr BYTE kRop3SourceCopy = 0xCC;
