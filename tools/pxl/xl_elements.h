// The elements of a PCL XL stream as the reader hands them out: values, attributes, operators and
// their embedded data. Offsets count bytes from the start of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pxl/xl_tags.h"

namespace pxl {

struct Value {
    std::uint8_t tag = 0;  // the data-type tag as found in the stream
    ElementType element = ElementType::UByte;
    ValueShape shape = ValueShape::Scalar;
    // One entry for a scalar, 2 for an xy pair, 4 for a box, n for an array. A double holds every
    // 32-bit integer and every real32 exactly.
    std::vector<double> elements;

    std::string_view TypeName() const;
    std::size_t Count() const { return elements.size(); }
    // The element at index as an integer (reals cut toward zero); 0 past the end.
    std::int64_t Int(std::size_t index = 0) const;
    double Number(std::size_t index = 0) const;
    // The elements as bytes, for ubyte arrays that carry text.
    std::string Text() const;
};

struct Attribute {
    std::size_t offset = 0;  // first byte of the value
    std::uint16_t id = 0;
    bool wideId = false;     // announced by the two-byte attribute tag
    std::string_view name;   // empty when the id has no published name
    Value value;
};

struct EmbeddedData {
    std::size_t offset = 0;      // the tag that announces the data
    std::size_t dataOffset = 0;  // first byte of the data
    std::uint32_t length = 0;
    bool shortForm = false;      // announced with a one-byte length
};

struct Operator {
    std::size_t start = 0;   // first byte of the element: its first attribute, else the operator byte
    std::size_t offset = 0;  // the operator byte
    std::uint8_t code = 0;
    std::string_view name;
    std::vector<Attribute> attributes;
    std::optional<EmbeddedData> data;

    // The first attribute of that name or id, or null.
    const Attribute* Find(std::string_view attributeName) const;
    const Attribute* Find(std::uint16_t id) const;
};

}  // namespace pxl
