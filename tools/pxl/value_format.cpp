/*
 * Turns decoded attribute values into text for display. The attribute functions put a label before
 * the value, and the typed forms add its type; all of them end in FormatValue, which picks the
 * notation by shape: a bare number, a list in parentheses or brackets, or quoted text for
 * printable byte arrays. Unless the full form is asked for, long arrays and texts are cut and
 * marked with dots.
 */
#include "pxl/value_format.h"

#include <charconv>
#include <cstdio>

namespace pxl {
namespace {

std::string Number(const Value& value, std::size_t index) {
    if (value.element != ElementType::Real32) return std::to_string(value.Int(index));
    char text[32];
    // Narrowed to float first, so that the shortest digits that restore the float are written: 0.1
    // rather than 0.10000000149011612. No terminator is written, hence the end pointer.
    auto result = std::to_chars(text, text + sizeof text, static_cast<float>(value.Number(index)));
    return std::string(text, result.ptr);
}

bool IsText(const Value& value) {
    // An empty array does not count as text and so prints as [] rather than as empty quotes.
    if (value.shape != ValueShape::Array || value.element != ElementType::UByte || value.elements.empty()) {
        return false;
    }
    for (double byte : value.elements) {
        if (byte < 0x20 || byte > 0x7E) return false;
    }
    return true;
}

std::string QuotedText(const Value& value, bool full) {
    std::string text = value.Text();
    // Cut before escaping, so the limit counts the value's own bytes and never splits a backslash
    // from its character. The dots stand outside the quotes, apart from dots in the text.
    bool cut = !full && text.size() > kShownTextBytes;
    if (cut) text.resize(kShownTextBytes);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out += cut ? "\"..." : "\"";
    return out;
}

std::string List(const Value& value, const char* open, const char* close, std::size_t limit) {
    std::string out = open;
    std::size_t shown = value.Count() < limit ? value.Count() : limit;
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) out += ", ";
        out += Number(value, i);
    }
    // With a limit of 3, the elements 1 to 5 give [1, 2, 3, ...].
    if (shown < value.Count()) out += ", ...";
    out += close;
    return out;
}

}  // namespace

std::string FormatValue(const Value& value, bool full) {
    switch (value.shape) {
        case ValueShape::Scalar: return value.Count() > 0 ? Number(value, 0) : std::string("?");
        case ValueShape::Xy:
        case ValueShape::Box: return List(value, "(", ")", 4);
        case ValueShape::Array:
            return IsText(value) ? QuotedText(value, full)
                                 : List(value, "[", "]", full ? value.Count() : kShownArrayElements);
    }
    return "?";
}

std::string FormatTypedValue(const Value& value, bool full) {
    std::string type(value.TypeName());
    // The count is the whole array's, even where the value after it is cut.
    if (value.shape == ValueShape::Array) type += "[" + std::to_string(value.Count()) + "]";
    return type + " " + FormatValue(value, full);
}

std::string AttributeLabel(const Attribute& attribute) {
    if (!attribute.name.empty()) return std::string(attribute.name);
    char text[24];
    std::snprintf(text, sizeof text, attribute.wideId ? "attr#0x%04x" : "attr#0x%02x", attribute.id);
    return text;
}

std::string FormatAttribute(const Attribute& attribute) {
    return AttributeLabel(attribute) + "=" + FormatValue(attribute.value);
}

std::string FormatTypedAttribute(const Attribute& attribute, bool full) {
    return AttributeLabel(attribute) + "=" + FormatTypedValue(attribute.value, full);
}

}  // namespace pxl
