// Paths and clips as PCL XL path elements, for the writers of the page buffer and of the spool
// stream alike: what each writer supplies is how an element goes out.
#pragma once

#include "win/gdi_clip.h"
#include "win/gdi_engine.h"
#include "win/gdi_path.h"

// NumberOfPoints is a uint16, so a longer run of points goes out as several path elements, each
// going on from the last point of the one before. A multiple of 3, so that no curve is split.
inline constexpr ULONG kXlMaxPointsPerElement = 0xFFFF;
static_assert(kXlMaxPointsPerElement % 3 == 0);

// The batches of a path: each subpath's first point goes to moveTo(const POINTFIX&), the points
// after it to run(const POINTFIX* points, ULONG count, bool beziers) -> bool, and a closed figure
// ends with close(). False when a run of curves is not in threes or a run fails.
template <typename MoveTo, typename Run, typename Close>
bool XlForEachPathElement(PATHOBJ* path, MoveTo&& moveTo, Run&& run, Close&& close)
{
    PATHOBJ_vEnumStart(path);
    BOOL more = TRUE;
    while (more) {
        PATHDATA batch{};
        more = PATHOBJ_bEnum(path, &batch);
        const POINTFIX* points = batch.pptfx;
        ULONG count = points != nullptr ? batch.count : 0;
        if ((batch.flags & PD_BEGINSUBPATH) != 0 && count > 0) {
            moveTo(points[0]);
            ++points;
            --count;
        }
        const bool beziers = (batch.flags & PD_BEZIERS) != 0;
        if (beziers && count % 3 != 0) {
            return false;
        }
        if (!run(points, count, beziers)) {
            return false;
        }
        if ((batch.flags & PD_ENDSUBPATH) != 0 && (batch.flags & PD_CLOSEFIGURE) != 0) {
            close();
        }
    }
    return true;
}

// A clip region: DC_RECT through rectangle(const RECTL& bounds), DC_COMPLEX through
// path(PATHOBJ*) -> bool with the engine's path, then replace(), which makes the path the clip.
// False for other kinds of clip, or when the engine gives no path or the path fails.
template <typename Rectangle, typename Path, typename Replace>
bool XlWriteClipWith(CLIPOBJ* clip, Rectangle&& rectangle, Path&& path, Replace&& replace)
{
    switch (clip->iDComplexity) {
    case DC_RECT:
        rectangle(clip->rclBounds);
        break;
    case DC_COMPLEX: {
        PATHOBJ* clipPath = CLIPOBJ_ppoGetPath(clip);
        if (clipPath == nullptr) {
            return false;
        }
        const bool written = path(clipPath);
        // The engine made the path for us, written or not.
        EngDeletePath(clipPath);
        if (!written) {
            return false;
        }
        break;
    }
    default:
        return false;
    }
    replace();
    return true;
}
