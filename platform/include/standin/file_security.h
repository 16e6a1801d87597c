// What the stand-in's file system recorded about folders' security.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win/types.h"

namespace standin {

// The SDDL text of the security descriptor that CreateDirectoryW was given when it created this
// folder; nullopt when it was created without one (or by other means), or no longer exists.
PLATFORM_API std::optional<std::u16string> FolderSecurityDescriptor(std::u16string_view windowsPath);

}  // namespace standin
