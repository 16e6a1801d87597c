#include "plugin/own_drawing_path.h"

#include <algorithm>

#include "plugin/pclxl_buffer_writers.h"
#include "plugin/pclxl_codes.h"
#include "plugin/xl_output_buffer.h"
#include "plugin/xl_pdev.h"
#include "plugin/xl_user_units.h"

namespace {

constexpr std::size_t kBytesPerPoint = 4;

// NumberOfPoints is a uint16, so a longer run goes out as several path elements, each going on
// from the last point of the one before. A multiple of 3, so that no curve is split.
constexpr ULONG kMaxPointsPerElement = 0xFFFF;
static_assert(kMaxPointsPerElement % 3 == 0);

// NumberOfPoints, PointType, the operator and the data length before the points.
constexpr std::size_t kRunHeaderBytes = 5 + 4 + 1 + 5;

// A point dropped from announced data would shift every later element of the page, so room for
// the whole run is made first; false when the buffer cannot hold it.
bool WriteRun(PDEVOBJ pdevobj, const POINTFIX* points, ULONG count, bool beziers, const POINTL& offset)
{
    while (count > 0) {
        const ULONG n = std::min(count, kMaxPointsPerElement);
        if (!XlBufferReserve(*static_cast<XlPdev*>(pdevobj->pdevOEM), kRunHeaderBytes + kBytesPerPoint * n)) {
            return false;
        }
        XlWriteAttrUInt16(pdevobj, xlattr::NumberOfPoints, static_cast<WORD>(n));
        XlWriteAttrUByte(pdevobj, xlattr::PointType, xlenum::SInt16Points);
        XlWriteOperator(pdevobj, beziers ? xlop::BezierPath : xlop::LinePath);
        XlWriteDataLength(pdevobj, static_cast<DWORD>(kBytesPerPoint * n));
        for (ULONG i = 0; i < n; ++i) {
            const auto x = static_cast<WORD>(FixToUserUnits(points[i].x, offset.x));
            const auto y = static_cast<WORD>(FixToUserUnits(points[i].y, offset.y));
            const BYTE bytes[kBytesPerPoint] = {LOBYTE(x), HIBYTE(x), LOBYTE(y), HIBYTE(y)};
            XlBufferWrite(pdevobj, bytes, kBytesPerPoint, nullptr);
        }
        points += n;
        count -= n;
    }
    return true;
}

}  // namespace

bool XlWritePath(PDEVOBJ pdevobj, PATHOBJ* path, bool* drewAnything, const POINTL* offset)
{
    if (pdevobj == nullptr || pdevobj->pdevOEM == nullptr || path == nullptr) {
        return false;
    }
    const POINTL shift = offset != nullptr ? *offset : POINTL{0, 0};
    bool drew = false;
    XlWriteOperator(pdevobj, xlop::NewPath);
    PATHOBJ_vEnumStart(path);
    BOOL more = TRUE;
    while (more) {
        PATHDATA batch{};
        more = PATHOBJ_bEnum(path, &batch);
        const POINTFIX* points = batch.pptfx;
        ULONG count = points != nullptr ? batch.count : 0;
        if ((batch.flags & PD_BEGINSUBPATH) != 0 && count > 0) {
            XlWritePoint(pdevobj, FixToUserUnits(points[0].x, shift.x), FixToUserUnits(points[0].y, shift.y));
            XlWriteOperator(pdevobj, xlop::SetCursor);
            ++points;
            --count;
        }
        const bool beziers = (batch.flags & PD_BEZIERS) != 0;
        if (beziers && count % 3 != 0) {
            return false;
        }
        if (!WriteRun(pdevobj, points, count, beziers, shift)) {
            return false;
        }
        drew = drew || count > 0;
        if ((batch.flags & PD_ENDSUBPATH) != 0 && (batch.flags & PD_CLOSEFIGURE) != 0) {
            XlWriteOperator(pdevobj, xlop::CloseSubPath);
        }
    }
    if (drewAnything != nullptr) {
        *drewAnything = drew;
    }
    return true;
}

bool XlWriteClip(PDEVOBJ pdevobj, CLIPOBJ* clip)
{
    if (pdevobj == nullptr || pdevobj->pdevOEM == nullptr || clip == nullptr) {
        return false;
    }
    switch (clip->iDComplexity) {
    case DC_RECT:
        XlWriteOperator(pdevobj, xlop::NewPath);
        XlWriteBoundingBox(pdevobj, SaturateRectToSInt16(clip->rclBounds));
        XlWriteOperator(pdevobj, xlop::RectanglePath);
        break;
    case DC_COMPLEX: {
        PATHOBJ* path = CLIPOBJ_ppoGetPath(clip);
        if (path == nullptr) {
            return false;
        }
        const bool written = XlWritePath(pdevobj, path, nullptr);
        // The engine made the path for us, written or not.
        EngDeletePath(path);
        if (!written) {
            return false;
        }
        break;
    }
    default:
        return false;
    }
    XlWriteAttrUByte(pdevobj, xlattr::ClipRegion, xlenum::ClipInterior);
    XlWriteOperator(pdevobj, xlop::SetClipReplace);
    return true;
}
