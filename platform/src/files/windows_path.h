// Parsing of Windows-style absolute paths into a drive and a list of names, lexically: "." and
// ".." are resolved here (links are never followed, so this is also the path on disk).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

namespace standin::detail {

struct WindowsPath {
    DWORD error = 0;          // non-zero: the path is refused with this code
    char16_t drive = 0;       // upper-case drive letter
    std::vector<std::u16string> names;  // below the drive's root; empty for the root itself
};

// Accepts "X:\a\b" (and '/' as separator, repeated separators, a "\\?\" prefix). Refuses a
// relative, drive-relative or UNC path (ERROR_BAD_PATHNAME), a path of MAX_PATH characters or
// more (ERROR_FILENAME_EXCED_RANGE), one whose ".." would climb above the drive
// (ERROR_ACCESS_DENIED), and names with characters Windows forbids (ERROR_INVALID_NAME);
// wildcards are allowed in the last name only when `lastMayHaveWildcards`. Trailing dots and
// spaces of a name are dropped, as Windows does.
WindowsPath ParseWindowsPath(std::u16string_view path, bool lastMayHaveWildcards = false);

bool HasWildcards(std::u16string_view name);

}  // namespace standin::detail
