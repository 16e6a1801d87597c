// The security descriptors recorded for folders (by CreateDirectoryW, or set by the control API),
// and the write test that the file calls apply with them: writing in a folder is decided by the
// nearest recorded descriptor on the way up from it that decides (see security/sddl_access.h);
// a folder with no deciding descriptor above it is open to every user.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "files/windows_path.h"

namespace standin::detail {

// Records (or with nullopt forgets) the SDDL text for the folder with this lstat.
void RecordFolderSecurity(const struct stat& folder, std::optional<std::u16string> sddl);
// 0 when the user may create entries in the folder that holds `path` (and write its files);
// ERROR_ACCESS_DENIED otherwise.
DWORD CheckWriteInParent(const WindowsPath& path);
DWORD CheckWriteInParent(std::u16string_view windowsPath);
void ForgetFolderSecurity();

}  // namespace standin::detail
