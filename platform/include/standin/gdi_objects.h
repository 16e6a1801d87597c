// The stand-in engine's objects, for the host and the tests: surfaces, brushes, paths, clip
// regions and transforms, each owning the engine object that it hands to a driver (get()). The
// engine services (BRUSHOBJ_ulGetBrushColor, PATHOBJ_bEnum, CLIPOBJ_ppoGetPath, XFORMOBJ_iGetXform)
// answer for the objects made here while they live; objects made any other way are unknown to them.
// Objects stay at one address for their whole life: they can be neither copied nor moved.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "win/gdi_engine.h"

namespace standin {

// 28.4 fixed point from device units.
constexpr FIX ToFix(LONG units) { return units * 16; }
constexpr POINTFIX FixPoint(LONG x, LONG y) { return POINTFIX{ToFix(x), ToFix(y)}; }

class PLATFORM_API GdiSurface {
public:
    // A zero-filled bitmap; rows are padded to 4 bytes. Formats: BMF_1BPP to BMF_32BPP. Top-down
    // bitmaps have a positive lDelta and BMF_TOPDOWN; userMemory sets BMF_USERMEM.
    static std::unique_ptr<GdiSurface> Bitmap(LONG width, LONG height, ULONG format, bool topDown = true,
                                              bool userMemory = false);
    // A JPEG source: pvBits and cjBits hold the file's bytes, sizlBitmap the size that its frame
    // header gives ({0, 0} when it has none).
    static std::unique_ptr<GdiSurface> Jpeg(std::vector<BYTE> bytes);
    // The device's surface; dhpdev is the driver's device.
    static std::unique_ptr<GdiSurface> Device(void* dhpdev, SIZEL size);

    GdiSurface(const GdiSurface&) = delete;
    GdiSurface& operator=(const GdiSurface&) = delete;
    ~GdiSurface();

    SURFOBJ* get() { return &object_; }
    // Scan line y (0 the top one) of a bitmap; null outside it.
    BYTE* Row(LONG y);

private:
    GdiSurface();
    SURFOBJ object_{};
    std::vector<BYTE> bits_;
};

class PLATFORM_API GdiBrush {
public:
    // rgb: red in the low byte. A solid brush has that as its device colour (iSolidColor); a
    // pattern brush has iSolidColor 0xFFFFFFFF and the colour only through BRUSHOBJ_ulGetBrushColor.
    explicit GdiBrush(ULONG rgb, bool solid = true);
    GdiBrush(const GdiBrush&) = delete;
    GdiBrush& operator=(const GdiBrush&) = delete;
    ~GdiBrush();

    BRUSHOBJ* get() { return &object_; }
    // The engine's side: the colour BRUSHOBJ_ulGetBrushColor answers.
    ULONG Color() const;

private:
    BRUSHOBJ object_{};
    ULONG rgb_;
};

class PLATFORM_API GdiPath {
public:
    GdiPath();
    GdiPath(const GdiPath&) = delete;
    GdiPath& operator=(const GdiPath&) = delete;
    ~GdiPath();

    // Figures: MoveTo starts one (a figure left open is ended by the next MoveTo or the end of the
    // path); LineTo and BezierTo add to the current figure; CloseFigure closes it.
    void MoveTo(POINTFIX point);
    void LineTo(POINTFIX point);
    void BezierTo(POINTFIX control1, POINTFIX control2, POINTFIX end);
    void CloseFigure();
    // A closed figure along the rectangle's edges, device units.
    void AddRectangle(const RECTL& rect);
    // At most this many points per batch (0: every run of lines or curves in one batch). Curves
    // are never split: a limit below 4 still gives whole curves.
    void SetBatchLimit(ULONG points) { batchLimit_ = points; }

    PATHOBJ* get() { return &object_; }
    std::size_t FigureCount() const { return figures_.size(); }

    // The engine's side of PATHOBJ_vEnumStart and PATHOBJ_bEnum.
    void EnumStart();
    BOOL Enum(PATHDATA* data);

private:
    struct Run {
        bool beziers = false;
        std::vector<POINTFIX> points;
    };
    struct Figure {
        POINTFIX start{};
        std::vector<Run> runs;
        bool closed = false;
    };
    void AddPoints(bool beziers, std::initializer_list<POINTFIX> points);

    PATHOBJ object_{};
    std::vector<Figure> figures_;
    ULONG batchLimit_ = 0;
    // Enumeration: figure, run, next point of the run; the batch handed out.
    std::size_t figure_ = 0;
    std::size_t run_ = 0;
    std::size_t point_ = 0;
    std::vector<POINTFIX> batch_;
};

class PLATFORM_API GdiClip {
public:
    // Nothing clipped; rclBounds is the given area.
    static std::unique_ptr<GdiClip> Trivial(const RECTL& bounds);
    // Clipped to one rectangle (DC_RECT).
    static std::unique_ptr<GdiClip> Rect(const RECTL& rect);
    // Clipped to the union of several rectangles (DC_COMPLEX, FC_COMPLEX).
    static std::unique_ptr<GdiClip> Region(std::vector<RECTL> rects);

    GdiClip(const GdiClip&) = delete;
    GdiClip& operator=(const GdiClip&) = delete;
    ~GdiClip();

    CLIPOBJ* get() { return &object_; }
    const std::vector<RECTL>& rects() const { return rects_; }

private:
    GdiClip();
    CLIPOBJ object_{};
    std::vector<RECTL> rects_;
};

class PLATFORM_API GdiXform {
public:
    explicit GdiXform(const XFORML& matrix);
    GdiXform(const GdiXform&) = delete;
    GdiXform& operator=(const GdiXform&) = delete;
    ~GdiXform();

    static constexpr XFORML Identity() { return XFORML{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}; }
    // A uniform scale, then a turn by `degrees` counter-clockwise as seen on the page.
    static XFORML ScaleRotate(double scale, double degrees);

    XFORMOBJ* get() { return &object_; }
    const XFORML& matrix() const { return matrix_; }
    // GX_IDENTITY, GX_OFFSET, GX_SCALE or GX_GENERAL.
    ULONG Complexity() const;

private:
    XFORMOBJ object_{};
    XFORML matrix_;
};

}  // namespace standin
