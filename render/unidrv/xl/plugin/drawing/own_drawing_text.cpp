// Own text: the opaque background, the string as characters of downloaded fonts or as outlines,
// and the underline and strike-out rectangles.
#include "plugin/fonts/dbcs_text.h"
#include "plugin/fonts/font_download.h"
#include "plugin/device/hook_device.h"
#include "plugin/drawing/own_drawing.h"
#include "plugin/drawing/own_drawing_paint.h"
#include "plugin/drawing/own_drawing_path.h"
#include "plugin/drawing/own_drawing_text_parts.h"
#include "plugin/stream/pclxl_buffer_writers.h"
#include "plugin/stream/pclxl_codes.h"
#include "plugin/stream/xl_user_units.h"

namespace {

// Tests for the all-zero rectangle, not for zero area: {5, 5, 5, 5} does not count as empty. The
// same value ends the list of extra rectangles in XlTextOut.
bool IsEmptyRect(const RECTL& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

void FillRectangle(PDEVOBJ pdevobj, const RECTL& rect)
{
    XlWriteBoundingBox(pdevobj, SaturateRectToSInt16(rect));
    XlWriteOperator(pdevobj, xlop::Rectangle);
}

// Relies on the colour space, ROP and opaque modes that XlTextOut has already written, since it
// adds no more than a colour and its operator.
void WriteOpaqueRectangle(PDEVOBJ pdevobj, const RECTL& rect, BRUSHOBJ* brush)
{
    // Written directly and not through XlSetPaintSource, so the background stays a plain colour
    // even while a shading percentage is set.
    XlWriteSolidColor(pdevobj, BrushPaintColor(brush));
    XlWriteOperator(pdevobj, xlop::SetBrushSource);
    if (IsEmptyRect(rect)) {
        return;
    }
    // Without a pen the rectangle is filled but gets no outline, which would make it larger than
    // asked.
    XlWriteAttrUByte(pdevobj, xlattr::NullPen, xlenum::NoSource);
    XlWriteOperator(pdevobj, xlop::SetPenSource);
    FillRectangle(pdevobj, rect);
}

// The string's characters of the glyphs from `first` on; null when the string has none there.
const WCHAR* CharactersFrom(const STROBJ* pstro, ULONG first, ULONG count)
{
    // The subtraction is reached only once first is within the string, so it cannot wrap. With 10
    // glyphs, first 8 and count 3, 3 > 2 gives null.
    if (pstro->pwszOrg == nullptr || first > pstro->cGlyphs || count > pstro->cGlyphs - first) {
        return nullptr;
    }
    return pstro->pwszOrg + first;
}

// Characters where they can be sent, outlines where they cannot. An enumerated string goes batch
// by batch, and only a batch that cannot be sent is drawn as outlines, so that nothing is drawn
// twice.
void WriteText(PDEVOBJ pdevobj, STROBJ* pstro, FONTOBJ* pfo)
{
    if (IsTrueTypeAsGraphics(pdevobj)) {
        XlTextAsOutlines(pdevobj, pstro, pfo);
        return;
    }
    if (pstro->pgp != nullptr) {
        // The string carries all its positions, so it is sent, or drawn as outlines, in one piece
        // without enumeration.
        if (!XlOutputGlyphText(pdevobj, pstro->cGlyphs, pstro->pgp, pfo, pstro,
                               CharactersFrom(pstro, 0, pstro->cGlyphs))) {
            XlGlyphsAsOutlines(pdevobj, pstro, pfo, pstro->cGlyphs, pstro->pgp);
        }
        return;
    }
    STROBJ_vEnumStart(pstro);
    // Index of the batch's first glyph in the whole string. After a batch of 40, the next one
    // takes its characters from index 40 on.
    ULONG done = 0;
    BOOL more = TRUE;
    while (more) {
        ULONG count = 0;
        GLYPHPOS* positions = nullptr;
        more = STROBJ_bEnumPositionsOnly(pstro, &count, &positions);
        if (positions == nullptr) {
            // A batch without positions is treated as empty, so it draws nothing and does not move
            // the character index.
            count = 0;
        }
        if (!XlOutputGlyphText(pdevobj, count, positions, pfo, pstro, CharactersFrom(pstro, done, count))) {
            XlGlyphsAsOutlines(pdevobj, pstro, pfo, count, positions);
        }
        done += count;
    }
}

}  // namespace

BOOL XlTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco, RECTL* prclExtra, RECTL* prclOpaque,
               BRUSHOBJ* pboFore, BRUSHOBJ* pboOpaque, POINTL* /*pptlOrg*/, MIX /*mix*/)
{
    HookDevice device;
    // All refusals come before PushGS, so a FALSE return leaves no graphics state pushed.
    if (!ResolveHookDevice(pso, device) || pstro == nullptr || pfo == nullptr ||
        (pfo->flFontType & DEVICE_FONTTYPE) != 0) {
        return FALSE;
    }
    PDEVOBJ pdevobj = device.pdevobj;
    XlWriteOperator(pdevobj, xlop::PushGS);
    if (IsDbcsFont(pfo) && (pstro->flAccel & SO_GLYPHINDEX_TEXT) != 0) {
        MapGlyphIndicesToCodes(pfo, pstro);
    }
    XlWriteCallClip(pdevobj, pco);
    // These settings are needed by the opaque rectangle, which writes none of its own;
    // XlSetPaintSource repeats them or changes them for a pattern.
    XlWriteAttrUByte(pdevobj, xlattr::TxMode, xlenum::Opaque);
    XlWriteOperator(pdevobj, xlop::SetPaintTxMode);
    XlWriteAttrUByte(pdevobj, xlattr::TxMode, xlenum::Opaque);
    XlWriteOperator(pdevobj, xlop::SetSourceTxMode);
    XlWriteAttrUByte(pdevobj, xlattr::ROP3, xlenum::SourceCopyRop);
    XlWriteOperator(pdevobj, xlop::SetROP);
    XlWriteAttrUByte(pdevobj, xlattr::ColorSpace,
                     device.pdev->isMono != 0 ? xlenum::GrayColorSpace : xlenum::RgbColorSpace);
    XlWriteOperator(pdevobj, xlop::SetColorSpace);
    if (prclOpaque != nullptr) {
        WriteOpaqueRectangle(pdevobj, *prclOpaque, pboOpaque);
    }
    // Must follow the opaque rectangle, whose brush it replaces. The text and the extra rectangles
    // are both painted with this source.
    XlSetPaintSource(pdevobj, pboFore, xlop::SetBrushSource);
    WriteText(pdevobj, pstro, pfo);
    if (prclExtra != nullptr) {
        // Repeated here because the pen was not switched off earlier if there was no opaque
        // rectangle.
        XlWriteAttrUByte(pdevobj, xlattr::NullPen, xlenum::NoSource);
        XlWriteOperator(pdevobj, xlop::SetPenSource);
        // The list has no count and has to end with an all-zero rectangle: {10, 90, 200, 92}
        // followed by zeros fills one bar.
        for (const RECTL* rect = prclExtra; !IsEmptyRect(*rect); ++rect) {
            FillRectangle(pdevobj, *rect);
        }
    }
    // Restores the clip, brush, pen and modes from before the call, so nothing set here reaches
    // the next drawing.
    XlWriteOperator(pdevobj, xlop::PopGS);
    return TRUE;
}
