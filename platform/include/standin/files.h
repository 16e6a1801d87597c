// Control of the stand-in file system, for the host and the tests: where the Windows-style
// paths live on the host, and a fixed clock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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

// The whole of a host file (a font, an image, a description): a regular file sized first, anything
// else (a pipe, a device) read as it comes, up to `maxBytes`. False when it cannot be opened or read
// to its end, is a folder, or holds more than `maxBytes`; `why` then says which, as the end of a
// sentence that names the file ("is a folder, not a file", "is larger than 16 MiB", "cannot be read (...)").
PLATFORM_API bool ReadHostFile(const std::filesystem::path& file, std::string& bytes, std::uint64_t maxBytes,
                               std::string& why);
PLATFORM_API bool ReadHostFile(const std::filesystem::path& file, std::vector<BYTE>& bytes, std::uint64_t maxBytes,
                               std::string& why);
// The same without a limit.
PLATFORM_API bool ReadHostFile(const std::filesystem::path& file, std::vector<BYTE>& bytes);
// "16 MiB", "100 bytes": a size limit in messages.
PLATFORM_API std::string HostFileSizeText(std::uint64_t bytes);

// Closes every open file and search handle, forgets the root and the fixed time.
PLATFORM_API void ResetFiles();

}  // namespace standin
