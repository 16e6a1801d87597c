// Published names of the PCL XL operators and attributes (protocol class 2.x).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pxl {

extern const std::array<std::string_view, 256> kOperatorNames;

// Empty for a byte that names no operator.
inline std::string_view OperatorName(std::uint8_t code) { return kOperatorNames[code]; }
// Empty for an id without a published name.
std::string_view AttributeName(std::uint16_t id);

std::optional<std::uint8_t> OperatorCode(std::string_view name);
std::optional<std::uint16_t> AttributeId(std::string_view name);

}  // namespace pxl
