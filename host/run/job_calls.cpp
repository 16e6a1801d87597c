/*
 * Dispatches a described call by its kind to a helper that builds the GDI objects the DDI function
 * expects, calls it through the dispatch table and turns a FALSE answer into an error naming the
 * call's place. Those objects are locals, so they live only until the DDI function returns;
 * realised fonts are the exception and stay in the context's cache. Escapes and JPEG images also
 * leave data in the answer, which the job runner reads afterwards to explain what became of the
 * call.
 */
#include "run/job_calls.h"

#include <memory>
#include <vector>

#include "descriptions/input_file.h"
#include "run/sample_images.h"
#include "standin/files.h"
#include "standin/gdi_fonts.h"
#include "standin/gdi_objects.h"

namespace host {

namespace {

constexpr MIX kCopyPen = 0x0D0D;  // R2_COPYPEN on both layers
// The stretch mode for both stretching functions, equal to GDI's HALFTONE.
constexpr ULONG kHalftone = 4;
// A ROP4 holds two ROP3 codes, one per byte: 0xCC (SRCCOPY) in both copies the source whatever a
// mask would select.
constexpr ULONG kSourceCopy = 0xCCCC;

// Writes `error` only on failure, so an earlier text survives a successful call. A BOOL counts as
// success when it is anything but zero.
bool Result(BOOL ok, const DrawCall& call, const char* function, std::string& error)
{
    if (!ok) {
        error = call.where + ": " + function + " failed";
    }
    return ok != FALSE;
}

bool Escape(const CallContext& c, const DrawCall& call, CallAnswer& answer)
{
    // A copy, since the description is const and the escape gets a writable pointer. An empty
    // buffer goes in as null with size 0.
    std::vector<BYTE> input = call.escapeInput;
    // Starts zeroed, so bytes that the escape does not write stay 0; the job runner counts such
    // trailing zeros as unused room.
    std::vector<BYTE> output(call.escapeOutputSize);
    answer.escapeResult =
        c.ddi.escape(c.surface, call.escapeCode, static_cast<ULONG>(input.size()), input.empty() ? nullptr : input.data(),
                     static_cast<ULONG>(output.size()), output.empty() ? nullptr : output.data());
    answer.escapeOutput = std::move(output);
    // An escape's answer is the caller's to judge; 0 (not supported) is not a failure of the job.
    return true;
}

// Needs at least one point, as the first is where the figure starts. Three points give one move
// and two lines, and `closed` adds the third side back to the start.
std::unique_ptr<standin::GdiPath> MakePath(const DrawCall& call)
{
    auto path = std::make_unique<standin::GdiPath>();
    path->MoveTo(standin::FixPoint(call.points[0].x, call.points[0].y));
    for (std::size_t i = 1; i < call.points.size(); ++i) {
        path->LineTo(standin::FixPoint(call.points[i].x, call.points[i].y));
    }
    if (call.closed) {
        path->CloseFigure();
    }
    return path;
}

bool Path(const CallContext& c, const DrawCall& call, std::string& error)
{
    auto path = MakePath(call);
    auto clip = standin::GdiClip::Trivial(c.page);
    standin::GdiBrush brush(call.color);
    POINTL origin{0, 0};
    if (call.kind == CallKind::FillPath) {
        return Result(c.ddi.fillPath(c.surface, path->get(), clip->get(), brush.get(), &origin, kCopyPen,
                                     call.winding ? FP_WINDINGMODE : FP_ALTERNATEMODE),
                      call, "DrvFillPath", error);
    }
    // Zeroed first, which leaves the style array null: the line is solid.
    LINEATTRS line{};
    line.fl = call.geometric ? LA_GEOMETRIC : 0;
    line.iJoin = JOIN_ROUND;
    line.iEndCap = ENDCAP_ROUND;
    // The width is a union that the driver reads according to LA_GEOMETRIC: a float for a
    // geometric line, an integer for a cosmetic one. Filling the wrong member would make it read
    // the other type's bits as the width.
    if (call.geometric) {
        line.elWidth.e = static_cast<FLOATL>(call.lineWidth);
    } else {
        line.elWidth.l = static_cast<LONG>(call.lineWidth);
    }
    standin::GdiXform xform(standin::GdiXform::Identity());
    return Result(c.ddi.strokePath(c.surface, path->get(), clip->get(), xform.get(), brush.get(), &origin, &line,
                                   kCopyPen),
                  call, "DrvStrokePath", error);
}

bool Rectangle(const CallContext& c, const DrawCall& call, std::string& error)
{
    auto clip = standin::GdiClip::Trivial(c.page);
    standin::GdiBrush brush(call.color);
    RECTL rect = call.rect;
    POINTL origin{0, 0};
    // There is no source surface or mask, so the result comes from the brush, the destination and
    // the job's own ROP4.
    return Result(c.ddi.bitBlt(c.surface, nullptr, nullptr, clip->get(), nullptr, &rect, nullptr, nullptr,
                               brush.get(), &origin, call.rop4),
                  call, "DrvBitBlt", error);
}

bool Text(const CallContext& c, const DrawCall& call, std::string& error)
{
    standin::GdiFontRequest request;
    request.file = call.fontFile;
    request.emHeight = call.fontSize;
    request.angle = call.angle;
    request.simulations = (call.bold ? FO_SIM_BOLD : 0) | (call.italic ? FO_SIM_ITALIC : 0);
    request.resolution = c.resolution;
    std::string why;
    // The cache owns the font, so it is not freed here, and later calls of the job can share the
    // realisation.
    standin::GdiFont* font = c.fonts.Realize(request, why);
    if (font == nullptr) {
        error = call.where + ": " + why;
        return false;
    }
    standin::GdiString text(*font, call.text, call.origin);
    auto clip = standin::GdiClip::Trivial(c.page);
    standin::GdiBrush fore(call.color);
    // White, handed over for the background, though the null opaque rectangle below leaves no area
    // for it to fill.
    standin::GdiBrush opaque(0x00FFFFFF);
    POINTL origin{0, 0};
    return Result(c.ddi.textOut(c.surface, text.get(), font->get(), clip->get(), nullptr, nullptr, fore.get(),
                                opaque.get(), &origin, kCopyPen),
                  call, "DrvTextOut", error);
}

// Returns the image as a source surface that the caller owns. A JPEG stays compressed, its bytes
// coming from the named file or, without one, from a generated gradient; a bitmap is always a
// generated gradient.
std::unique_ptr<standin::GdiSurface> ImageSource(const DrawCall& call, std::string& error, CallAnswer& answer)
{
    if (call.kind == CallKind::Jpeg) {
        std::vector<BYTE> bytes;
        if (!call.imageFile.empty()) {
            std::string why;
            if (!standin::ReadHostFile(call.imageFile, bytes, kJpegInput.bytes, why)) {
                error = call.where + ": cannot read JPEG file " + call.imageFile.string() + ": it " + why;
                return nullptr;
            }
            // A read that succeeds can still yield no bytes, so this is checked apart from a
            // failed read.
            if (bytes.empty()) {
                error = call.where + ": JPEG file " + call.imageFile.string() + " is empty";
                return nullptr;
            }
        } else {
            bytes = MakeGradientJpeg(call.imageWidth, call.imageHeight, call.gray);
            if (bytes.empty()) {
                error = call.where + ": the JPEG cannot be made";
                return nullptr;
            }
        }
        // Must come before the move, which gives the bytes away: the job runner asks the plug-in
        // about this copy, and gives no reason when it is empty.
        answer.jpeg = bytes;
        return standin::GdiSurface::Jpeg(std::move(bytes));
    }
    auto bitmap = standin::GdiSurface::Bitmap(call.imageWidth, call.imageHeight,
                                              call.bitsPerPixel == 32 ? BMF_32BPP : BMF_24BPP, false);
    if (bitmap) {
        // The fill works in bytes per pixel: 4 for 32 bits, 3 for 24.
        FillGradientBitmap(*bitmap->get(), call.bitsPerPixel / 8);
    }
    return bitmap;
}

bool Image(const CallContext& c, const DrawCall& call, std::string& error, CallAnswer& answer)
{
    auto source = ImageSource(call, error, answer);
    if (!source) {
        return false;
    }
    // Borrowed from `source`, which has to stay alive until the DDI call returns.
    SURFOBJ* so = source->get();
    auto clip = standin::GdiClip::Trivial(c.page);
    RECTL dest = call.rect;
    // The whole image, used by the stretching calls: a 200 x 100 image sent to a 400 x 200
    // destination is doubled both ways. CopyBits and BitBlt take only a start point and copy pixel
    // for pixel.
    RECTL sourceRect{0, 0, so->sizlBitmap.cx, so->sizlBitmap.cy};
    POINTL sourcePoint{0, 0};
    switch (call.via) {
    case BlitVia::CopyBits:
        return Result(c.ddi.copyBits(c.surface, so, clip->get(), nullptr, &dest, &sourcePoint), call, "DrvCopyBits",
                      error);
    case BlitVia::StretchBlt:
        return Result(c.ddi.stretchBlt(c.surface, so, nullptr, clip->get(), nullptr, nullptr, nullptr, &dest,
                                       &sourceRect, nullptr, kHalftone),
                      call, "DrvStretchBlt", error);
    case BlitVia::StretchBltROP:
        return Result(c.ddi.stretchBltRop(c.surface, so, nullptr, clip->get(), nullptr, nullptr, nullptr, &dest,
                                          &sourceRect, nullptr, kHalftone, nullptr, kSourceCopy),
                      call, "DrvStretchBltROP", error);
    case BlitVia::BitBlt:
        return Result(c.ddi.bitBlt(c.surface, so, nullptr, clip->get(), nullptr, &dest, &sourcePoint, nullptr, nullptr,
                                   nullptr, kSourceCopy),
                      call, "DrvBitBlt", error);
    }
    return false;
}

}  // namespace

// The answer is filled only for escapes and JPEG images, and is not cleared here, so the caller
// passes a fresh one for each call.
bool MakeDrawCall(const CallContext& context, const DrawCall& call, std::string& error, CallAnswer& answer)
{
    switch (call.kind) {
    case CallKind::Escape:
        return Escape(context, call, answer);
    case CallKind::FillPath:
    case CallKind::StrokePath:
        return Path(context, call, error);
    case CallKind::Rectangle:
        return Rectangle(context, call, error);
    case CallKind::Text:
        return Text(context, call, error);
    case CallKind::Jpeg:
    case CallKind::Bitmap:
        return Image(context, call, error, answer);
    }
    return false;
}

}  // namespace host
