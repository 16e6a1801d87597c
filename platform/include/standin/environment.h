// Control of the stand-in's environment variables (win/environment.h). None is set initially.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win/types.h"

namespace standin {

// nullopt removes the variable.
PLATFORM_API void SetEnvironmentVariable(std::u16string_view name, std::optional<std::u16string> value);
PLATFORM_API std::optional<std::u16string> EnvironmentVariable(std::u16string_view name);
PLATFORM_API void ResetEnvironment();

}  // namespace standin
