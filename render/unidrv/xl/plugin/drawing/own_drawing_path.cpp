/*
 * Translates engine paths and clip regions into PCL XL path operators in the page buffer.
 * XlWritePath opens a new path and walks the engine's path with callbacks for figure starts, point
 * runs and figure ends, and WriteRun packs the points. XlWriteClip builds a rectangle or reuses
 * XlWritePath, then turns the current path into the clip. XlWriteCallClip resets the clip to the
 * page before applying the one of the call.
 */
#include "plugin/drawing/own_drawing_path.h"

#include <algorithm>

#include "plugin/stream/pclxl_buffer_writers.h"
#include "plugin/stream/pclxl_codes.h"
#include "plugin/stream/xl_output_buffer.h"
#include "plugin/stream/xl_path_elements.h"
#include "plugin/device/xl_pdev.h"
#include "plugin/stream/xl_user_units.h"

namespace {

// Two sint16 coordinates, x before y, each with its low byte first.
constexpr std::size_t kBytesPerPoint = 4;

// NumberOfPoints, PointType, the operator and the data length before the points.
constexpr std::size_t kRunHeaderBytes = 5 + 4 + 1 + 5;

// A point dropped from announced data would shift every later element of the page, so room for
// the whole run is made first; false when the buffer cannot hold it.
bool WriteRun(PDEVOBJ pdevobj, const POINTFIX* points, ULONG count, bool beziers, const POINTL& offset)
{
    while (count > 0) {
        // A long run is split into several elements, each going on from the last point of the one
        // before. A curve takes three points, so the cap has to be a multiple of 3 for a split to
        // fall between curves.
        const ULONG n = std::min(count, kXlMaxPointsPerElement);
        // For 100 points this asks for 15 + 400 = 415 bytes. Elements written by earlier rounds
        // stay in the buffer when a later one fails.
        if (!XlBufferReserve(*static_cast<XlPdev*>(pdevobj->pdevOEM), kRunHeaderBytes + kBytesPerPoint * n)) {
            return false;
        }
        XlWriteAttrUInt16(pdevobj, xlattr::NumberOfPoints, static_cast<WORD>(n));
        XlWriteAttrUByte(pdevobj, xlattr::PointType, xlenum::SInt16Points);
        XlWriteOperator(pdevobj, beziers ? xlop::BezierPath : xlop::LinePath);
        XlWriteDataLength(pdevobj, static_cast<DWORD>(kBytesPerPoint * n));
        for (ULONG i = 0; i < n; ++i) {
            // The cast keeps the bits of a negative coordinate: -2 becomes 0xFFFE and goes out as
            // FE FF.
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
    // Written before the walk, so even an empty or failed path replaces whatever path was current.
    XlWriteOperator(pdevobj, xlop::NewPath);
    const bool walked = XlForEachPathElement(
        path,
        [&](const POINTFIX& first) {
            XlWritePoint(pdevobj, FixToUserUnits(first.x, shift.x), FixToUserUnits(first.y, shift.y));
            XlWriteOperator(pdevobj, xlop::SetCursor);
        },
        [&](const POINTFIX* points, ULONG count, bool beziers) {
            if (!WriteRun(pdevobj, points, count, beziers, shift)) {
                return false;
            }
            // A run without points writes no element and does not count as drawing; a path of bare
            // figure starts therefore reports false.
            drew = drew || count > 0;
            return true;
        },
        [&] { XlWriteOperator(pdevobj, xlop::CloseSubPath); });
    if (!walked) {
        return false;
    }
    if (drewAnything != nullptr) {
        *drewAnything = drew;
    }
    return true;
}

void XlWriteCallClip(PDEVOBJ pdevobj, CLIPOBJ* clip)
{
    // Widens the clip first, so a call with no clip or a trivial one is bounded by the page and
    // not by the clip of an earlier drawing.
    XlWriteOperator(pdevobj, xlop::SetClipToPage);
    if (clip != nullptr) {
        XlWriteClip(pdevobj, clip);
    }
}

bool XlWriteClip(PDEVOBJ pdevobj, CLIPOBJ* clip)
{
    if (pdevobj == nullptr || pdevobj->pdevOEM == nullptr || clip == nullptr) {
        return false;
    }
    return XlWriteClipWith(
        clip,
        [&](const RECTL& bounds) {
            XlWriteOperator(pdevobj, xlop::NewPath);
            // The coordinates are limited to the sint16 range, because a clip rectangle may reach
            // further than the format can express.
            XlWriteBoundingBox(pdevobj, SaturateRectToSInt16(bounds));
            XlWriteOperator(pdevobj, xlop::RectanglePath);
        },
        [&](PATHOBJ* path) { return XlWritePath(pdevobj, path, nullptr); },
        [&] {
            // The callbacks above just build the path; this step makes its inside the clip,
            // replacing the former one instead of intersecting with it.
            XlWriteAttrUByte(pdevobj, xlattr::ClipRegion, xlenum::ClipInterior);
            XlWriteOperator(pdevobj, xlop::SetClipReplace);
        });
}
