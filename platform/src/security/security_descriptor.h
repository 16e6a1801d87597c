// The stand-in's security descriptor: a block made by the SDDL conversion that keeps the text it
// was made from, so that the calls given one can record it.
#pragma once

#include <optional>
#include <string>

#include "win/security_attributes.h"

namespace standin::detail {

// The SDDL text of a descriptor made by ConvertStringSecurityDescriptorToSecurityDescriptorW;
// nullopt for null or for anything else.
std::optional<std::u16string> DescriptorText(PSECURITY_DESCRIPTOR descriptor);

}  // namespace standin::detail
