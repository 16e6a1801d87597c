// Glyphs sent as Text of the PCL XL fonts that font download makes for them.
#include <algorithm>
#include <bit>
#include <new>
#include <vector>

#include "plugin/fonts/dbcs_text.h"
#include "plugin/fonts/font_download.h"
#include "plugin/fonts/font_name.h"
#include "plugin/drawing/own_drawing_char_transform.h"
#include "plugin/drawing/own_drawing_text_parts.h"
#include "plugin/stream/pclxl_buffer_writers.h"
#include "plugin/stream/pclxl_codes.h"
#include "plugin/device/xl_pdev.h"
#include "plugin/stream/xl_user_units.h"

namespace {

constexpr FLOAT kBoldDbcs = 0.01f;
constexpr FLOAT kBoldOther = 0.02f;
// Arrays carry a uint16 length, so a longer run of one font goes out as several Text elements.
constexpr ULONG kMaxRunGlyphs = 0xFFFF;

struct GlyphWork {
    std::vector<ULONG> values;  // glyph values from the download
    std::vector<BYTE> codes;    // 8-bit codes of the current run
    std::vector<WORD> wideCodes;
    std::vector<SHORT> xAdvance;
    std::vector<SHORT> yAdvance;
};

bool AllocateWork(GlyphWork& work, ULONG count)
{
    try {
        work.values.assign(count, 0);
        work.codes.assign(count, 0);
        work.wideCodes.assign(count, 0);
        work.xAdvance.assign(count, 0);
        work.yAdvance.assign(count, 0);
        return true;
    } catch (...) {
        return false;
    }
}

SHORT Advance(LONG from, LONG to) { return SaturateToSInt16(static_cast<LONGLONG>(to) - from); }

// Whether the glyphs leave the first one's line: a turned string, whose advances run along y too.
bool LeavesTheLine(ULONG count, const GLYPHPOS* positions)
{
    return std::any_of(positions, positions + count, [&](const GLYPHPOS& p) { return p.ptl.y != positions[0].ptl.y; });
}

// Each glyph's advance to the next: both directions from the positions, or (fixed placement)
// along x only, ulCharInc when the string has one.
void ComputeAdvances(GlyphWork& work, ULONG count, const GLYPHPOS* positions, const STROBJ* pstro, bool bothAxes)
{
    for (ULONG i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        if (bothAxes) {
            work.xAdvance[i] = last ? 0 : Advance(positions[i].ptl.x, positions[i + 1].ptl.x);
            work.yAdvance[i] = last ? 0 : Advance(positions[i].ptl.y, positions[i + 1].ptl.y);
        } else if (pstro->ulCharInc != 0) {
            work.xAdvance[i] = SaturateToSInt16(pstro->ulCharInc);
        } else {
            work.xAdvance[i] = last ? 0 : Advance(positions[i].ptl.x, positions[i + 1].ptl.x);
        }
    }
}

bool AnyNonZero(const SHORT* values, ULONG count)
{
    return std::any_of(values, values + count, [](SHORT v) { return v != 0; });
}

void WriteUnitCharTransform(PDEVOBJ pdevobj)
{
    XlWriteAttrUInt16Xy(pdevobj, xlattr::CharScale, 1, 1);
    XlWriteOperator(pdevobj, xlop::SetCharScale);
    XlWriteAttrUInt16(pdevobj, xlattr::CharAngle, 0);
    XlWriteOperator(pdevobj, xlop::SetCharAngle);
    XlWriteAttrUInt16Xy(pdevobj, xlattr::CharShear, 0, 0);
    XlWriteOperator(pdevobj, xlop::SetCharShear);
}

void WriteSetFont(PDEVOBJ pdevobj, const XlPdev& pdev, const IFIMETRICS& metrics)
{
    XlWriteAttrUInt16(pdevobj, xlattr::SymbolSet, xlenum::SymbolSetUnicode);
    XlWriteAttrUInt16(pdevobj, xlattr::CharSize, static_cast<WORD>(metrics.fwdUnitsPerEm));
    char name[kFontNameCapacity];
    const std::size_t length = FormatFontName(pdev.currentFontId, name);
    XlWriteAttrUByteArray(pdevobj, xlattr::FontName, reinterpret_cast<const BYTE*>(name), length);
    XlWriteOperator(pdevobj, xlop::SetFont);
}

}  // namespace

