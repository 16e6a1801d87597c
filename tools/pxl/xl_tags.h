// Byte values of the PCL XL binary stream: element tags and the data types they announce.
#pragma once

#include <cstddef>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pxl {

// Bytes that open a stream header line and fix the byte order of everything after it.
inline constexpr std::uint8_t kBindingAscii = 0x27;         // '\''
inline constexpr std::uint8_t kBindingHighByteFirst = 0x28; // '('
inline constexpr std::uint8_t kBindingLowByteFirst = 0x29;  // ')'

inline constexpr std::uint8_t kFirstOperator = 0x41;
inline constexpr std::uint8_t kLastOperator = 0xBF;

inline constexpr std::uint8_t kAttributeTag = 0xF8;      // one-byte attribute id follows
inline constexpr std::uint8_t kWideAttributeTag = 0xF9;  // two-byte attribute id follows
inline constexpr std::uint8_t kEmbeddedData = 0xFA;      // uint32 byte count, then the data
inline constexpr std::uint8_t kEmbeddedDataByte = 0xFB;  // ubyte byte count, then the data

inline constexpr std::uint8_t kEscape = 0x1B;
// The universal exit language sequence: ESC "%-12345X".
inline constexpr std::string_view kExitLanguage = "\x1b%-12345X";

enum class ElementType : std::uint8_t { UByte, UInt16, UInt32, SInt16, SInt32, Real32 };
enum class ValueShape : std::uint8_t { Scalar, Array, Xy, Box };

struct DataTypeInfo {
    ElementType element;
    ValueShape shape;
    std::string_view name;  // published type name, e.g. "uint16_xy"
};

// The data type announced by a tag byte, or nothing for a byte that is not a data-type tag.
std::optional<DataTypeInfo> DataTypeOf(std::uint8_t tag);

constexpr std::size_t ElementSize(ElementType element) {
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

// 1, 2 or 4; arrays carry their own count.
constexpr std::size_t ElementCount(ValueShape shape) {
    switch (shape) {
        case ValueShape::Scalar:
        case ValueShape::Array: return 1;
        case ValueShape::Xy: return 2;
        case ValueShape::Box: return 4;
    }
    return 1;
}

// Bytes that the stream allows between elements and that carry no meaning.
constexpr bool IsWhitespace(std::uint8_t byte) {
    return byte == 0x00 || (byte >= 0x09 && byte <= 0x0D) || byte == 0x20;
}

// What a byte opens where an element may start, for a reading that looks each byte up once.
enum class ElementStart : std::uint8_t {
    Unknown,
    Operator,
    Value,
    AttributeId,
    WideAttributeId,
    Data,
    ShortData,
    Whitespace,
    Escape,
};

struct ByteClass {
    ElementStart start = ElementStart::Unknown;
    // A value's: its index in DataTypes(), its shape and the bytes of each element.
    std::uint8_t type = 0;
    ValueShape shape = ValueShape::Scalar;
    std::uint8_t elementSize = 0;
};

// The data types, in tag order.
extern const std::array<DataTypeInfo, 24> kDataTypeList;
inline const DataTypeInfo* DataTypes() { return kDataTypeList.data(); }
// Every byte's class.
extern const std::array<ByteClass, 256> kByteClasses;

}  // namespace pxl
