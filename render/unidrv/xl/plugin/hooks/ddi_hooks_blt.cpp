// The four Blt hooks: the plug-in's own source-less fills (DrvBitBlt with own drawing on), JPEG
// sources and bitmaps compressed to JPEG; everything else goes to Unidrv unchanged.
#include "plugin/hooks/blt_images.h"
#include "plugin/hooks/ddi_hooks.h"
#include "plugin/device/hook_device.h"
#include "plugin/drawing/own_drawing.h"

// The three ways are tried in a fixed order, and the fill is final: once XlFillRect is chosen its
// answer is returned, and a failure there is not passed on to Unidrv.
BOOL DrvBitBlt(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo, RECTL* prclTrg,
               POINTL* pptlSrc, POINTL* pptlMask, BRUSHOBJ* pbo, POINTL* pptlBrush, ROP4 rop4)
{
    // The caller is the graphics engine, which cannot take a C++ exception, so each hook turns one
    // into FALSE.
    try {
        HookDevice device;
        // Without a device there is no pdev through which Unidrv could be called, so the call ends
        // here.
        if (!ResolveHookDevice(psoTrg, device)) {
            return FALSE;
        }
        // The low byte of a ROP4 is its foreground ROP3: 0xF0F0 gives 0xF0, a fill that reads no
        // source, and 0xCCCC gives 0xCC, the source copy.
        const BYTE rop3 = static_cast<BYTE>(rop4 & 0xFF);
        if (device.pdev->ownDrawing != 0 && IsSourcelessRop3(rop3) && prclTrg != nullptr) {
            return XlFillRect(psoTrg, pco, pxlo, pbo, prclTrg, pptlBrush, rop4);
        }
        BltImage image;
        image.target = psoTrg;
        image.source = psoSrc;
        image.clip = pco;
        image.destination = prclTrg;
        // With sourceRect left null, this flag is what lets SendJpegSource accept the image.
        image.jpegAtFrameSize = true;
        // A source point of (10, 20) and a target 100 wide and 50 high name the region (10, 20) to
        // (110, 70).
        image.sourceRegion = SourceRegionAt(pptlSrc, prclTrg);
        image.sourceCopyRop = rop3 == kRop3SourceCopy;
        if (SendBltImage(device, image)) {
            return TRUE;
        }
        return CallUnidrv<PFN_DrvBitBlt>(*device.pdev, INDEX_DrvBitBlt, FALSE, psoTrg, psoSrc, psoMask, pco, pxlo,
                                         prclTrg, pptlSrc, pptlMask, pbo, pptlBrush, rop4);
    } catch (...) {
        return FALSE;
    }
}

// There is no ROP to look at, so sourceCopyRop keeps its default of true.
BOOL DrvCopyBits(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco, XLATEOBJ* pxlo, RECTL* prclDest, POINTL* pptlSrc)
{
    try {
        HookDevice device;
        if (!ResolveHookDevice(psoDest, device)) {
            return FALSE;
        }
        // A JPEG source is described from the source point with the whole source surface's size.
        RECTL sourceRect{0, 0, 0, 0};
        if (pptlSrc != nullptr && psoSrc != nullptr) {
            sourceRect = RECTL{pptlSrc->x, pptlSrc->y, pptlSrc->x + psoSrc->sizlBitmap.cx,
                               pptlSrc->y + psoSrc->sizlBitmap.cy};
        }
        BltImage image;
        image.target = psoDest;
        image.source = psoSrc;
        image.clip = pco;
        image.destination = prclDest;
        // The image keeps only a pointer, so sourceRect has to outlive the SendBltImage call. It
        // serves JPEG sources; bitmaps go by sourceRegion, which has the target's size. For a 640
        // by 480 surface copied from (5, 5) to a 100 by 50 target, the first is (5, 5, 645, 485)
        // and the second (5, 5, 105, 55).
        image.sourceRect = &sourceRect;
        image.sourceRegion = SourceRegionAt(pptlSrc, prclDest);
        if (SendBltImage(device, image)) {
            return TRUE;
        }
        return CallUnidrv<PFN_DrvCopyBits>(*device.pdev, INDEX_DrvCopyBits, FALSE, psoDest, psoSrc, pco, pxlo,
                                           prclDest, pptlSrc);
    } catch (...) {
        return FALSE;
    }
}

namespace {

// Fills in what both stretch hooks share. The rectangles stay the caller's and are only pointed
// to, while sourceRegion is a copy. Without prclSrc both source descriptions stay empty,
// SendBltImage answers false and the call goes to Unidrv.
BltImage StretchImage(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco, RECTL* prclDest, RECTL* prclSrc)
{
    BltImage image;
    image.target = psoDest;
    image.source = psoSrc;
    image.clip = pco;
    image.destination = prclDest;
    image.sourceRect = prclSrc;
    if (prclSrc != nullptr) {
        image.sourceRegion = *prclSrc;
    }
    return image;
}

}  // namespace

BOOL DrvStretchBlt(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                   COLORADJUSTMENT* pca, POINTL* pptlHTOrg, RECTL* prclDest, RECTL* prclSrc, POINTL* pptlMask,
                   ULONG iMode)
{
    try {
        HookDevice device;
        if (!ResolveHookDevice(psoDest, device)) {
            return FALSE;
        }
        // The temporary image lives until SendBltImage returns, which is as long as it is needed.
        if (SendBltImage(device, StretchImage(psoDest, psoSrc, pco, prclDest, prclSrc))) {
            return TRUE;
        }
        return CallUnidrv<PFN_DrvStretchBlt>(*device.pdev, INDEX_DrvStretchBlt, FALSE, psoDest, psoSrc, psoMask, pco,
                                             pxlo, pca, pptlHTOrg, prclDest, prclSrc, pptlMask, iMode);
    } catch (...) {
        return FALSE;
    }
}

BOOL DrvStretchBltROP(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                      COLORADJUSTMENT* pca, POINTL* pptlHTOrg, RECTL* prclDest, RECTL* prclSrc, POINTL* pptlMask,
                      ULONG iMode, BRUSHOBJ* pbo, DWORD rop4)
{
    try {
        HookDevice device;
        if (!ResolveHookDevice(psoDest, device)) {
            return FALSE;
        }
        BltImage image = StretchImage(psoDest, psoSrc, pco, prclDest, prclSrc);
        // StretchImage leaves this at true, so it must be set before the image is sent; otherwise
        // a bitmap drawn with another ROP would be replaced by a plain JPEG copy.
        image.sourceCopyRop = static_cast<BYTE>(rop4 & 0xFF) == kRop3SourceCopy;
        if (SendBltImage(device, image)) {
            return TRUE;
        }
        // Unidrv receives the full rop4, not just the byte tested above, along with the mask and
        // brush that the JPEG path does not use.
        return CallUnidrv<PFN_DrvStretchBltROP>(*device.pdev, INDEX_DrvStretchBltROP, FALSE, psoDest, psoSrc,
                                                psoMask, pco, pxlo, pca, pptlHTOrg, prclDest, prclSrc, pptlMask,
                                                iMode, pbo, rop4);
    } catch (...) {
        return FALSE;
    }
}
