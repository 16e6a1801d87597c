// The boundary to the host's file system: a parsed Windows path is walked below the root folder
// one name at a time with openat(O_NOFOLLOW), so that no symbolic link is followed and nothing
// outside the root is reached. Names match exactly first, else without regard to ASCII case.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "files/windows_path.h"
#include "win/files.h"

namespace standin::detail {

// An owned file descriptor.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    int release();
    bool valid() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Where a path's last name lives: the open folder that holds it and the name on disk (the
// existing entry's spelling when one matches, else the name as written).
struct HostEntry {
    DWORD error = 0;
    UniqueFd folder;
    std::string name;          // UTF-8; for a drive's root: the drive folder's name in the root
    bool isDriveRoot = false;  // the path is "X:\" itself; `folder` is the root folder
    bool exists = false;
    struct stat info {};       // lstat of the entry when it exists
};

// Resolves a Windows path (already parsed) to its folder and entry. Errors: no root set, a
// missing folder on the way or a file used as folder (ERROR_PATH_NOT_FOUND), a symbolic link on
// the way (ERROR_ACCESS_DENIED).
HostEntry LookUp(const WindowsPath& path);
// Parses and resolves; `lastMayHaveWildcards` as for ParseWindowsPath.
HostEntry LookUp(std::u16string_view windowsPath, bool lastMayHaveWildcards = false);

// The entry's Windows attributes from its lstat: DIRECTORY, READONLY, REPARSE_POINT or NORMAL.
// A link to a folder (checked on the target's type only) also counts as DIRECTORY.
DWORD AttributesOf(int folder, const std::string& name, const struct stat& info);
bool IsReadOnly(const struct stat& info);
FILETIME FileTimeOf(const struct timespec& time);

// The Windows error for an errno of a file call.
DWORD ErrorFromErrno(int error);

// The root folder set through the control API.
std::optional<std::filesystem::path> CurrentRoot();

}  // namespace standin::detail
