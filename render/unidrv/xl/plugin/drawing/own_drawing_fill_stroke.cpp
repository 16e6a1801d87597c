// Filled and stroked paths of own drawing.
#include <algorithm>
#include <cmath>

#include "plugin/device/hook_device.h"
#include "plugin/drawing/own_drawing.h"
#include "plugin/drawing/own_drawing_paint.h"
#include "plugin/drawing/own_drawing_path.h"
#include "plugin/stream/pclxl_buffer_writers.h"
#include "plugin/stream/pclxl_codes.h"

namespace {

// The path, painted when it drew anything; the graphics state is closed in every case, and a path
// cut short is dropped first so that nothing of it is painted by a later operator.
bool PaintPathAndClose(PDEVOBJ pdevobj, PATHOBJ* path)
{
    bool drew = false;
    const bool written = XlWritePath(pdevobj, path, &drew);
    if (!written) {
        XlWriteOperator(pdevobj, xlop::NewPath);
    } else if (drew) {
        XlWriteOperator(pdevobj, xlop::PaintPath);
    }
    XlWriteOperator(pdevobj, xlop::PopGS);
    return written;
}

BYTE LineCapOf(ULONG endCap)
{
    switch (endCap) {
    case ENDCAP_ROUND:
        return xlenum::RoundCap;
    case ENDCAP_SQUARE:
        return xlenum::SquareCap;
    default:
        return xlenum::ButtCap;
    }
}

BYTE LineJoinOf(ULONG join)
{
    switch (join) {
    case JOIN_ROUND:
        return xlenum::RoundJoin;
    case JOIN_BEVEL:
        return xlenum::BevelJoin;
    default:
        return xlenum::MiterJoin;
    }
}

// The pen's width in device units (the hook has already made a geometric width device units and
// raised both kinds to the printer's minimum), at least one unit; a geometric line also carries
// its end caps and joins. Cosmetic lines keep the printer's defaults for those.
void WriteLineAttributes(PDEVOBJ pdevobj, const LINEATTRS* line)
{
    if (line == nullptr) {
        return;
    }
    const bool geometric = (line->fl & LA_GEOMETRIC) != 0;
    double width = geometric ? std::nearbyint(static_cast<double>(line->elWidth.e)) : line->elWidth.l;
    if (std::isnan(width)) {
        width = 1;
    }
    XlWriteAttrUInt16(pdevobj, xlattr::PenWidth, static_cast<WORD>(std::clamp(width, 1.0, 65535.0)));
    XlWriteOperator(pdevobj, xlop::SetPenWidth);
    if (geometric) {
        XlWriteAttrUByte(pdevobj, xlattr::LineCapStyle, LineCapOf(line->iEndCap));
        XlWriteOperator(pdevobj, xlop::SetLineCap);
        XlWriteAttrUByte(pdevobj, xlattr::LineJoinStyle, LineJoinOf(line->iJoin));
        XlWriteOperator(pdevobj, xlop::SetLineJoin);
    }
}

}  // namespace

BOOL XlFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL* /*pptlBrushOrg*/, MIX /*mix*/,
                FLONG flOptions)
{
    HookDevice device;
    if (!ResolveHookDevice(pso, device) || ppo == nullptr) {
        return FALSE;
    }
    PDEVOBJ pdevobj = device.pdevobj;
    XlWriteOperator(pdevobj, xlop::PushGS);
    XlSetPaintSource(pdevobj, pbo, xlop::SetBrushSource);
    XlWriteAttrUByte(pdevobj, xlattr::NullPen, xlenum::NoSource);
    XlWriteOperator(pdevobj, xlop::SetPenSource);
    XlWriteCallClip(pdevobj, pco);
    XlWriteAttrUByte(pdevobj, xlattr::FillMode, flOptions == FP_WINDINGMODE ? xlenum::NonZeroWinding : xlenum::EvenOdd);
    XlWriteOperator(pdevobj, xlop::SetFillMode);
    return PaintPathAndClose(pdevobj, ppo) ? TRUE : FALSE;
}

BOOL XlStrokePath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* /*pxo*/, BRUSHOBJ* pbo, POINTL* /*pptlBrushOrg*/,
                  LINEATTRS* plineattrs, MIX /*mix*/)
{
    HookDevice device;
    if (!ResolveHookDevice(pso, device) || ppo == nullptr) {
        return FALSE;
    }
    PDEVOBJ pdevobj = device.pdevobj;
    XlWriteOperator(pdevobj, xlop::PushGS);
    XlSetPaintSource(pdevobj, pbo, xlop::SetPenSource);
    XlWriteAttrUByte(pdevobj, xlattr::NullBrush, xlenum::NoSource);
    XlWriteOperator(pdevobj, xlop::SetBrushSource);
    WriteLineAttributes(pdevobj, plineattrs);
    XlWriteCallClip(pdevobj, pco);
    return PaintPathAndClose(pdevobj, ppo) ? TRUE : FALSE;
}