bool XlOutputGlyphText(PDEVOBJ pdevobj, ULONG count, const GLYPHPOS* positions, FONTOBJ* pfo, STROBJ* pstro,
                       const WCHAR* characters)
{
    if (count == 0) {
        return true;
    }
    if (pdevobj == nullptr || pdevobj->pdevOEM == nullptr || positions == nullptr || pfo == nullptr ||
        pstro == nullptr) {
        return false;
    }
    const XlPdev& pdev = *static_cast<XlPdev*>(pdevobj->pdevOEM);
    // A font without metrics cannot be downloaded: its glyphs are drawn as outlines instead.
    const IFIMETRICS* metrics = FONTOBJ_pifi(pfo);
    XFORMOBJ* transform = FONTOBJ_pxoGetXform(pfo);
    if (metrics == nullptr || transform == nullptr) {
        return false;
    }
    const bool positionMode = count >= 2 && (pstro->flAccel & SO_FLAG_DEFAULT_PLACEMENT) == 0;
    // Fixed placement spaces along x only, which would stack a turned string's glyphs on one line
    // (or, at 90 and 270 degrees, on one spot): such a string is spaced from its positions on both
    // axes. A level string keeps x spacing alone.
    const bool turnedFixed = !positionMode && LeavesTheLine(count, positions);
    GlyphWork work;
    if (!AllocateWork(work, count)) {
        return false;
    }

    // Decided once for the string (the download kind once for the font on this device): the
    // option, the font's tables and its character sets are not read per glyph.
    const FontDownloadKind kind = DeviceFontDownloadKind(pdevobj, pfo);
    const bool trueType = kind == FontDownloadKind::TrueType;
    const bool dbcs = IsDbcsFont(pfo);
    if (trueType) {
        if (!XlSetCharTransform(pdevobj, pfo, metrics, transform)) {
            return false;
        }
    } else {
        WriteUnitCharTransform(pdevobj);
    }
    const FLOAT bold = (pfo->flFontType & FO_SIM_BOLD) == 0 ? 0.0f : dbcs ? kBoldDbcs : kBoldOther;
    XlWriteCharBoldValue(pdevobj, std::bit_cast<DWORD>(bold));
    XlWriteOperator(pdevobj, xlop::SetCharBoldValue);

    const bool symbolFont = metrics->jWinCharSet == SYMBOL_CHARSET;
    for (ULONG i = 0; i < count; ++i) {
        const WCHAR character = characters != nullptr ? characters[i] : 0;
        if (!XlDownloadGlyph(pdevobj, pfo, kind, dbcs, positions[i].hg, character, &work.values[i], symbolFont, pstro)) {
            return false;
        }
    }

    ComputeAdvances(work, count, positions, pstro, positionMode || turnedFixed);
    XlWritePoint(pdevobj, SaturateToSInt16(positions[0].ptl.x), SaturateToSInt16(positions[0].ptl.y));
    XlWriteOperator(pdevobj, xlop::SetCursor);

    const bool wideCodes = dbcs && trueType;
    ULONG at = 0;
    while (at < count) {
        const ULONG left = std::min(count - at, kMaxRunGlyphs);
        ULONG run = 0;
        if (wideCodes) {
            if (!SelectCurrentFont(pdevobj, pfo, kind, dbcs)) {
                return false;
            }
            run = left;
            for (ULONG i = 0; i < run; ++i) {
                work.wideCodes[i] = static_cast<WORD>(work.values[at + i]);
            }
        } else {
            run = XlMapGlyphsToCharCodes(pdevobj, work.codes.data(), work.values.data() + at, left, pfo, kind, dbcs);
            if (run == 0) {
                return false;
            }
        }
        WriteSetFont(pdevobj, pdev, *metrics);
        const SHORT* xs = work.xAdvance.data() + at;
        const SHORT* ys = work.yAdvance.data() + at;
        if (turnedFixed) {
            XlWriteAttrSInt16Array(pdevobj, xlattr::XSpacingData, xs, run);
            XlWriteAttrSInt16Array(pdevobj, xlattr::YSpacingData, ys, run);
        } else if (!positionMode) {
            XlWriteAttrSInt16Array(pdevobj, xlattr::XSpacingData, xs, run);
        } else {
            if (!dbcs || AnyNonZero(xs, run)) {
                XlWriteAttrSInt16Array(pdevobj, xlattr::XSpacingData, xs, run);
            }
            if (!dbcs || AnyNonZero(ys, run)) {
                XlWriteAttrSInt16Array(pdevobj, xlattr::YSpacingData, ys, run);
            }
        }
        if (wideCodes) {
            XlWriteTextData(pdevobj, work.wideCodes.data(), run);
        } else {
            XlWriteAttrUByteArray(pdevobj, xlattr::TextData, work.codes.data(), run);
        }
        XlWriteOperator(pdevobj, xlop::Text);
        at += run;
    }
    return true;
}
