// Text forms of values and attributes for listings and page summaries.
#pragma once

#include <cstddef>
#include <string>

#include "pxl/xl_elements.h"

namespace pxl {

// Arrays longer than this are cut in listings and summaries.
inline constexpr std::size_t kShownArrayElements = 8;
inline constexpr std::size_t kShownTextBytes = 48;

// "5", "-1.5", "(2159, 2794)", "(0, 0, 10, 10)", "\"OTHER ENVELOPE\"", "[1, 2, 3]",
// "[1, 2, 3, 4, 5, 6, 7, 8, ...]". A ubyte array shows as text when every byte is printable ASCII.
// `full`: whole arrays and texts, nothing cut.
std::string FormatValue(const Value& value, bool full = false);
// With the data type: "ubyte 5", "uint16_xy (600, 600)", "ubyte_array[14] \"OTHER ENVELOPE\"".
std::string FormatTypedValue(const Value& value, bool full = false);
// The published name, or "attr#0x77" for an id without one.
std::string AttributeLabel(const Attribute& attribute);
// "Name=value" and "Name=type value".
std::string FormatAttribute(const Attribute& attribute);
std::string FormatTypedAttribute(const Attribute& attribute, bool full = false);

}  // namespace pxl
