/*
 * Stores paths as figures made of line and Bézier runs and hands them out in batches as PATHDATA.
 * Each GdiPath registers its PATHOBJ, so the exported functions can get from that pointer back to
 * the path. Drawing calls append to the last figure, while enumeration keeps a cursor of figure,
 * run and point that EnumStart rewinds. Paths adopted for the engine are owned by a map behind its
 * own mutex until DeleteEnginePath removes them.
 */
#include "paths.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace standin {

namespace gdi {

ObjectRegistry<PATHOBJ, GdiPath>& Paths()
{
    static ObjectRegistry<PATHOBJ, GdiPath> registry;
    return registry;
}

namespace {
std::mutex& EnginePathsMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::map<const PATHOBJ*, std::unique_ptr<GdiPath>>& EnginePaths()
{
    static std::map<const PATHOBJ*, std::unique_ptr<GdiPath>> paths;
    return paths;
}
}  // namespace

bool AdoptEnginePath(std::unique_ptr<GdiPath> path)
{
    std::lock_guard<std::mutex> lock(EnginePathsMutex());
    // Read before the move, since path is empty afterwards.
    const PATHOBJ* key = path->get();
    return EnginePaths().emplace(key, std::move(path)).second;
}

bool DeleteEnginePath(PATHOBJ* path)
{
    // Declared outside the locked block, so that the path's destructor, which takes the registry's
    // locks, runs after this mutex is released.
    std::unique_ptr<GdiPath> doomed;
    {
        std::lock_guard<std::mutex> lock(EnginePathsMutex());
        const auto found = EnginePaths().find(path);
        if (found == EnginePaths().end()) {
            return false;
        }
        doomed = std::move(found->second);
        EnginePaths().erase(found);
    }
    return true;
}

}  // namespace gdi

GdiPath::GdiPath() { gdi::Paths().Add(&object_, this); }

GdiPath::~GdiPath() { gdi::Paths().Remove(&object_); }

void GdiPath::MoveTo(POINTFIX point)
{
    figures_.push_back(Figure{point, {}, false});
}

void GdiPath::AddPoints(bool beziers, std::initializer_list<POINTFIX> points)
{
    if (figures_.empty() || figures_.back().closed) {
        // Drawing on after a closed figure (or without a start) starts a new figure where the pen is.
        const POINTFIX pen = figures_.empty() ? POINTFIX{0, 0} : figures_.back().start;
        MoveTo(pen);
    }
    Figure& figure = figures_.back();
    // Neighbouring segments of one kind share a run, so line, line, curve makes two runs. Enum
    // relies on this, since a batch has one PD_BEZIERS flag for all its segments.
    if (figure.runs.empty() || figure.runs.back().beziers != beziers) {
        figure.runs.push_back(Run{beziers, {}});
    }
    figure.runs.back().points.insert(figure.runs.back().points.end(), points);
    // Counts segments, not points; a rectangle adds 3, as its closing side is only implied by the
    // closed flag.
    object_.cCurves += 1;
    if (beziers) {
        object_.fl |= PO_BEZIERS;
    }
}

void GdiPath::LineTo(POINTFIX point) { AddPoints(false, {point}); }

void GdiPath::BezierTo(POINTFIX control1, POINTFIX control2, POINTFIX end)
{
    AddPoints(true, {control1, control2, end});
}

void GdiPath::CloseFigure()
{
    if (!figures_.empty()) {
        figures_.back().closed = true;
    }
}

void GdiPath::AddRectangle(const RECTL& rect)
{
    MoveTo(FixPoint(rect.left, rect.top));
    LineTo(FixPoint(rect.right, rect.top));
    LineTo(FixPoint(rect.right, rect.bottom));
    LineTo(FixPoint(rect.left, rect.bottom));
    CloseFigure();
}

void GdiPath::EnumStart()
{
    figure_ = 0;
    run_ = 0;
    point_ = 0;
}

// Returns TRUE while more is left, so the last batch arrives together with FALSE and must still be
// used. The points live in batch_ and are valid until the next call.
BOOL GdiPath::Enum(PATHDATA* data)
{
    batch_.clear();
    data->flags = 0;
    data->count = 0;
    data->pptfx = nullptr;
    if (figure_ >= figures_.size()) {
        return FALSE;
    }
    const Figure& figure = figures_[figure_];
    const bool starting = run_ == 0 && point_ == 0;
    if (starting) {
        data->flags |= PD_BEGINSUBPATH | PD_RESETSTYLE;
        batch_.push_back(figure.start);
    }
    if (run_ < figure.runs.size()) {
        const Run& run = figure.runs[run_];
        std::size_t room = run.points.size() - point_;
        if (batchLimit_ != 0) {
            // The start point already takes a place. With a limit of 8, 7 are left, cut to 6 for
            // two whole curves; the lower bounds of 3 and 1 keep the enumeration moving under a
            // tiny limit, even if the batch then exceeds it.
            std::size_t limit = batchLimit_ > batch_.size() ? batchLimit_ - batch_.size() : 0;
            if (run.beziers) {
                limit = std::max<std::size_t>(limit - limit % 3, 3);
            } else {
                limit = std::max<std::size_t>(limit, 1);
            }
            room = std::min(room, limit);
        }
        if (run.beziers) {
            data->flags |= PD_BEZIERS;
        }
        batch_.insert(batch_.end(), run.points.begin() + static_cast<std::ptrdiff_t>(point_),
                      run.points.begin() + static_cast<std::ptrdiff_t>(point_ + room));
        point_ += room;
        if (point_ >= run.points.size()) {
            ++run_;
            point_ = 0;
        }
    }
    if (run_ >= figure.runs.size()) {
        data->flags |= PD_ENDSUBPATH;
        if (figure.closed) {
            data->flags |= PD_CLOSEFIGURE;
        }
        ++figure_;
        run_ = 0;
        point_ = 0;
    }
    data->count = static_cast<ULONG>(batch_.size());
    data->pptfx = batch_.empty() ? nullptr : batch_.data();
    return figure_ < figures_.size() ? TRUE : FALSE;
}

}  // namespace standin

extern "C" PLATFORM_API void PATHOBJ_vEnumStart(PATHOBJ* ppo)
{
    if (standin::GdiPath* path = standin::gdi::Paths().Find(ppo)) {
        path->EnumStart();
    }
}

extern "C" PLATFORM_API BOOL PATHOBJ_bEnum(PATHOBJ* ppo, PATHDATA* ppd)
{
    if (ppd == nullptr) {
        return FALSE;
    }
    if (standin::GdiPath* path = standin::gdi::Paths().Find(ppo)) {
        return path->Enum(ppd);
    }
    *ppd = PATHDATA{0, 0, nullptr};
    return FALSE;
}

// A pointer that was not adopted is ignored.
extern "C" PLATFORM_API void EngDeletePath(PATHOBJ* ppo) { standin::gdi::DeleteEnginePath(ppo); }
