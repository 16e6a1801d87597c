/*
 * Writes an engine clip to the spool stream as a PCL XL path and makes it the current clip.
 * XlSpoolClip chooses by the clip's complexity: a rectangle becomes a single box item, a complex
 * region is enumerated batch by batch in XlSpoolClipPath, with SpoolRun sending the points.
 * Elements go out as they are met, so a path that fails midway has already put its beginning in
 * the stream.
 */
#include "plugin/xl_spool_clip.h"

#include <algorithm>

#include "plugin/pclxl_codes.h"
#include "plugin/pclxl_spool_writers.h"
#include "plugin/xl_spool_bytes.h"

namespace {

constexpr DWORD kBytesPerPoint = 4;

// NumberOfPoints is a uint16, so a longer run of points goes out as several path elements, each
// continuing from the last point of the one before. A multiple of 3, so that no curve is split.
constexpr ULONG kMaxPointsPerElement = 0xFFFF;
static_assert(kMaxPointsPerElement % 3 == 0);

// 28.4 fixed point to whole device units (rounded down), cut to 16 bits.
SHORT DeviceUnits(FIX value) { return static_cast<SHORT>(value >> 4); }

// Sends nothing for a count of 0, so a batch holding only a start point adds no empty path
// element.
void SpoolRun(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const POINTFIX* points, ULONG count, bool beziers)
{
    while (count > 0) {
        // With 65538 curve points the first element takes 65535 and the second the last 3, which
        // is one whole curve.
        const ULONG n = std::min(count, kMaxPointsPerElement);
        XlSpoolAttrUInt16(pdevobj, adapter, xlattr::NumberOfPoints, static_cast<WORD>(n));
        XlSpoolAttrUByte(pdevobj, adapter, xlattr::PointType, xlenum::SInt16Points);
        XlSpoolOperator(pdevobj, adapter, beziers ? xlop::BezierPath : xlop::LinePath);
        // Must match the bytes sent by the loop below, 4 for each point, since the data follows
        // its announced length directly.
        XlSpoolDataLength(pdevobj, adapter, kBytesPerPoint * n);
        for (ULONG i = 0; i < n; ++i) {
            const auto x = static_cast<WORD>(DeviceUnits(points[i].x));
            const auto y = static_cast<WORD>(DeviceUnits(points[i].y));
            const BYTE bytes[kBytesPerPoint] = {LOBYTE(x), HIBYTE(x), LOBYTE(y), HIBYTE(y)};
            XlSpoolBytes(pdevobj, adapter, bytes, kBytesPerPoint);
        }
        points += n;
        count -= n;
    }
}

// BoundingBox as one sint16 box item, each edge cut to 16 bits.
void SpoolRectanglePath(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const RECTL& rect)
{
    const LONG edges[] = {rect.left, rect.top, rect.right, rect.bottom};
    // Holds the box tag, eight edge bytes in the order left, top, right, bottom, and the two
    // attribute bytes.
    BYTE item[11];
    std::size_t at = 0;
    item[at++] = xltag::SInt16Box;
    for (LONG edge : edges) {
        const auto low = static_cast<WORD>(static_cast<DWORD>(edge) & 0xFFFFu);
        item[at++] = LOBYTE(low);
        item[at++] = HIBYTE(low);
    }
    item[at++] = xltag::Attribute;
    item[at++] = xlattr::BoundingBox;
    XlSpoolOperator(pdevobj, adapter, xlop::NewPath);
    XlSpoolBytes(pdevobj, adapter, item, sizeof item);
    XlSpoolOperator(pdevobj, adapter, xlop::RectanglePath);
}

}  // namespace

bool XlSpoolClipPath(PDEVOBJ pdevobj, PATHOBJ* path)
{
    if (path == nullptr) {
        return false;
    }
    DriverHelperAdapter* adapter = SpoolAdapterOf(pdevobj);
    XlSpoolOperator(pdevobj, adapter, xlop::NewPath);
    PATHOBJ_vEnumStart(path);
    BOOL more = TRUE;
    while (more) {
        // Zeroed for each round, so a batch the engine does not fill counts as no points and no
        // flags.
        PATHDATA batch{};
        // The engine answers FALSE together with the last batch, so that batch must still be
        // handled before the loop ends.
        more = PATHOBJ_bEnum(path, &batch);
        const POINTFIX* points = batch.pptfx;
        ULONG count = points != nullptr ? batch.count : 0;
        // The start point is taken off before the curve check: a Bezier batch of 7 points gives
        // one SetCursor and 6 points, two curves.
        if ((batch.flags & PD_BEGINSUBPATH) != 0 && count > 0) {
            XlSpoolAttrSInt16Xy(pdevobj, adapter, xlattr::Point, DeviceUnits(points[0].x), DeviceUnits(points[0].y));
            XlSpoolOperator(pdevobj, adapter, xlop::SetCursor);
            ++points;
            --count;
        }
        const bool beziers = (batch.flags & PD_BEZIERS) != 0;
        if (beziers && count % 3 != 0) {
            return false;
        }
        SpoolRun(pdevobj, adapter, points, count, beziers);
        // A figure may span several batches, so it is closed only by the batch that also ends the
        // subpath.
        if ((batch.flags & PD_ENDSUBPATH) != 0 && (batch.flags & PD_CLOSEFIGURE) != 0) {
            XlSpoolOperator(pdevobj, adapter, xlop::CloseSubPath);
        }
    }
    return true;
}

bool XlSpoolClip(PDEVOBJ pdevobj, CLIPOBJ* clip)
{
    if (clip == nullptr) {
        return false;
    }
    DriverHelperAdapter* adapter = SpoolAdapterOf(pdevobj);
    switch (clip->iDComplexity) {
    case DC_RECT:
        SpoolRectanglePath(pdevobj, adapter, clip->rclBounds);
        break;
    case DC_COMPLEX: {
        PATHOBJ* path = CLIPOBJ_ppoGetPath(clip);
        if (path == nullptr) {
            return false;
        }
        const bool written = XlSpoolClipPath(pdevobj, path);
        // The engine made the path for us, written or not.
        EngDeletePath(path);
        // Leaving here skips SetClipReplace, so a partly written path does not become the clip.
        if (!written) {
            return false;
        }
        break;
    }
    default:
        return false;
    }
    // Reached only once a whole path is out, as SetClipReplace takes the current path for the
    // clip.
    XlSpoolAttrUByte(pdevobj, adapter, xlattr::ClipRegion, xlenum::ClipInterior);
    XlSpoolOperator(pdevobj, adapter, xlop::SetClipReplace);
    return true;
}
