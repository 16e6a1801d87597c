/*
 * Turns an engine clip into PCL XL path elements on the spool stream. XlSpoolClip picks the
 * rectangle or the path route through XlWriteClipWith; the path route runs XlSpoolClipPath, whose
 * callbacks feed each batch of points to SpoolRun. Both routes begin with NewPath, so the closing
 * SetClipReplace acts on this clip's path alone.
 */
#include "plugin/stream/xl_spool_clip.h"

#include <algorithm>

#include "plugin/stream/pclxl_codes.h"
#include "plugin/stream/pclxl_spool_writers.h"
#include "plugin/stream/xl_path_elements.h"
#include "plugin/stream/xl_spool_bytes.h"

namespace {

// Two sint16 coordinates of two bytes each.
constexpr DWORD kBytesPerPoint = 4;

// 28.4 fixed point to whole device units (rounded down), cut to 16 bits.
SHORT DeviceUnits(FIX value) { return static_cast<SHORT>(value >> 4); }

void SpoolRun(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const POINTFIX* points, ULONG count, bool beziers)
{
    while (count > 0) {
        // A run of 70000 points goes out as elements of 65535 and 4465 points.
        const ULONG n = std::min(count, kXlMaxPointsPerElement);
        XlSpoolAttrUInt16(pdevobj, adapter, xlattr::NumberOfPoints, static_cast<WORD>(n));
        XlSpoolAttrUByte(pdevobj, adapter, xlattr::PointType, xlenum::SInt16Points);
        XlSpoolOperator(pdevobj, adapter, beziers ? xlop::BezierPath : xlop::LinePath);
        // The length is announced before the data, so it must equal what the loop below writes: 3
        // points give 12 bytes.
        XlSpoolDataLength(pdevobj, adapter, kBytesPerPoint * n);
        for (ULONG i = 0; i < n; ++i) {
            // Low byte first: x = 24 (1.5 units) becomes 1 and goes out as 01 00, while x = -8
            // (-0.5) rounds down to -1 and goes out as FF FF.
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
    // One tag byte, four edges of two bytes, then the attribute tag and its id: 1 + 8 + 2 = 11.
    BYTE item[11];
    std::size_t at = 0;
    item[at++] = xltag::SInt16Box;
    for (LONG edge : edges) {
        // Keeps the low 16 bits of the two's complement value: -1 gives 0xFFFF, and 70000 gives
        // 4464.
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
    return XlForEachPathElement(
        path,
        [&](const POINTFIX& first) {
            XlSpoolAttrSInt16Xy(pdevobj, adapter, xlattr::Point, DeviceUnits(first.x), DeviceUnits(first.y));
            XlSpoolOperator(pdevobj, adapter, xlop::SetCursor);
        },
        [&](const POINTFIX* points, ULONG count, bool beziers) {
            SpoolRun(pdevobj, adapter, points, count, beziers);
            return true;
        },
        [&] { XlSpoolOperator(pdevobj, adapter, xlop::CloseSubPath); });
}

bool XlSpoolClip(PDEVOBJ pdevobj, CLIPOBJ* clip)
{
    if (clip == nullptr) {
        return false;
    }
    DriverHelperAdapter* adapter = SpoolAdapterOf(pdevobj);
    return XlWriteClipWith(
        clip, [&](const RECTL& bounds) { SpoolRectanglePath(pdevobj, adapter, bounds); },
        [&](PATHOBJ* path) { return XlSpoolClipPath(pdevobj, path); },
        [&] {
            XlSpoolAttrUByte(pdevobj, adapter, xlattr::ClipRegion, xlenum::ClipInterior);
            XlSpoolOperator(pdevobj, adapter, xlop::SetClipReplace);
        });
}
