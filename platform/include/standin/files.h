// Control of the stand-in file system, for the host and the tests: where the Windows-style
// paths live on the host, and a fixed clock.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "win/files.h"

namespace standin {

// Every Windows path lives below this host folder: "C:\ProgramData\x" is <root>/C/ProgramData/x.
// The folder and its drive folder "C" are created when missing. Until a root is set, every file
// call fails with ERROR_PATH_NOT_FOUND.
PLATFORM_API bool SetFileRoot(const std::filesystem::path& root);
PLATFORM_API std::optional<std::filesystem::path> FileRoot();

// The host path of a Windows path, by its names as written (no lookup on disk); nullopt for a
// path the file calls refuse (or with no root set).
PLATFORM_API std::optional<std::filesystem::path> HostPath(std::u16string_view windowsPath);

// While set, GetSystemTime and GetSystemTimeAsFileTime answer this time.
PLATFORM_API void SetFixedSystemTime(std::optional<FILETIME> time);

// The whole of a host file (a font, an image) in one read, sized from the file first; false when
// it cannot be opened or read to its end.
PLATFORM_API bool ReadHostFile(const std::filesystem::path& file, std::vector<BYTE>& bytes);

// Closes every open file and search handle, forgets the root and the fixed time.
PLATFORM_API void ResetFiles();

}  // namespace standin
