/*
 * Opens a font file with FreeType and serves its metrics, transform, glyphs and raw bytes through
 * the FONTOBJ_ functions. Open builds a Face step by step and wraps it in a GdiFont, whose
 * constructor registers its FONTOBJ; the exported functions find the font again from that pointer
 * and answer null or 0 for an unregistered one. Glyph work goes through Face::Load, which fills
 * FreeType's single glyph slot, so results must be read before the next load. The slot, the caches
 * and the glyph buffers have no lock here, so one font must not be used by two threads at once.
 */
#include "fonts.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include "core/wide_utf8.h"
#include "font_metrics.h"
#include "standin/files.h"

namespace standin {

namespace gdi {

ObjectRegistry<FONTOBJ, GdiFont>& Fonts()
{
    static ObjectRegistry<FONTOBJ, GdiFont> registry;
    return registry;
}

namespace {

ULONG NextFontUniq()
{
    static std::atomic<ULONG> next{1};
    return next++;
}

// One number per font file, so that every realisation of a face shares its iTTUniq.
ULONG_PTR FileUniq(const std::filesystem::path& file)
{
    static std::mutex mutex;
    static std::map<std::string, ULONG_PTR> numbers;
    std::lock_guard<std::mutex> lock(mutex);
    std::error_code ignored;
    const std::string key = std::filesystem::weakly_canonical(file, ignored).string();
    const auto found = numbers.find(key);
    if (found != numbers.end()) {
        return found->second;
    }
    const ULONG_PTR number = numbers.size() + 1;
    numbers.emplace(key, number);
    return number;
}

// FreeType works in 26.6 with y upwards; the engine hands out 28.4 with y downwards.
FIX ToFix(double value26) { return static_cast<FIX>(std::lround(value26 / 4.0)); }
// Divides 64ths by 4 to get 16ths and flips y: one pixel right and two up, (64, 128), becomes (16,
// -32).
POINTFIX ToPoint(double x26, double y26) { return POINTFIX{ToFix(x26), ToFix(-y26)}; }

// Carried through the outline callbacks. x and y are the last point in unrounded 26.6, which
// WalkConic needs as the curve's start; open says that a contour has begun and still needs
// closing.
struct OutlineWalk {
    GdiPath* path = nullptr;
    double x = 0;
    double y = 0;
    bool open = false;
};

// FreeType reports no end of a contour, so the next move closes the previous one and GetGlyph
// closes the last. The callbacks return 0 because another value would stop the walk.
int WalkMove(const FT_Vector* to, void* user)
{
    auto& walk = *static_cast<OutlineWalk*>(user);
    if (walk.open) {
        walk.path->CloseFigure();
    }
    walk.path->MoveTo(ToPoint(static_cast<double>(to->x), static_cast<double>(to->y)));
    walk.x = static_cast<double>(to->x);
    walk.y = static_cast<double>(to->y);
    walk.open = true;
    return 0;
}

int WalkLine(const FT_Vector* to, void* user)
{
    auto& walk = *static_cast<OutlineWalk*>(user);
    walk.path->LineTo(ToPoint(static_cast<double>(to->x), static_cast<double>(to->y)));
    walk.x = static_cast<double>(to->x);
    walk.y = static_cast<double>(to->y);
    return 0;
}

// A quadratic curve is the cubic whose controls lie two thirds of the way to its control point.
int WalkConic(const FT_Vector* control, const FT_Vector* to, void* user)
{
    auto& walk = *static_cast<OutlineWalk*>(user);
    const double qx = static_cast<double>(control->x);
    const double qy = static_cast<double>(control->y);
    const double ex = static_cast<double>(to->x);
    const double ey = static_cast<double>(to->y);
    // From (0, 0) with control (30, 60) to (60, 0), the cubic's controls are (20, 40) and (40,
    // 40). Rounding to 28.4 happens only in ToPoint.
    walk.path->BezierTo(ToPoint(walk.x + 2.0 * (qx - walk.x) / 3.0, walk.y + 2.0 * (qy - walk.y) / 3.0),
                        ToPoint(ex + 2.0 * (qx - ex) / 3.0, ey + 2.0 * (qy - ey) / 3.0), ToPoint(ex, ey));
    walk.x = ex;
    walk.y = ey;
    return 0;
}

int WalkCubic(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
{
    auto& walk = *static_cast<OutlineWalk*>(user);
    walk.path->BezierTo(ToPoint(static_cast<double>(control1->x), static_cast<double>(control1->y)),
                        ToPoint(static_cast<double>(control2->x), static_cast<double>(control2->y)),
                        ToPoint(static_cast<double>(to->x), static_cast<double>(to->y)));
    walk.x = static_cast<double>(to->x);
    walk.y = static_cast<double>(to->y);
    return 0;
}

// Rounds towards minus infinity, where integer division would round towards zero: -1 gives -1, not
// 0.
LONG Floor64(FT_Pos value) { return static_cast<LONG>(std::floor(static_cast<double>(value) / 64.0)); }
LONG Ceil64(FT_Pos value) { return static_cast<LONG>(std::ceil(static_cast<double>(value) / 64.0)); }

}  // namespace

}  // namespace gdi

struct GdiFont::Face {
    GdiFontRequest request;
    // FreeType reads the font from this buffer without copying it, so it must stay unchanged for
    // as long as face is open.
    std::vector<BYTE> file;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    gdi::MetricsBlock metrics;
    std::unique_ptr<GdiXform> xform;
    // What the last FONTOBJ_cGetGlyphs handed out.
    std::unique_ptr<GdiPath> outline;
    std::unique_ptr<std::max_align_t[]> bits;
    GLYPHDATA glyph{};
    // Each glyph's advance, loaded once: a string's layout loads every glyph otherwise.
    std::unordered_map<HGLYPH, std::pair<LONG, LONG>> advances;
    // Each UTF-16 unit's glyph and advance, in pages of 256 units made on first use: a string's
    // layout asks for them for every character, and a job's text uses few pages.
    struct UnitEntry {
        HGLYPH glyph = 0;
        LONG dx26 = 0;
        LONG dy26 = 0;
        enum : unsigned char { Unknown, WithAdvance, WithoutAdvance } state = Unknown;
    };
    static constexpr std::size_t kUnitsPerPage = 256;
    std::unique_ptr<std::unique_ptr<UnitEntry[]>[]> unitPages;

