/*
 * Builds clip objects in three shapes and, on request, turns a clip's rectangles into a path. Each
 * GdiClip registers the address of its embedded CLIPOBJ when constructed and removes it when
 * destroyed, which lets CLIPOBJ_ppoGetPath find the owner from the bare pointer.
 */
#include <algorithm>
#include <atomic>

#include "object_registry.h"
#include "paths.h"

namespace standin {

namespace {
gdi::ObjectRegistry<CLIPOBJ, GdiClip>& Clips()
{
    static gdi::ObjectRegistry<CLIPOBJ, GdiClip> registry;
    return registry;
}

ULONG NextClipUniq()
{
    static std::atomic<ULONG> next{1};
    // The atomic increment gives two threads different numbers, starting at 1 and repeating only
    // after the counter wraps.
    return next++;
}
}  // namespace

GdiClip::GdiClip()
{
    object_.iUniq = NextClipUniq();
    Clips().Add(&object_, this);
}

GdiClip::~GdiClip() { Clips().Remove(&object_); }

// Leaves `rects_` unfilled and sets only the bounds; CLIPOBJ_ppoGetPath returns null for this
// shape.
std::unique_ptr<GdiClip> GdiClip::Trivial(const RECTL& bounds)
{
    std::unique_ptr<GdiClip> clip(new GdiClip());
    clip->object_.rclBounds = bounds;
    clip->object_.iDComplexity = DC_TRIVIAL;
    clip->object_.iFComplexity = FC_RECT;
    clip->object_.iMode = TC_RECTANGLES;
    return clip;
}

std::unique_ptr<GdiClip> GdiClip::Rect(const RECTL& rect)
{
    std::unique_ptr<GdiClip> clip(new GdiClip());
    clip->rects_ = {rect};
    clip->object_.rclBounds = rect;
    clip->object_.iDComplexity = DC_RECT;
    clip->object_.iFComplexity = FC_RECT;
    clip->object_.iMode = TC_RECTANGLES;
    return clip;
}

std::unique_ptr<GdiClip> GdiClip::Region(std::vector<RECTL> rects)
{
    std::unique_ptr<GdiClip> clip(new GdiClip());
    RECTL bounds{0, 0, 0, 0};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const RECTL& r = rects[i];
        // The first rectangle seeds the bounds; merging it with the zero rectangle would stretch
        // {10, 10, 20, 20} to start at 0, 0. An empty list keeps the zero bounds.
        if (i == 0) {
            bounds = r;
        } else {
            bounds.left = std::min(bounds.left, r.left);
            bounds.top = std::min(bounds.top, r.top);
            bounds.right = std::max(bounds.right, r.right);
            bounds.bottom = std::max(bounds.bottom, r.bottom);
        }
    }
    clip->rects_ = std::move(rects);
    clip->object_.rclBounds = bounds;
    clip->object_.iDComplexity = DC_COMPLEX;
    // Counts `rects_` because `rects` has been moved from: four rectangles give FC_RECT4, five
    // give FC_COMPLEX.
    clip->object_.iFComplexity = clip->rects_.size() <= 4 ? FC_RECT4 : FC_COMPLEX;
    clip->object_.iMode = TC_RECTANGLES;
    return clip;
}

}  // namespace standin

extern "C" PLATFORM_API PATHOBJ* CLIPOBJ_ppoGetPath(CLIPOBJ* pco)
{
    const standin::GdiClip* clip = standin::Clips().Find(pco);
    // `pco` is dereferenced only once the registry has found it, so null is returned for an
    // unregistered pointer without reading through it.
    if (clip == nullptr || pco->iDComplexity == DC_TRIVIAL) {
        return nullptr;
    }
    auto path = std::make_unique<standin::GdiPath>();
    for (const RECTL& rect : clip->rects()) {
        path->AddRectangle(rect);
    }
    // Taken before the move, since `path` gives up the object in the next call; the pointer is
    // returned only if the adoption succeeds.
    PATHOBJ* object = path->get();
    if (!standin::gdi::AdoptEnginePath(std::move(path))) {
        return nullptr;
    }
    return object;
}
