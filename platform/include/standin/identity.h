// Control of who the stand-in's process runs as: the computer's and the user's names, and
// whether the user is an administrator (OpenPrinterW asking for PRINTER_ACCESS_ADMINISTER and
// keys below HKEY_LOCAL_MACHINE opened for writing are refused to an ordinary user).
#pragma once

#include <optional>
#include <string>

#include "win/types.h"

namespace standin {

inline constexpr const WCHAR* kDefaultComputerName = u"STANDIN-PC";
inline constexpr const WCHAR* kDefaultUserName = u"printuser";

// nullopt: the name cannot be had (GetComputerNameW / GetUserNameW fail).
PLATFORM_API void SetComputerName(std::optional<std::u16string> name);
PLATFORM_API void SetUserName(std::optional<std::u16string> name);
PLATFORM_API std::optional<std::u16string> ComputerName();
PLATFORM_API std::optional<std::u16string> UserName();

// An administrator by default.
PLATFORM_API void SetUserIsAdministrator(bool administrator);
PLATFORM_API bool UserIsAdministrator();

// The default names, an administrator.
PLATFORM_API void ResetIdentity();

}  // namespace standin