    // The face goes before the library that made it, and file is still alive because members are
    // destroyed after this body. Either handle can be null when Open gives up early.
    ~Face()
    {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }

    // Leaves the glyph in the slot with the font's rotation and simulated styles applied,
    // replacing the glyph loaded before. A glyph that is not an outline is refused, since the
    // steps below and GetGlyph work on outlines.
    bool Load(HGLYPH index)
    {
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
            return false;
        }
        if ((request.simulations & FO_SIM_BOLD) != 0) {
            FT_GlyphSlot_Embolden(face->glyph);
        }
        if ((request.simulations & FO_SIM_ITALIC) != 0) {
            FT_GlyphSlot_Oblique(face->glyph);
        }
        return true;
    }
};

GdiFont::GdiFont(std::unique_ptr<Face> face) : face_(std::move(face)) { gdi::Fonts().Add(&object_, this); }

// Unregisters before the members go, so that a later FONTOBJ_ call with this pointer finds nothing
// instead of a freed Face.
GdiFont::~GdiFont() { gdi::Fonts().Remove(&object_); }

// Returns null with error set at the first step that fails; the local face then releases whatever
// was opened so far. On success error is left untouched.
std::unique_ptr<GdiFont> GdiFont::Open(const GdiFontRequest& request, std::string& error)
{
    const std::string name = request.file.string();
    if (request.emHeight <= 0) {
        error = name + ": the font size must be above 0";
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->request = request;
    std::string why;
    if (!ReadHostFile(request.file, face->file, kMaxFontFileBytes, why)) {
        error = "cannot read font file " + name + ": it " + why;
        return nullptr;
    }
    if (face->file.empty()) {
        error = "font file " + name + " is empty";
        return nullptr;
    }
    if (FT_Init_FreeType(&face->library) != 0) {
        error = "the font library cannot start";
        return nullptr;
    }
    if (FT_New_Memory_Face(face->library, face->file.data(), static_cast<FT_Long>(face->file.size()), 0,
                           &face->face) != 0) {
        face->face = nullptr;
        error = name + " is not a font file";
        return nullptr;
    }
    FT_Face ft = face->face;
    if (!FT_IS_SCALABLE(ft) || ft->units_per_EM == 0) {
        error = name + " has no outlines";
        return nullptr;
    }
    // At 72 dots per inch a point is a pixel, so a height of 12 is passed as 768 in 26.6 and gives
    // 12 pixels per em. The zero width means the same as the height.
    if (FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(request.emHeight) * 64, 72, 72) != 0) {
        error = name + ": the font cannot be set to size " + std::to_string(request.emHeight);
        return nullptr;
    }
    if (request.angle != 0) {
        const double radians = request.angle * 3.14159265358979323846 / 180.0;
        FT_Matrix turn;
        // A 16.16 turn, counter-clockwise with y upwards: at 90 degrees xy is -65536 and yx is
        // 65536, so (1, 0) goes to (0, 1).
        turn.xx = static_cast<FT_Fixed>(std::lround(std::cos(radians) * 65536.0));
        turn.xy = static_cast<FT_Fixed>(std::lround(-std::sin(radians) * 65536.0));
        turn.yx = static_cast<FT_Fixed>(std::lround(std::sin(radians) * 65536.0));
        turn.yy = turn.xx;
        // Applies to every later FT_Load_Glyph on this face, so outlines and advances both come
        // out turned.
        FT_Set_Transform(ft, &turn, nullptr);
    }
    face->metrics = gdi::BuildMetricsBlock(ft, request.simulations);
    const double scale = static_cast<double>(request.emHeight) / static_cast<double>(ft->units_per_EM);
    face->xform = std::make_unique<GdiXform>(GdiXform::ScaleRotate(scale, request.angle));

    std::unique_ptr<GdiFont> font(new GdiFont(std::move(face)));
    FONTOBJ& fo = font->object_;
    fo.iUniq = gdi::NextFontUniq();
    fo.iFace = 1;
    // hhea.advanceWidthMax is unsigned, but FreeType keeps it signed: 0x8000 and above would turn
    // negative. A size so large that the width passes ULONG is held at ULONG's largest value.
    const double maxAdvance = std::ceil(static_cast<double>(static_cast<FT_UShort>(ft->max_advance_width)) * scale);
    // The limit is applied before the cast, as converting a double too large for ULONG is
    // undefined. With a scale of 0.02, a width of 1210 gives 24.2, rounded up to 25.
    fo.cxMax = static_cast<ULONG>(std::min(maxAdvance, static_cast<double>(std::numeric_limits<ULONG>::max())));
    fo.flFontType = TRUETYPE_FONTTYPE | (request.simulations & (FO_SIM_BOLD | FO_SIM_ITALIC));
    fo.iTTUniq = gdi::FileUniq(request.file);
    fo.iFile = fo.iTTUniq;
    fo.sizLogResPpi = SIZE{request.resolution, request.resolution};
    return font;
}

IFIMETRICS* GdiFont::Metrics() { return face_->metrics.metrics; }

std::u16string GdiFont::FamilyName() const
{
    const IFIMETRICS* ifi = face_->metrics.metrics;
    return std::u16string(reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(ifi) + ifi->dpwszFamilyName));
}

