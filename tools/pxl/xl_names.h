// Published names of the PCL XL operators and attributes (protocol class 2.x).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pxl {

// Empty for a byte that names no operator.
std::string_view OperatorName(std::uint8_t code);
// Empty for an id without a published name.
std::string_view AttributeName(std::uint16_t id);

std::optional<std::uint8_t> OperatorCode(std::string_view name);
std::optional<std::uint16_t> AttributeId(std::string_view name);

}  // namespace pxl
