/*
 * Lays out a run of text as positioned glyphs once, in the constructor, and then hands those
 * positions out through the STROBJ enumeration calls. The constructor registers the address of the
 * embedded STROBJ and the destructor removes it, so the exported functions can get from a caller's
 * pointer back to the owning object. A cursor kept in each string carries the enumeration from one
 * call to the next.
 */
#include <algorithm>
#include <cmath>

#include "fonts.h"
#include "object_registry.h"

namespace standin {

namespace {
gdi::ObjectRegistry<STROBJ, GdiString>& Strings()
{
    static gdi::ObjectRegistry<STROBJ, GdiString> registry;
    return registry;
}

// To the nearest whole unit, halves away from zero (as llround of value26 / 64), in integers: it
// runs three times a character.
LONG Round26(LONGLONG value26)
{
    // The negative branch rounds the magnitude and then restores the sign, because a right shift
    // alone would round towards minus infinity: 96 (1.5) gives 128 >> 6 = 2, and -96 gives -(128
    // >> 6) = -2.
    return static_cast<LONG>(value26 >= 0 ? (value26 + 32) >> 6 : -((32 - value26) >> 6));
}
}  // namespace

GdiString::GdiString(GdiFont& font, std::u16string text, POINTL origin, GdiStringOptions options)
    : text_(std::move(text)), batchLimit_(options.batchLimit)
{
    positions_.resize(text_.size());
    // The pen is kept in 1/64 units and rounded only when stored, so fractions add up instead of
    // being lost: advances of 96 from origin 0 place glyphs at 0, 2 and 3.
    LONGLONG x26 = LONGLONG{origin.x} * 64;
    LONGLONG y26 = LONGLONG{origin.y} * 64;
    LONG right = origin.x;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        GLYPHPOS& position = positions_[i];
        LONG dx = 0;
        LONG dy = 0;
        const bool advances = font.UnitMetrics(text_[i], position.hg, dx, dy);
        position.pgdf = nullptr;
        position.ptl = POINTL{Round26(x26), Round26(y26)};
        // Without an advance the pen stays put and charExtra is not added either, so the next
        // glyph gets the same point.
        if (advances) {
            x26 += dx + LONGLONG{options.charExtra} * 64;
            y26 += dy;
        }
        // The maximum keeps the background's right edge in place when a negative advance moves the
        // pen back.
        right = std::max(right, Round26(x26));
    }
    const IFIMETRICS* ifi = font.Metrics();
    // The divisor is at least 1, so a zero fwdMaxCharInc cannot cause a division by zero.
    const double scale = static_cast<double>(font.get()->cxMax) / std::max<double>(1.0, ifi->fwdMaxCharInc);
    const LONG ascent = static_cast<LONG>(std::ceil(ifi->fwdWinAscender * scale));
    const LONG descent = static_cast<LONG>(std::ceil(ifi->fwdWinDescender * scale));

    object_.cGlyphs = static_cast<ULONG>(positions_.size());
    const bool horizontal = std::all_of(positions_.begin(), positions_.end(),
                                        [&](const GLYPHPOS& p) { return p.ptl.y == origin.y; });
    object_.flAccel = (horizontal ? SO_HORIZONTAL : 0) | (options.charExtra == 0 ? SO_FLAG_DEFAULT_PLACEMENT : 0);
    object_.ulCharInc = 0;
    object_.rclBkGround = RECTL{origin.x, origin.y - ascent, right, origin.y + descent};
    object_.pgp = options.carryPositions && !positions_.empty() ? positions_.data() : nullptr;
    object_.pwszOrg = text_.data();
    Strings().Add(&object_, this);
}

GdiString::~GdiString() { Strings().Remove(&object_); }

BOOL GdiString::EnumPositions(ULONG* count, GLYPHPOS** positions)
{
    // Clamping next_ keeps the unsigned subtraction from wrapping. With 5 glyphs and a limit of 2
    // the calls yield 2, 2 and 1, returning TRUE, TRUE and FALSE; the limit is ignored when pgp
    // already exposes the whole array.
    std::size_t take = positions_.size() - std::min(next_, positions_.size());
    if (object_.pgp == nullptr && batchLimit_ != 0) {
        take = std::min<std::size_t>(take, batchLimit_);
    }
    *count = static_cast<ULONG>(take);
    *positions = take == 0 ? nullptr : positions_.data() + next_;
    next_ += take;
    return next_ < positions_.size() ? TRUE : FALSE;
}

}  // namespace standin

extern "C" PLATFORM_API void STROBJ_vEnumStart(STROBJ* pstro)
{
    if (standin::GdiString* string = standin::Strings().Find(pstro)) {
        string->EnumStart();
    }
}

extern "C" PLATFORM_API BOOL STROBJ_bEnumPositionsOnly(STROBJ* pstro, ULONG* pc, GLYPHPOS** ppgpos)
{
    if (pc == nullptr || ppgpos == nullptr) {
        return FALSE;
    }
    *pc = 0;
    *ppgpos = nullptr;
    standin::GdiString* string = standin::Strings().Find(pstro);
    return string == nullptr ? FALSE : string->EnumPositions(pc, ppgpos);
}