HGLYPH GdiFont::GlyphFor(char32_t character) const { return FT_Get_Char_Index(face_->face, character); }

// Turns y downwards and keeps the result in 26.6, so 640 is 10 pixels. A glyph that fails to load
// leaves dx26 and dy26 unchanged and is not remembered, so the next call tries it again.
bool GdiFont::Advance(HGLYPH glyph, LONG& dx26, LONG& dy26)
{
    const auto known = face_->advances.find(glyph);
    if (known != face_->advances.end()) {
        dx26 = known->second.first;
        dy26 = known->second.second;
        return true;
    }
    if (!face_->Load(glyph)) {
        return false;
    }
    dx26 = static_cast<LONG>(face_->face->glyph->advance.x);
    dy26 = static_cast<LONG>(-face_->face->glyph->advance.y);
    face_->advances.emplace(glyph, std::make_pair(dx26, dy26));
    return true;
}

// Unit 0x0416 is page 4, entry 0x16. A failed advance is remembered too, with dx26 and dy26 at 0,
// so that a bad glyph is tried once per unit. Surrogate halves are looked up singly, not joined.
bool GdiFont::UnitMetrics(char16_t unit, HGLYPH& glyph, LONG& dx26, LONG& dy26)
{
    Face& f = *face_;
    constexpr std::size_t kPages = 0x10000 / Face::kUnitsPerPage;
    if (f.unitPages == nullptr) {
        f.unitPages = std::make_unique<std::unique_ptr<Face::UnitEntry[]>[]>(kPages);
    }
    std::unique_ptr<Face::UnitEntry[]>& page = f.unitPages[unit / Face::kUnitsPerPage];
    if (page == nullptr) {
        page = std::make_unique<Face::UnitEntry[]>(Face::kUnitsPerPage);
    }
    Face::UnitEntry& entry = page[unit % Face::kUnitsPerPage];
    if (entry.state == Face::UnitEntry::Unknown) {
        entry.glyph = GlyphFor(unit);
        entry.state = Advance(entry.glyph, entry.dx26, entry.dy26) ? Face::UnitEntry::WithAdvance
                                                                    : Face::UnitEntry::WithoutAdvance;
    }
    glyph = entry.glyph;
    dx26 = entry.dx26;
    dy26 = entry.dy26;
    return entry.state == Face::UnitEntry::WithAdvance;
}

