/*
 * Turns a brush or a ready colour into the PCL XL sequence that chooses what later painting uses.
 * XlSetPaintSource reduces the brush to a PaintColor and passes it to XlSetPaintSourceColor, which
 * sets the ROP, then writes either a shading pattern or the plain colour, and closes with the
 * operator the caller named. The device record supplies the shading percentage, the resolution and
 * the choice between gray and RGB. In PCL XL an attribute belongs to the operator that follows it,
 * so the order of the writes matters throughout.
 */
#include "plugin/drawing/own_drawing_paint.h"

#include <algorithm>

#include "plugin/stream/pclxl_buffer_writers.h"
#include "plugin/stream/pclxl_codes.h"
#include "plugin/drawing/shading_patterns.h"
#include "plugin/stream/xl_output_buffer.h"
#include "plugin/device/xl_pdev.h"
#include "win/arith.h"

namespace {

// Stands both for a brush without a solid colour and for a colour the engine failed to give.
constexpr ULONG kNoColor = 0xFFFFFFFFu;
constexpr WORD kPatternSide = 16;
constexpr INT kPatternBaseDpi = 600;
// Everything a pattern writes, with room to spare.
constexpr std::size_t kPatternSectionBytes = 256;

XlPdev* RecordOf(PDEVOBJ pdevobj)
{
    // The result is null for a missing record as well as a missing device object, so callers test
    // just the returned pointer.
    return pdevobj != nullptr ? static_cast<XlPdev*>(pdevobj->pdevOEM) : nullptr;
}

// 16 device units at 600 dpi, as many at other resolutions. A resolution not yet known (0) or
// beyond the uint16 size still gives a pattern the printer can draw.
WORD PatternDestinationSide(DWORD resolutionDpi)
{
    // Without the cap a value above 0x7FFFFFFF would turn negative in the cast and end up as side
    // 1 instead of the largest side.
    const INT dpi = static_cast<INT>(std::min<DWORD>(resolutionDpi, 0x7FFFFFFF));
    // 1200 dpi gives 16 * 1200 / 600 = 32 and 300 dpi gives 8; 0 dpi gives 0, which the clamp
    // lifts to 1.
    const INT side = MulDiv(kPatternSide, dpi, kPatternBaseDpi);
    return static_cast<WORD>(std::clamp(side, 1, 0xFFFF));
}

// Ends with the colour attribute still waiting for its operator; the caller must write
// SetBrushSource or SetPenSource next.
void WriteSolid(PDEVOBJ pdevobj, const XlPdev& pdev, const PaintColor& color)
{
    // Both modes are written out so that a transparent mode set by an earlier pattern does not
    // carry over to the plain colour.
    XlWriteAttrUByte(pdevobj, xlattr::TxMode, xlenum::Opaque);
    XlWriteOperator(pdevobj, xlop::SetPaintTxMode);
    XlWriteAttrUByte(pdevobj, xlattr::TxMode, xlenum::Opaque);
    XlWriteOperator(pdevobj, xlop::SetSourceTxMode);
    XlWriteAttrUByte(pdevobj, xlattr::ColorSpace, pdev.isMono != 0 ? xlenum::GrayColorSpace : xlenum::RgbColorSpace);
    XlWriteOperator(pdevobj, xlop::SetColorSpace);
    XlWriteSolidColor(pdevobj, color);
}

// Defines a temporary raster pattern and ends with its ID as a pending attribute, which the
// caller's source operator takes up just as it would a colour.
void WritePattern(PDEVOBJ pdevobj, const XlPdev& pdev, const PaintColor& color)
{
    XlWriteAttrUByte(pdevobj, xlattr::TxMode, xlenum::Transparent);
    XlWriteOperator(pdevobj, xlop::SetSourceTxMode);
    XlWriteAttrUByte(pdevobj, xlattr::TxMode, xlenum::Transparent);
    XlWriteOperator(pdevobj, xlop::SetPaintTxMode);
    // Two entries of four bytes, the last byte of each being filler: index 0 is white and index 1
    // the paint colour, so the 1 bits of the pattern come out in the colour.
    const BYTE palette[] = {0xFF, 0xFF, 0xFF, 0, color.red, color.green, color.blue, 0};
    if (pdev.isMono != 0) {
        XlWriteAttrUByte(pdevobj, xlattr::ColorSpace, xlenum::GrayColorSpace);
        XlWriteAttrUByte(pdevobj, xlattr::PaletteDepth, xlenum::EightBit);
        XlWriteGrayPalette(pdevobj, palette);
    } else {
        XlWriteAttrUByte(pdevobj, xlattr::ColorSpace, xlenum::RgbColorSpace);
        XlWriteAttrUByte(pdevobj, xlattr::PaletteDepth, xlenum::EightBit);
        XlWriteRgbPalette(pdevobj, xlattr::PaletteData, palette, 2);
    }
    XlWriteOperator(pdevobj, xlop::SetColorSpace);

    const WORD side = PatternDestinationSide(pdev.resolutionDpi);
    XlWriteAttrUByte(pdevobj, xlattr::ColorMapping, xlenum::IndexedPixel);
    XlWriteAttrUByte(pdevobj, xlattr::ColorDepth, xlenum::OneBit);
    XlWriteAttrUInt16(pdevobj, xlattr::SourceWidth, kPatternSide);
    XlWriteAttrUInt16(pdevobj, xlattr::SourceHeight, kPatternSide);
    // The pattern keeps its 16 by 16 source pixels and is scaled to this size, so the shading
    // looks equally coarse at different resolutions.
    XlWriteAttrUInt16Xy(pdevobj, xlattr::DestinationSize, side, side);
    XlWriteAttrPatternId(pdevobj, xlattr::PatternDefineID);
    XlWriteAttrUByte(pdevobj, xlattr::PatternPersistence, xlenum::TempPattern);
    XlWriteOperator(pdevobj, xlop::BeginRastPattern);
    XlWriteAttrUInt16(pdevobj, xlattr::StartLine, 0);
    XlWriteAttrUInt16(pdevobj, xlattr::BlockHeight, kPatternSide);
    XlWriteAttrUByte(pdevobj, xlattr::CompressMode, xlenum::NoCompression);
    XlWriteOperator(pdevobj, xlop::ReadRastPattern);
    const ShadingPatternBytes bytes = ShadingPatternFor(pdev.shadingPercent);
    // The length is taken from the same array that is written next; the two must agree, or the
    // printer would read operators as pattern data.
    XlWriteDataLength(pdevobj, static_cast<DWORD>(bytes.size()));
    XlBufferWrite(pdevobj, bytes.data(), bytes.size(), nullptr);
    XlWriteOperator(pdevobj, xlop::EndRastPattern);
    XlWriteAttrPatternId(pdevobj, xlattr::PatternSelectID);
}

}  // namespace

