/*
 * Translates between the numeric codes of operators and attributes and their text names, in both
 * directions. Two row tables hold the pairs; at compile time they are spread into 256-entry
 * arrays, so going from code to name is one index. Going from name to code walks the rows instead.
 * Operators and attributes keep separate tables because their codes overlap: 0x41 is BeginSession
 * as an operator and ArcDirection as an attribute. The data is constant, so no call has to come
 * before another.
 */
#include "pxl/xl_names.h"

#include <array>

namespace pxl {
namespace {

// One pair of a table. The view points at a string literal, so names handed out from it stay valid
// for the whole run.
struct NameRow {
    std::uint16_t code;
    std::string_view name;
};

// The array's length is deduced from the rows, so a new row needs no count changed. Codes left
// out, such as 0x45, end up with an empty name.
constexpr std::array kOperators{
    NameRow{0x41, "BeginSession"},
    NameRow{0x42, "EndSession"},
    NameRow{0x43, "BeginPage"},
    NameRow{0x44, "EndPage"},
    NameRow{0x46, "VendorUnique"},
    NameRow{0x47, "Comment"},
    NameRow{0x48, "OpenDataSource"},
    NameRow{0x49, "CloseDataSource"},
    NameRow{0x4A, "EchoComment"},
    NameRow{0x4B, "Query"},
    NameRow{0x4C, "Diagnostic3"},
    NameRow{0x4F, "BeginFontHeader"},
    NameRow{0x50, "ReadFontHeader"},
    NameRow{0x51, "EndFontHeader"},
    NameRow{0x52, "BeginChar"},
    NameRow{0x53, "ReadChar"},
    NameRow{0x54, "EndChar"},
    NameRow{0x55, "RemoveFont"},
    NameRow{0x56, "SetCharAttributes"},
    NameRow{0x5B, "BeginStream"},
    NameRow{0x5C, "ReadStream"},
    NameRow{0x5D, "EndStream"},
    NameRow{0x5E, "ExecStream"},
    NameRow{0x5F, "RemoveStream"},
    NameRow{0x60, "PopGS"},
    NameRow{0x61, "PushGS"},
    NameRow{0x62, "SetClipReplace"},
    NameRow{0x63, "SetBrushSource"},
    NameRow{0x64, "SetCharAngle"},
    NameRow{0x65, "SetCharScale"},
    NameRow{0x66, "SetCharShear"},
    NameRow{0x67, "SetClipIntersect"},
    NameRow{0x68, "SetClipRectangle"},
    NameRow{0x69, "SetClipToPage"},
    NameRow{0x6A, "SetColorSpace"},
    NameRow{0x6B, "SetCursor"},
    NameRow{0x6C, "SetCursorRel"},
    NameRow{0x6D, "SetHalftoneMethod"},
    NameRow{0x6E, "SetFillMode"},
    NameRow{0x6F, "SetFont"},
    NameRow{0x70, "SetLineDash"},
    NameRow{0x71, "SetLineCap"},
    NameRow{0x72, "SetLineJoin"},
    NameRow{0x73, "SetMiterLimit"},
    NameRow{0x74, "SetPageDefaultCTM"},
    NameRow{0x75, "SetPageOrigin"},
    NameRow{0x76, "SetPageRotation"},
    NameRow{0x77, "SetPageScale"},
    NameRow{0x78, "SetPatternTxMode"},
    NameRow{0x79, "SetPenSource"},
    NameRow{0x7A, "SetPenWidth"},
    NameRow{0x7B, "SetROP"},
    NameRow{0x7C, "SetSourceTxMode"},
    NameRow{0x7D, "SetCharBoldValue"},
    NameRow{0x7F, "SetClipMode"},
    NameRow{0x80, "SetPathToClip"},
    NameRow{0x81, "SetCharSubMode"},
    NameRow{0x84, "CloseSubPath"},
    NameRow{0x85, "NewPath"},
    NameRow{0x86, "PaintPath"},
    NameRow{0x91, "ArcPath"},
    NameRow{0x93, "BezierPath"},
    NameRow{0x95, "BezierRelPath"},
    NameRow{0x96, "Chord"},
    NameRow{0x97, "ChordPath"},
    NameRow{0x98, "Ellipse"},
    NameRow{0x99, "EllipsePath"},
    NameRow{0x9B, "LinePath"},
    NameRow{0x9D, "LineRelPath"},
    NameRow{0x9E, "Pie"},
    NameRow{0x9F, "PiePath"},
    NameRow{0xA0, "Rectangle"},
    NameRow{0xA1, "RectanglePath"},
    NameRow{0xA2, "RoundRectangle"},
    NameRow{0xA3, "RoundRectanglePath"},
    NameRow{0xA8, "Text"},
    NameRow{0xA9, "TextPath"},
    NameRow{0xB0, "BeginImage"},
    NameRow{0xB1, "ReadImage"},
    NameRow{0xB2, "EndImage"},
    NameRow{0xB3, "BeginRastPattern"},
    NameRow{0xB4, "ReadRastPattern"},
    NameRow{0xB5, "EndRastPattern"},
    NameRow{0xB6, "BeginScan"},
    NameRow{0xB8, "EndScan"},
    NameRow{0xB9, "ScanLineRel"},
};

// Names must be unique here as well as ids: AttributeId returns the first row with a matching
// name, while ByCode keeps the last row written for an id, so a duplicate would make the two
// directions disagree.
constexpr std::array kAttributes{
    NameRow{0x02, "PaletteDepth"},
    NameRow{0x03, "ColorSpace"},
    NameRow{0x04, "NullBrush"},
    NameRow{0x05, "NullPen"},
    NameRow{0x06, "PaletteData"},
    NameRow{0x08, "PatternSelectID"},
    NameRow{0x09, "GrayLevel"},
    NameRow{0x0B, "RGBColor"},
    NameRow{0x0C, "PatternOrigin"},
    NameRow{0x0D, "NewDestinationSize"},
    NameRow{0x0E, "PrimaryArray"},
    NameRow{0x0F, "PrimaryDepth"},
    NameRow{0x21, "DeviceMatrix"},
    NameRow{0x22, "DitherMatrixDataType"},
    NameRow{0x23, "DitherOrigin"},
    NameRow{0x24, "MediaDestination"},
    NameRow{0x25, "MediaSize"},
    NameRow{0x26, "MediaSource"},
    NameRow{0x27, "MediaType"},
    NameRow{0x28, "Orientation"},
    NameRow{0x29, "PageAngle"},
    NameRow{0x2A, "PageOrigin"},
    NameRow{0x2B, "PageScale"},
    NameRow{0x2C, "ROP3"},
    NameRow{0x2D, "TxMode"},
    NameRow{0x2F, "CustomMediaSize"},
    NameRow{0x30, "CustomMediaSizeUnits"},
    NameRow{0x31, "PageCopies"},
    NameRow{0x32, "DitherMatrixSize"},
    NameRow{0x33, "DitherMatrixDepth"},
    NameRow{0x34, "SimplexPageMode"},
    NameRow{0x35, "DuplexPageMode"},
    NameRow{0x36, "DuplexPageSide"},
    NameRow{0x41, "ArcDirection"},
    NameRow{0x42, "BoundingBox"},
    NameRow{0x43, "DashOffset"},
    NameRow{0x44, "EllipseDimension"},
    NameRow{0x45, "EndPoint"},
    NameRow{0x46, "FillMode"},
    NameRow{0x47, "LineCapStyle"},
    NameRow{0x48, "LineJoinStyle"},
    NameRow{0x49, "MiterLength"},
    NameRow{0x4A, "LineDashStyle"},
    NameRow{0x4B, "PenWidth"},
    NameRow{0x4C, "Point"},
    NameRow{0x4D, "NumberOfPoints"},
    NameRow{0x4E, "SolidLine"},
    NameRow{0x4F, "StartPoint"},
    NameRow{0x50, "PointType"},
    NameRow{0x51, "ControlPoint1"},
    NameRow{0x52, "ControlPoint2"},
    NameRow{0x53, "ClipRegion"},
    NameRow{0x54, "ClipMode"},
    NameRow{0x62, "ColorDepth"},
    NameRow{0x63, "BlockHeight"},
    NameRow{0x64, "ColorMapping"},
    NameRow{0x65, "CompressMode"},
    NameRow{0x66, "DestinationBox"},
    NameRow{0x67, "DestinationSize"},
    NameRow{0x68, "PatternPersistence"},
    NameRow{0x69, "PatternDefineID"},
    NameRow{0x6B, "SourceHeight"},
    NameRow{0x6C, "SourceWidth"},
    NameRow{0x6D, "StartLine"},
    NameRow{0x6E, "PadBytesMultiple"},
    NameRow{0x6F, "BlockByteLength"},
    NameRow{0x73, "NumberOfScanLines"},
    NameRow{0x81, "CommentData"},
    NameRow{0x82, "DataOrg"},
    NameRow{0x86, "Measure"},
    NameRow{0x88, "SourceType"},
    NameRow{0x89, "UnitsPerMeasure"},
    NameRow{0x8B, "StreamName"},
    NameRow{0x8C, "StreamDataLength"},
    NameRow{0x8F, "ErrorReport"},
    NameRow{0xA1, "CharAngle"},
    NameRow{0xA2, "CharCode"},
    NameRow{0xA3, "CharDataSize"},
    NameRow{0xA4, "CharScale"},
    NameRow{0xA5, "CharShear"},
    NameRow{0xA6, "CharSize"},
    NameRow{0xA7, "FontHeaderLength"},
    NameRow{0xA8, "FontName"},
    NameRow{0xA9, "FontFormat"},
    NameRow{0xAA, "SymbolSet"},
    NameRow{0xAB, "TextData"},
    NameRow{0xAC, "CharSubModeArray"},
    NameRow{0xAF, "XSpacingData"},
    NameRow{0xB0, "YSpacingData"},
    NameRow{0xB1, "CharBoldValue"},
};

// The names by code, for a lookup per operator and attribute of a stream: one-byte codes index
// them directly (every published attribute id is below 256).
template <typename Table>
constexpr std::array<std::string_view, 256> ByCode(const Table& table) {
    // Value-initialised, so slots no row fills hold empty views, which is how the lookups report a
    // code without a name.
    std::array<std::string_view, 256> names{};
    // Row order does not matter while codes are unique, as a row writes only its own slot: the
    // EndPage row, 0x44, fills names[68]. A code of 256 or more would index past the array, which
    // the compiler rejects because both results are constexpr.
    for (const NameRow& row : table) names[row.code] = row.name;
    return names;
}

constexpr std::array<std::string_view, 256> kAttributeNames = ByCode(kAttributes);

// The reverse search compares names exactly, case included, and its cost grows with the table's
// length, so it suits occasional lookups rather than one per stream element.
template <typename Table>
std::optional<std::uint16_t> CodeIn(const Table& table, std::string_view name) {
    // Empty is what the forward lookups return for an unnamed code, so it must not turn into a
    // code here.
    if (name.empty()) return std::nullopt;
    for (const NameRow& row : table) {
        if (row.name == name) return row.code;
    }
    return std::nullopt;
}

}  // namespace

// The header declares this array extern, which gives it external linkage; a constexpr variable at
// namespace scope would otherwise be visible in this file only. OperatorName indexes it with an
// eight-bit code, so 256 entries cover each possible index.
constexpr std::array<std::string_view, 256> kOperatorNames = ByCode(kOperators);

// The id can have sixteen bits, so it is checked against the table's size: 0x25 gives MediaSize,
// while 0x0125 gives an empty view instead of reading past the end.
std::string_view AttributeName(std::uint16_t id) { return id < kAttributeNames.size() ? kAttributeNames[id] : std::string_view(); }

std::optional<std::uint8_t> OperatorCode(std::string_view name) {
    // The cast loses nothing, since the operator rows end at 0xB9: "EndPage" comes back as 0x44.
    if (auto code = CodeIn(kOperators, name)) return static_cast<std::uint8_t>(*code);
    return std::nullopt;
}

std::optional<std::uint16_t> AttributeId(std::string_view name) { return CodeIn(kAttributes, name); }

}  // namespace pxl
