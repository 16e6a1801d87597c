#include "pxl/xl_tags.h"

#include <array>

namespace pxl {
namespace {

struct TagRow {
    std::uint8_t tag;
    DataTypeInfo info;
};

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

std::optional<DataTypeInfo> DataTypeOf(std::uint8_t tag) {
    for (const TagRow& row : kDataTypes) {
        if (row.tag == tag) return row.info;
    }
    return std::nullopt;
}

std::size_t ElementSize(ElementType element) {
    switch (element) {
        case ElementType::UByte: return 1;
        case ElementType::UInt16:
        case ElementType::SInt16: return 2;
        case ElementType::UInt32:
        case ElementType::SInt32:
        case ElementType::Real32: return 4;
    }
    return 1;
}

std::size_t ElementCount(ValueShape shape) {
    switch (shape) {
        case ValueShape::Scalar:
        case ValueShape::Array: return 1;
        case ValueShape::Xy: return 2;
        case ValueShape::Box: return 4;
    }
    return 1;
}

bool IsWhitespace(std::uint8_t byte) {
    return byte == 0x00 || (byte >= 0x09 && byte <= 0x0D) || byte == 0x20;
}

}  // namespace pxl