PaintColor BrushPaintColor(BRUSHOBJ* brush)
{
    if (brush == nullptr || brush->iSolidColor == kNoColor) {
        return PaintColor{};
    }
    const ULONG rgb = BRUSHOBJ_ulGetBrushColor(brush);
    // Unpacked like a normal colour, this failure value would give white, and the drawing would
    // vanish on white paper.
    if (rgb == kNoColor) {
        return PaintColor{};
    }
    // Red sits in the lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
    return PaintColor{static_cast<BYTE>(rgb & 0xFF), static_cast<BYTE>((rgb >> 8) & 0xFF),
                      static_cast<BYTE>((rgb >> 16) & 0xFF)};
}

BYTE GrayLevelOf(const PaintColor& color)
{
    // The weights add up to 16, so white stays 16 * 255 >> 4 = 255 and the result fits a byte;
    // pure red gives 1275 >> 4 = 79.
    return static_cast<BYTE>((5u * color.red + 9u * color.green + 2u * color.blue) >> 4);
}

// Writes an attribute without an operator, so the caller has to follow it with the source
// operator. Without the device's record nothing is written.
void XlWriteSolidColor(PDEVOBJ pdevobj, const PaintColor& color)
{
    const XlPdev* pdev = RecordOf(pdevobj);
    if (pdev == nullptr) {
        return;
    }
    if (pdev->isMono != 0) {
        XlWriteAttrUByte(pdevobj, xlattr::GrayLevel, GrayLevelOf(color));
    } else {
        const BYTE rgb[] = {color.red, color.green, color.blue};
        XlWriteAttrUByteArray(pdevobj, xlattr::RGBColor, rgb, sizeof rgb);
    }
}

bool XlSetPaintSourceColor(PDEVOBJ pdevobj, const PaintColor& color, BYTE sourceOperator)
{
    const XlPdev* pdev = RecordOf(pdevobj);
    if (pdev == nullptr) {
        return false;
    }
    XlWriteAttrUByte(pdevobj, xlattr::ROP3, xlenum::SourceCopyRop);
    XlWriteOperator(pdevobj, xlop::SetROP);
    // 100 % and above (no pattern covers them) is the colour itself. A pattern whose bytes could not
    // all be held would leave announced data short, so it needs room for all of it first.
    if (HasShadingPattern(pdev->shadingPercent) &&
        XlBufferReserve(*static_cast<XlPdev*>(pdevobj->pdevOEM), kPatternSectionBytes)) {
        WritePattern(pdevobj, *pdev, color);
    } else {
        // Also the way out when the buffer has no room for a pattern: the shading is lost, but the
        // object is still painted in its colour.
        WriteSolid(pdevobj, *pdev, color);
    }
    // Takes up the attribute left pending by either branch: the gray level, the RGB colour or the
    // pattern ID.
    XlWriteOperator(pdevobj, sourceOperator);
    return true;
}

bool XlSetPaintSource(PDEVOBJ pdevobj, BRUSHOBJ* brush, BYTE sourceOperator)
{
    return XlSetPaintSourceColor(pdevobj, BrushPaintColor(brush), sourceOperator);
}
