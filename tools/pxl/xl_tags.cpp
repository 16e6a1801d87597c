/*
 * Holds the data-type table and derives two lookup tables from it at compile time: the type
 * descriptions by row number, and a class for each of the 256 byte values. A reader can look a
 * byte up once in kByteClasses and, for a value, use the stored row number as an index into
 * kDataTypeList, so both must keep the same row order. DataTypeOf finds the same descriptions by
 * tag with a linear search.
 */
#include "pxl/xl_tags.h"

#include <array>

namespace pxl {
namespace {

struct TagRow {
    std::uint8_t tag;
    DataTypeInfo info;
};

// A row's position is its type index elsewhere, and the header fixes the size of kDataTypeList at
// 24, so adding a row means changing the header too.
constexpr std::array<TagRow, 24> kDataTypes{{
    {0xC0, {ElementType::UByte, ValueShape::Scalar, "ubyte"}},
    {0xC1, {ElementType::UInt16, ValueShape::Scalar, "uint16"}},
    {0xC2, {ElementType::UInt32, ValueShape::Scalar, "uint32"}},
    {0xC3, {ElementType::SInt16, ValueShape::Scalar, "sint16"}},
    {0xC4, {ElementType::SInt32, ValueShape::Scalar, "sint32"}},
    {0xC5, {ElementType::Real32, ValueShape::Scalar, "real32"}},
    {0xC8, {ElementType::UByte, ValueShape::Array, "ubyte_array"}},
    {0xC9, {ElementType::UInt16, ValueShape::Array, "uint16_array"}},
    {0xCA, {ElementType::UInt32, ValueShape::Array, "uint32_array"}},
    {0xCB, {ElementType::SInt16, ValueShape::Array, "sint16_array"}},
    {0xCC, {ElementType::SInt32, ValueShape::Array, "sint32_array"}},
    {0xCD, {ElementType::Real32, ValueShape::Array, "real32_array"}},
    {0xD0, {ElementType::UByte, ValueShape::Xy, "ubyte_xy"}},
    {0xD1, {ElementType::UInt16, ValueShape::Xy, "uint16_xy"}},
    {0xD2, {ElementType::UInt32, ValueShape::Xy, "uint32_xy"}},
    {0xD3, {ElementType::SInt16, ValueShape::Xy, "sint16_xy"}},
    {0xD4, {ElementType::SInt32, ValueShape::Xy, "sint32_xy"}},
    {0xD5, {ElementType::Real32, ValueShape::Xy, "real32_xy"}},
    {0xE0, {ElementType::UByte, ValueShape::Box, "ubyte_box"}},
    {0xE1, {ElementType::UInt16, ValueShape::Box, "uint16_box"}},
    {0xE2, {ElementType::UInt32, ValueShape::Box, "uint32_box"}},
    {0xE3, {ElementType::SInt16, ValueShape::Box, "sint16_box"}},
    {0xE4, {ElementType::SInt32, ValueShape::Box, "sint32_box"}},
    {0xE5, {ElementType::Real32, ValueShape::Box, "real32_box"}},
}};

}  // namespace

// Tags have gaps, so 0xC6 gives nullopt, while 0xD1 gives the uint16_xy description.
std::optional<DataTypeInfo> DataTypeOf(std::uint8_t tag) {
    for (const TagRow& row : kDataTypes) {
        if (row.tag == tag) return row.info;
    }
    return std::nullopt;
}

constexpr std::array<DataTypeInfo, kDataTypes.size()> kDataTypeList = [] {
    std::array<DataTypeInfo, kDataTypes.size()> infos{};
    for (std::size_t i = 0; i < kDataTypes.size(); ++i) infos[i] = kDataTypes[i].info;
    return infos;
}();

// The operator range counts whole, named or not: 0x45 is classed as Operator. Bytes that match no
// branch and no data type, such as 0xC6, stay Unknown.
constexpr std::array<ByteClass, 256> kByteClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        ElementStart& start = classes[byte].start;
        if (IsWhitespace(static_cast<std::uint8_t>(byte))) start = ElementStart::Whitespace;
        else if (byte >= kFirstOperator && byte <= kLastOperator) start = ElementStart::Operator;
        else if (byte == kAttributeTag) start = ElementStart::AttributeId;
        else if (byte == kWideAttributeTag) start = ElementStart::WideAttributeId;
        else if (byte == kEmbeddedData) start = ElementStart::Data;
        else if (byte == kEmbeddedDataByte) start = ElementStart::ShortData;
        else if (byte == kEscape) start = ElementStart::Escape;
    }
    // Data-type tags start at 0xC0, past the last operator byte, so this second pass replaces only
    // Unknown entries. For 0xD1, row 13, the entry becomes Value with type 13, shape Xy and
    // element size 2.
    for (std::size_t i = 0; i < kDataTypes.size(); ++i) {
        const DataTypeInfo& info = kDataTypes[i].info;
        classes[kDataTypes[i].tag] = ByteClass{ElementStart::Value, static_cast<std::uint8_t>(i), info.shape,
                                               static_cast<std::uint8_t>(ElementSize(info.element))};
    }
    return classes;
}();

}  // namespace pxl
