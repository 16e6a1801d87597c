// Text drawn as the filled outlines of its glyphs.
#include <algorithm>
#include <limits>

#include "plugin/fonts/dbcs_text.h"
#include "plugin/device/os_minor_version.h"
#include "plugin/drawing/own_drawing_path.h"
#include "plugin/drawing/own_drawing_text_parts.h"
#include "plugin/stream/pclxl_buffer_writers.h"
#include "plugin/stream/pclxl_codes.h"

namespace {

// Systems that do not embolden DBCS outlines themselves get them drawn nine times, a unit apart.
constexpr LONG kBoldSpread = 3;

// Limits a position computed in 64 bits to the LONG range, so a glyph far off the page does not
// wrap round to the other side.
LONG SaturateToLong(LONGLONG value)
{
    return static_cast<LONG>(std::clamp<LONGLONG>(value, std::numeric_limits<LONG>::min(),
                                                  std::numeric_limits<LONG>::max()));
}

// The glyph `index` of a fixed-pitch run, ulCharInc apart from the first.
LONG FixedAdvanceX(LONG firstX, ULONG index, ULONG charInc)
{
    // Measured from the first glyph and not the previous one: start 100, index 3 and increment 50
    // give 250.
    return SaturateToLong(static_cast<LONGLONG>(firstX) + static_cast<LONGLONG>(index) * charInc);
}

void FillOutline(PDEVOBJ pdevobj, PATHOBJ* outline, POINTL at)
{
    bool drew = false;
    // A glyph without lines or curves, such as a space, leaves nothing to paint. A path that could
    // not be written in full is not painted either, and the caller goes on with the next glyph.
    if (XlWritePath(pdevobj, outline, &drew, &at) && drew) {
        XlWriteOperator(pdevobj, xlop::PaintPath);
    }
}

}  // namespace

// On false the glyphs before the failing one have already been drawn, so repeating the whole batch
// would paint them twice.
bool XlGlyphsAsOutlines(PDEVOBJ pdevobj, STROBJ* pstro, FONTOBJ* pfo, ULONG count, const GLYPHPOS* positions)
{
    if (pstro == nullptr || pfo == nullptr || FONTOBJ_pxoGetXform(pfo) == nullptr) {
        return false;
    }
    // The outlines are to be filled and not stroked; a pen would thicken every letter.
    XlWriteAttrUByte(pdevobj, xlattr::NullPen, xlenum::NoSource);
    XlWriteOperator(pdevobj, xlop::SetPenSource);
    // An empty batch counts as success, so XlTextAsOutlines continues with the batches after it.
    if (positions == nullptr || count == 0) {
        return true;
    }
    const bool overprintBold =
        (pfo->flFontType & FO_SIM_BOLD) != 0 && IsDbcsFont(pfo) && !HasOsMinorVersion();
    for (ULONG i = 0; i < count; ++i) {
        HGLYPH glyph = positions[i].hg;
        GLYPHDATA* data = nullptr;
        // Glyphs are fetched one at a time and drawn before the next request, because the engine's
        // glyph data is good only until then.
        if (FONTOBJ_cGetGlyphs(pfo, FO_PATHOBJ, 1, &glyph, reinterpret_cast<PVOID*>(&data)) == 0 || data == nullptr ||
            data->gdf.ppo == nullptr) {
            return false;
        }
        POINTL at = positions[i].ptl;
        // With a fixed increment just the first position is used; the glyph's own one is ignored,
        // including its y.
        if (pstro->ulCharInc != 0) {
            at.x = FixedAdvanceX(positions[0].ptl.x, i, pstro->ulCharInc);
            at.y = positions[0].ptl.y;
        }
        if (!overprintBold) {
            FillOutline(pdevobj, data->gdf.ppo, at);
            continue;
        }
        for (LONG j = 0; j < kBoldSpread; ++j) {
            for (LONG k = 0; k < kBoldSpread; ++k) {
                // Both offsets run from 0 to 2, so a glyph at (100, 200) is drawn nine times, up
                // to (102, 202), growing to the right and downwards.
                const POINTL spread{SaturateToLong(LONGLONG{at.x} + j), SaturateToLong(LONGLONG{at.y} + k)};
                FillOutline(pdevobj, data->gdf.ppo, spread);
            }
        }
    }
    return true;
}

void XlTextAsOutlines(PDEVOBJ pdevobj, STROBJ* pstro, FONTOBJ* pfo)
{
    if (pstro == nullptr) {
        return;
    }
    if (pstro->pgp != nullptr) {
        XlGlyphsAsOutlines(pdevobj, pstro, pfo, pstro->cGlyphs, pstro->pgp);
        return;
    }
    // Without ready positions the engine has to hand them out in batches, starting again from the
    // first glyph.
    STROBJ_vEnumStart(pstro);
    BOOL more = TRUE;
    while (more) {
        ULONG count = 0;
        GLYPHPOS* positions = nullptr;
        more = STROBJ_bEnumPositionsOnly(pstro, &count, &positions);
        // A failed batch ends the whole string, so later batches are not drawn.
        if (!XlGlyphsAsOutlines(pdevobj, pstro, pfo, count, positions)) {
            return;
        }
    }
}
