// WinFopen: the C runtime's fopen for paths in the ANSI code page, resolved like the other file
// calls (below the root, never through a link, the write test of recorded descriptors).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "files/folder_security.h"
#include "files/host_lookup.h"
#include "win/crt_files.h"
#include "win/errors.h"
#include "win/text.h"

using namespace standin::detail;

namespace {

// One mode string in two forms: flags for openat and stdioMode for fdopen, which must agree on the
// access. When writes is set, WinFopen also makes the read-only and parent folder checks.
struct OpenMode {
    int flags = 0;
    const char* stdioMode = nullptr;
    bool writes = false;
};

// Fills out only on success. After the first letter '+', 'b' and 't' may come in any order, so
// "rt+" gives O_RDWR, "r+b" and writes set. The stream mode is binary whichever letter was given.
bool ParseMode(const char* mode, OpenMode& out)
{
    if (mode == nullptr || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) {
        return false;
    }
    bool plus = false;
    for (const char* c = mode + 1; *c != 0; ++c) {
        if (*c == '+') {
            plus = true;
        } else if (*c != 'b' && *c != 't') {
            return false;
        }
    }
    switch (mode[0]) {
    case 'r':
        out = {plus ? O_RDWR : O_RDONLY, plus ? "r+b" : "rb", plus};
        break;
    case 'w':
        out = {(plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC, plus ? "w+b" : "wb", true};
        break;
    default:
        out = {(plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND, plus ? "a+b" : "ab", true};
        break;
    }
    return true;
}

std::FILE* Fail(DWORD error, int errnoValue)
{
    SetLastError(error);
    errno = errnoValue;
    return nullptr;
}

}  // namespace

extern "C" std::FILE* WinFopen(const char* ansiPath, const char* mode)
{
    OpenMode open;
    if (ansiPath == nullptr || !ParseMode(mode, open)) {
        return Fail(ERROR_INVALID_PARAMETER, EINVAL);
    }
    // The first call only measures. A length of -1 includes the terminator in the count, so "C:\a"
    // gives 5 and the path keeps 4 units after pop_back. An empty path still counts 1.
    const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansiPath, -1, nullptr, 0);
    if (length <= 0) {
        return Fail(ERROR_INVALID_PARAMETER, EINVAL);
    }
    std::u16string path(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansiPath, -1, path.data(), length);
    path.pop_back();  // the converted terminator

    const WindowsPath parsed = ParseWindowsPath(path);
    HostEntry entry = LookUp(parsed);
    if (entry.error != 0) {
        return Fail(entry.error, entry.error == ERROR_ACCESS_DENIED ? EACCES : ENOENT);
    }
    // Refused on the looked-up entry, before anything is opened. O_NOFOLLOW below covers a link
    // that takes the name's place afterwards.
    if (entry.isDriveRoot || (entry.exists && (S_ISLNK(entry.info.st_mode) || S_ISDIR(entry.info.st_mode)))) {
        return Fail(ERROR_ACCESS_DENIED, EACCES);
    }
    if (!entry.exists && !open.writes) {
        return Fail(ERROR_FILE_NOT_FOUND, ENOENT);
    }
    if (open.writes) {
        if (entry.exists && IsReadOnly(entry.info)) {
            return Fail(ERROR_ACCESS_DENIED, EACCES);
        }
        if (const DWORD denied = CheckWriteInParent(parsed)) {
            return Fail(denied, EACCES);
        }
    }
    UniqueFd fd(::openat(entry.folder.get(), entry.name.c_str(), open.flags | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        // Saved first, because the calls that follow may change errno.
        const int error = errno;
        return Fail(ErrorFromErrno(error), error);
    }
    // fdopen takes the descriptor over only when it succeeds. Until release() it belongs to fd, so
    // the failure path must not release it.
    std::FILE* file = ::fdopen(fd.get(), open.stdioMode);
    if (file == nullptr) {
        const int error = errno;
        return Fail(ErrorFromErrno(error), error);
    }
    fd.release();  // the stream owns it now
    return file;
}
