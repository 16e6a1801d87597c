// Until the JPEG output is written, no JPEG is taken and no bitmap is compressed, so the Blt hooks
// leave every image to Unidrv.
#include "plugin/jpeg_images.h"

bool CheckJpegPassThrough(const void*, ULONG, DWORD*) { return false; }

void XlSpoolJpegImage(const void*, ULONG, SURFOBJ*, const RECTL*, const RECTL*, CLIPOBJ*, DWORD) {}

JpegEncoder::JpegEncoder(LONG quality) : quality_(quality) {}

JpegEncoder::~JpegEncoder() = default;

ULONG JpegEncoder::EncodeBitmap(const void*, LONG, LONG, LONG, bool, bool, bool, bool)
{
    (void)quality_;
    return 0;
}
