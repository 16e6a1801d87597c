/*
 * Gives tolerant access to parsed values and attributes: an index past the end reads as zero and a
 * failed search returns null, so callers need no count check first.
 */
#include "pxl/xl_elements.h"

#include <cmath>

#include "pxl/xl_tags.h"

namespace pxl {

std::string_view Value::TypeName() const {
    if (auto info = DataTypeOf(tag)) return info->name;
    return "?";
}

std::int64_t Value::Int(std::size_t index) const {
    if (index >= elements.size()) return 0;
    double v = elements[index];
    // Reals from a damaged stream may be anything; keep the conversion defined.
    if (!std::isfinite(v) || v >= 9.2e18 || v <= -9.2e18) return 0;
    return static_cast<std::int64_t>(v);
}

double Value::Number(std::size_t index) const {
    return index < elements.size() ? elements[index] : 0.0;
}

std::string Value::Text() const {
    std::string text;
    text.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // Goes through Int, so an element outside a byte's range wraps: 321 becomes 0x41, 'A', and
        // -1 becomes 0xFF.
        text.push_back(static_cast<char>(static_cast<std::uint8_t>(Int(i) & 0xFF)));
    }
    return text;
}

const Attribute* Operator::Find(std::string_view attributeName) const {
    for (const Attribute& attribute : attributes) {
        // An unnamed attribute never matches, even when the name asked for is empty.
        if (!attribute.name.empty() && attribute.name == attributeName) return &attribute;
    }
    return nullptr;
}

const Attribute* Operator::Find(std::uint16_t id) const {
    for (const Attribute& attribute : attributes) {
        if (attribute.id == id) return &attribute;
    }
    return nullptr;
}

}  // namespace pxl
