/*
 * Resolves a parsed Windows path to an open descriptor for the containing folder plus the last
 * name's spelling and lstat, and translates host modes, times and errnos to their Windows forms.
 * LookUp opens the configured root, treats the drive letter as the first folder name, and at each
 * step replaces the folder it holds with the next one down. Callers can then work relative to the
 * returned folder instead of resolving the path again. A missing last name is not an error, except
 * when it is the drive itself.
 */
#include "files/host_lookup.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/wide_utf8.h"
#include "files/file_system_state.h"
#include "win/errors.h"

namespace standin::detail {

UniqueFd::~UniqueFd()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        // release() empties `other`, so just one object closes the descriptor; without the
        // self-check above, a self-move would close its own.
        fd_ = other.release();
    }
    return *this;
}

int UniqueFd::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

namespace {

bool EqualsIgnoringAsciiCase8(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    // Both must end together: "ab" against "abc" leaves the loop at i = 2 with 'c' still unread,
    // so they differ. Bytes outside A-Z are compared as they are, so accented letters in UTF-8
    // stay case-sensitive.
    return i == a.size() && b[i] == 0;
}

// The spelling on disk of `name` in `folder`: the exact name when it exists, else the first
// entry equal without regard to ASCII case; nullopt when none matches.
std::optional<std::string> FindOnDisk(int folder, const std::string& name, struct stat& info)
{
    // Trying the exact name first spares the scan, and keeps "Data" and "data" apart when both
    // exist.
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        return name;
    }
    // closedir closes the descriptor given to fdopendir, so the scan needs its own. Opening "."
    // also starts at the first entry, whereas a dup would share the read position with `folder`.
    const int copy = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0) {
        return std::nullopt;
    }
    DIR* dir = ::fdopendir(copy);
    if (dir == nullptr) {
        ::close(copy);
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (dirent* entry = ::readdir(dir)) {
        // An entry can vanish between readdir and fstatat; it is then passed over. On a match,
        // `info` holds that entry's lstat.
        if (EqualsIgnoringAsciiCase8(name, entry->d_name) &&
            ::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

HostEntry Failed(DWORD error)
{
    HostEntry entry;
    entry.error = error;
    return entry;
}

}  // namespace

std::optional<std::filesystem::path> CurrentRoot()
{
    auto& state = FileSystem();
    std::lock_guard guard(state.lock);
    return state.root;
}

HostEntry LookUp(const WindowsPath& path)
{
    if (path.error != 0) {
        return Failed(path.error);
    }
    // Works on a copy taken under the lock, so a change of root during the walk does not affect
    // this lookup.
    const auto root = CurrentRoot();
    if (!root) {
        return Failed(ERROR_PATH_NOT_FOUND);
    }
    UniqueFd folder(::open(root->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) {
        return Failed(ERROR_PATH_NOT_FOUND);
    }
    // The drive is the first name below the root; the path's names follow.
    std::vector<std::string> names;
    names.push_back(std::string(1, static_cast<char>(path.drive)));
    for (const auto& name : path.names) {
        names.push_back(Utf16ToUtf8(name));
    }
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        struct stat info {};
        const auto onDisk = FindOnDisk(folder.get(), names[i], info);
        if (!onDisk) {
            return Failed(ERROR_PATH_NOT_FOUND);
        }
        if (S_ISLNK(info.st_mode)) {
            return Failed(ERROR_ACCESS_DENIED);
        }
        if (!S_ISDIR(info.st_mode)) {
            return Failed(ERROR_PATH_NOT_FOUND);
        }
        // O_NOFOLLOW repeats the link test above, because the entry can be replaced by a link
        // between the lstat and this open.
        UniqueFd next(::openat(folder.get(), onDisk->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            return Failed(errno == ELOOP ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
        }
        folder = std::move(next);
    }
    HostEntry entry;
    entry.isDriveRoot = path.names.empty();
    entry.name = names.back();
    // When nothing matches, `name` keeps the caller's spelling and `exists` stays false, which is
    // what a call that creates the entry needs.
    if (auto onDisk = FindOnDisk(folder.get(), entry.name, entry.info)) {
        entry.exists = true;
        entry.name = *onDisk;
    } else if (entry.isDriveRoot) {
        return Failed(ERROR_PATH_NOT_FOUND);  // no such drive
    }
    entry.folder = std::move(folder);
    return entry;
}

HostEntry LookUp(std::u16string_view windowsPath, bool lastMayHaveWildcards)
{
    return LookUp(ParseWindowsPath(windowsPath, lastMayHaveWildcards));
}

// Looks at the owner's write bit alone; group and other bits, and who is asking, play no part.
bool IsReadOnly(const struct stat& info) { return (info.st_mode & S_IWUSR) == 0; }

DWORD AttributesOf(int folder, const std::string& name, const struct stat& info)
{
    if (S_ISLNK(info.st_mode)) {
        DWORD attributes = FILE_ATTRIBUTE_REPARSE_POINT;
        struct stat target {};
        // Flag 0 makes fstatat follow the link, here just to learn the target's type. A dangling
        // link fails the call and is reported as REPARSE_POINT only.
        if (::fstatat(folder, name.c_str(), &target, 0) == 0 && S_ISDIR(target.st_mode)) {
            attributes |= FILE_ATTRIBUTE_DIRECTORY;
        }
        return attributes;
    }
    DWORD attributes = 0;
    if (S_ISDIR(info.st_mode)) {
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    }
    if (IsReadOnly(info)) {
        attributes |= FILE_ATTRIBUTE_READONLY;
    }
    // NORMAL is valid only on its own, so it stands in when no other attribute was set.
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

FILETIME FileTimeOf(const struct timespec& time)
{
    constexpr long long kUnixEpochInFileTime = 116444736000000000LL;
    // Shifts Unix time to the 1601 origin in 100 ns ticks: 1 s and 250 ns after the Unix epoch
    // gives the constant + 10000000 + 2, the rest under 100 ns being dropped. Times before 1601
    // come out negative and are clamped to 0.
    long long ticks = kUnixEpochInFileTime + static_cast<long long>(time.tv_sec) * 10000000LL + time.tv_nsec / 100;
    if (ticks < 0) {
        ticks = 0;
    }
    const auto value = static_cast<unsigned long long>(ticks);
    return FILETIME{static_cast<DWORD>(value & 0xFFFFFFFFu), static_cast<DWORD>(value >> 32)};
}

DWORD ErrorFromErrno(int error)
{
    // Call this only after a failure, with errno saved before other calls can change it: 0, like
    // any errno not listed, becomes ERROR_GEN_FAILURE.
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case ELOOP:
    case EROFS:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
        return ERROR_DISK_FULL;
    case EBUSY:
        return ERROR_SHARING_VIOLATION;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_GEN_FAILURE;
    }
}

}  // namespace standin::detail
