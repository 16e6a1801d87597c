// Brush-filled rectangles of own drawing: the blits that use no source.
#include "plugin/device/hook_device.h"
#include "plugin/drawing/own_drawing.h"
#include "plugin/drawing/own_drawing_paint.h"
#include "plugin/drawing/own_drawing_path.h"
#include "plugin/stream/pclxl_buffer_writers.h"
#include "plugin/stream/pclxl_codes.h"
#include "plugin/stream/xl_user_units.h"

namespace {

constexpr BYTE kWhitenessRop = 0xFF;

// A blit without a brush paints white for WHITENESS and black for everything else.
PaintColor FillColor(BRUSHOBJ* brush, ROP4 rop4)
{
    if (brush == nullptr && (rop4 & 0xFF) == kWhitenessRop) {
        return PaintColor{0xFF, 0xFF, 0xFF};
    }
    return BrushPaintColor(brush);
}

}  // namespace

// The ROP itself is not carried: the paint source's ROP3 0xF0 applies.
BOOL XlFillRect(SURFOBJ* pso, CLIPOBJ* pco, XLATEOBJ* /*pxlo*/, BRUSHOBJ* pbo, RECTL* prcl, POINTL* /*pptlBrushOrg*/,
                ROP4 rop4)
{
    HookDevice device;
    if (!ResolveHookDevice(pso, device) || prcl == nullptr) {
        return FALSE;
    }
    PDEVOBJ pdevobj = device.pdevobj;
    XlWriteOperator(pdevobj, xlop::PushGS);
    XlSetPaintSourceColor(pdevobj, FillColor(pbo, rop4), xlop::SetBrushSource);
    XlWriteAttrUByte(pdevobj, xlattr::NullPen, xlenum::NoSource);
    XlWriteOperator(pdevobj, xlop::SetPenSource);
    XlWriteCallClip(pdevobj, pco);
    XlWriteBoundingBox(pdevobj, SaturateRectToSInt16(*prcl));
    XlWriteOperator(pdevobj, xlop::Rectangle);
    XlWriteOperator(pdevobj, xlop::PopGS);
    return TRUE;
}