XFORMOBJ* GdiFont::Xform() { return face_->xform->get(); }

const std::vector<BYTE>& GdiFont::FileBytes() const { return face_->file; }

// Returns 1 with *data pointing into the Face, or 0 on an unknown mode or a FreeType failure. The
// glyph record is reused by the next call, and each new outline or bitmap frees the previous one
// of its kind.
ULONG GdiFont::GetGlyph(ULONG mode, HGLYPH glyph, GLYPHDATA** data)
{
    Face& f = *face_;
    if ((mode != FO_PATHOBJ && mode != FO_GLYPHBITS) || !f.Load(glyph)) {
        return 0;
    }
    FT_GlyphSlot slot = f.face->glyph;
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    f.glyph = GLYPHDATA{};
    f.glyph.hg = glyph;
    f.glyph.fxD = gdi::ToFix(static_cast<double>(slot->advance.x));
    f.glyph.fxA = 0;
    f.glyph.fxAB = gdi::ToFix(static_cast<double>(box.xMax));
    f.glyph.fxInkTop = gdi::ToFix(static_cast<double>(box.yMax));
    f.glyph.fxInkBottom = gdi::ToFix(static_cast<double>(box.yMin));
    // Rounded outwards to whole pixels. Flipping y makes the top come from yMax: yMax 650 gives
    // -11, and yMin -130 gives a bottom of 3.
    f.glyph.rclInk = RECTL{gdi::Floor64(box.xMin), -gdi::Ceil64(box.yMax), gdi::Ceil64(box.xMax), -gdi::Floor64(box.yMin)};
    // Going from 6 to 32 fraction bits takes a factor of 2 to the 26th: 640, or 10 pixels, becomes
    // 10 times 2 to the 32nd.
    f.glyph.ptqD.x.QuadPart = static_cast<LONGLONG>(slot->advance.x) * (LONGLONG{1} << 26);
    f.glyph.ptqD.y.QuadPart = static_cast<LONGLONG>(-slot->advance.y) * (LONGLONG{1} << 26);

    if (mode == FO_PATHOBJ) {
        f.outline = std::make_unique<GdiPath>();
        gdi::OutlineWalk walk;
        walk.path = f.outline.get();
        FT_Outline_Funcs funcs{};
        funcs.move_to = gdi::WalkMove;
        funcs.line_to = gdi::WalkLine;
        funcs.conic_to = gdi::WalkConic;
        funcs.cubic_to = gdi::WalkCubic;
        if (FT_Outline_Decompose(&slot->outline, &funcs, &walk) != 0) {
            return 0;
        }
        // No move follows the last contour. A blank glyph such as a space has no contour, so its
        // path stays empty.
        if (walk.open) {
            f.outline->CloseFigure();
        }
        f.glyph.gdf.ppo = f.outline->get();
    } else {
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
            return 0;
        }
        const FT_Bitmap& bitmap = slot->bitmap;
        // One bit per pixel, padded to whole bytes: a width of 10 takes 2 bytes.
        const std::size_t rowBytes = (bitmap.width + 7) / 8;
        const std::size_t size = offsetof(GLYPHBITS, aj) + std::max<std::size_t>(1, rowBytes * bitmap.rows);
        const std::size_t units = (size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
        f.bits = std::make_unique<std::max_align_t[]>(units);
        auto* bits = reinterpret_cast<GLYPHBITS*>(f.bits.get());
        std::memset(static_cast<void*>(bits), 0, units * sizeof(std::max_align_t));
        bits->ptlOrigin = POINTL{slot->bitmap_left, -slot->bitmap_top};
        bits->sizlBitmap = SIZEL{static_cast<LONG>(bitmap.width), static_cast<LONG>(bitmap.rows)};
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* from = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            // A negative pitch means the rows are stored bottom up, so the top row of five is read
            // at 4 times the pitch's size. The copy is always top down and drops FreeType's row
            // padding.
            if (bitmap.pitch < 0) {
                from = bitmap.buffer + static_cast<std::ptrdiff_t>(bitmap.rows - 1 - row) * -bitmap.pitch;
            }
            std::memcpy(bits->aj + row * rowBytes, from, rowBytes);
        }
        f.glyph.gdf.pgb = bits;
    }
    if (data != nullptr) {
        *data = &f.glyph;
    }
    return 1;
}

}  // namespace standin

