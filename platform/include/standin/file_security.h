// What the stand-in's file system recorded about folders' security, and what it grants.
//
// Writing in a folder (creating a file or folder in it, opening one of its files for writing) is
// decided by the nearest folder on the way up from it whose recorded descriptor decides: a deny
// ACE with a write right for the user decides "no", an allow ACE with one "yes" (ACEs in order,
// inheritance flags not considered; the user counts as WD, AU, IU and BU, and as BA when an
// administrator, standin/identity.h). A protected DACL ("D:P...") that grants nothing decides
// "no". Without a deciding descriptor the folder is open to every user. Refusals answer
// ERROR_ACCESS_DENIED.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win/types.h"

namespace standin {

// The SDDL text of the security descriptor that CreateDirectoryW was given when it created this
// folder; nullopt when it was created without one (or by other means), or no longer exists.
PLATFORM_API std::optional<std::u16string> FolderSecurityDescriptor(std::u16string_view windowsPath);

// Records (nullopt: forgets) a descriptor for an existing folder, as if it had been created with
// it. False for a missing folder or text that is not SDDL. ResetFiles forgets every record.
PLATFORM_API bool SetFolderSecurityDescriptor(std::u16string_view windowsPath, std::optional<std::u16string> sddl);

}  // namespace standin