extern "C" PLATFORM_API IFIMETRICS* FONTOBJ_pifi(FONTOBJ* pfo)
{
    standin::GdiFont* font = standin::gdi::Fonts().Find(pfo);
    return font == nullptr ? nullptr : font->Metrics();
}

extern "C" PLATFORM_API XFORMOBJ* FONTOBJ_pxoGetXform(FONTOBJ* pfo)
{
    standin::GdiFont* font = standin::gdi::Fonts().Find(pfo);
    return font == nullptr ? nullptr : font->Xform();
}

// Reads only the first handle whatever cGlyph says, so the result is 0 or 1. With bad arguments
// *ppvGlyph is left alone; once the glyph is tried, a failure sets it to null.
extern "C" PLATFORM_API ULONG FONTOBJ_cGetGlyphs(FONTOBJ* pfo, ULONG iMode, ULONG cGlyph, HGLYPH* phg,
                                                 PVOID* ppvGlyph)
{
    standin::GdiFont* font = standin::gdi::Fonts().Find(pfo);
    if (font == nullptr || cGlyph == 0 || phg == nullptr || ppvGlyph == nullptr) {
        return 0;
    }
    GLYPHDATA* data = nullptr;
    const ULONG count = font->GetGlyph(iMode, *phg, &data);
    *ppvGlyph = count != 0 ? data : nullptr;
    return count;
}

extern "C" PLATFORM_API PVOID FONTOBJ_pvTrueTypeFontFile(FONTOBJ* pfo, ULONG* pcjFile)
{
    standin::GdiFont* font = standin::gdi::Fonts().Find(pfo);
    if (font == nullptr || font->FileBytes().empty()) {
        if (pcjFile != nullptr) {
            *pcjFile = 0;
        }
        return nullptr;
    }
    if (pcjFile != nullptr) {
        *pcjFile = static_cast<ULONG>(font->FileBytes().size());
    }
    // The bytes stay owned by the font and FreeType still reads them, so the caller must not
    // change or free them.
    return const_cast<BYTE*>(font->FileBytes().data());
}
