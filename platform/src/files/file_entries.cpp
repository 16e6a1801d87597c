// Operations on folder entries: attributes, deletion, folder creation and removal, renames.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "core/wide_utf8.h"
#include "files/file_system_state.h"
#include "files/folder_security.h"
#include "security/security_descriptor.h"
#include "win/errors.h"

using namespace standin::detail;

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

std::u16string_view View(LPCWSTR text) { return std::u16string_view(text, WideLength(text)); }

BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

// Whether every open handle of the file allows it to be deleted or renamed.
bool DeleteShared(const struct stat& info)
{
    auto& state = FileSystem();
    std::lock_guard guard(state.lock);
    for (const auto& file : OpenFilesOf(state, info.st_dev, info.st_ino)) {
        if ((file->share & FILE_SHARE_DELETE) == 0) {
            return false;
        }
    }
    return true;
}

// The entry of a path that is to be deleted, removed or renamed; a drive root never is, its error
// then ERROR_ACCESS_DENIED.
HostEntry LookUpChangeable(LPCWSTR path)
{
    HostEntry entry = LookUp(View(path));
    if (entry.error == 0 && entry.isDriveRoot) {
        entry.error = ERROR_ACCESS_DENIED;
    }
    return entry;
}

// What stops an existing entry from being deleted or replaced, or 0: a folder or a read-only file
// is denied, a file open without delete sharing is in use. A link goes freely.
DWORD RemovalBlocked(const struct stat& info)
{
    if (S_ISLNK(info.st_mode)) {
        return 0;
    }
    if (S_ISDIR(info.st_mode) || IsReadOnly(info)) {
        return ERROR_ACCESS_DENIED;
    }
    return DeleteShared(info) ? 0 : ERROR_SHARING_VIOLATION;
}

bool LinksToFolder(const HostEntry& entry)
{
    struct stat target {};
    return ::fstatat(entry.folder.get(), entry.name.c_str(), &target, 0) == 0 && S_ISDIR(target.st_mode);
}

}  // namespace

extern "C" DWORD GetFileAttributesW(LPCWSTR fileName)
{
    if (fileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    HostEntry entry = LookUp(View(fileName));
    if (entry.error != 0 || !entry.exists) {
        SetLastError(entry.error != 0 ? entry.error : ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(entry.folder.get(), entry.name, entry.info);
}

extern "C" BOOL SetFileAttributesW(LPCWSTR fileName, DWORD fileAttributes)
{
    if (fileName == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    HostEntry entry = LookUp(View(fileName));
    if (entry.error != 0 || !entry.exists) {
        return Fail(entry.error != 0 ? entry.error : ERROR_FILE_NOT_FOUND);
    }
    if (S_ISLNK(entry.info.st_mode)) {
        return TRUE;  // a link has no permission bits of its own, and its target is not touched
    }
    mode_t mode = entry.info.st_mode & 07777;
    mode = (fileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? (mode & ~kWriteBits) : (mode | S_IWUSR);
    if (::fchmodat(entry.folder.get(), entry.name.c_str(), mode, 0) != 0) {
        return Fail(ErrorFromErrno(errno));
    }
    return TRUE;
}

extern "C" BOOL DeleteFileW(LPCWSTR fileName)
{
    if (fileName == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    HostEntry entry = LookUpChangeable(fileName);
    if (entry.error != 0) {
        return Fail(entry.error);
    }
    if (!entry.exists) {
        return Fail(ERROR_FILE_NOT_FOUND);
    }
    if (const DWORD blocked = RemovalBlocked(entry.info); blocked != 0) {
        return Fail(blocked);
    }
    if (::unlinkat(entry.folder.get(), entry.name.c_str(), 0) != 0) {
        return Fail(ErrorFromErrno(errno));
    }
    return TRUE;
}

extern "C" BOOL RemoveDirectoryW(LPCWSTR pathName)
{
    if (pathName == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    HostEntry entry = LookUpChangeable(pathName);
    if (entry.error != 0) {
        return Fail(entry.error);
    }
    if (!entry.exists) {
        return Fail(ERROR_FILE_NOT_FOUND);
    }
    if (S_ISLNK(entry.info.st_mode)) {
        // The link goes, never what it points at.
        if (!LinksToFolder(entry)) {
            return Fail(ERROR_DIRECTORY);
        }
        if (::unlinkat(entry.folder.get(), entry.name.c_str(), 0) != 0) {
            return Fail(ErrorFromErrno(errno));
        }
        return TRUE;
    }
    if (!S_ISDIR(entry.info.st_mode)) {
        return Fail(ERROR_DIRECTORY);
    }
    if (IsReadOnly(entry.info)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (::unlinkat(entry.folder.get(), entry.name.c_str(), AT_REMOVEDIR) != 0) {
        return Fail(errno == EEXIST ? ERROR_DIR_NOT_EMPTY : ErrorFromErrno(errno));
    }
    return TRUE;
}

extern "C" BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes)
{
    if (pathName == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    HostEntry entry = LookUp(View(pathName));
    if (entry.error != 0) {
        return Fail(entry.error);
    }
    if (entry.exists) {
        return Fail(ERROR_ALREADY_EXISTS);
    }
    if (const DWORD denied = CheckWriteInParent(View(pathName)); denied != 0) {
        return Fail(denied);
    }
    if (::mkdirat(entry.folder.get(), entry.name.c_str(), 0755) != 0) {
        return Fail(ErrorFromErrno(errno));
    }
    // Recorded (or an earlier record of a reused inode forgotten) so that tests can read it back.
    struct stat created {};
    if (::fstatat(entry.folder.get(), entry.name.c_str(), &created, AT_SYMLINK_NOFOLLOW) == 0) {
        RecordFolderSecurity(created, securityAttributes != nullptr
                                          ? DescriptorText(securityAttributes->lpSecurityDescriptor)
                                          : std::nullopt);
    }
    return TRUE;
}

extern "C" BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags)
{
    if (existingFileName == nullptr || newFileName == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    HostEntry source = LookUpChangeable(existingFileName);
    if (source.error != 0) {
        return Fail(source.error);
    }
    if (!source.exists) {
        return Fail(ERROR_FILE_NOT_FOUND);
    }
    HostEntry target = LookUpChangeable(newFileName);
    if (target.error != 0) {
        return Fail(target.error);
    }
    if (!S_ISLNK(source.info.st_mode) && !DeleteShared(source.info)) {
        return Fail(ERROR_SHARING_VIOLATION);
    }
    const bool sameEntry = target.exists && target.info.st_dev == source.info.st_dev &&
                           target.info.st_ino == source.info.st_ino;
    // A target that differs from the source only in case is the source itself: the rename
    // then changes the spelling.
    std::string targetName = sameEntry ? Utf16ToUtf8(ParseWindowsPath(View(newFileName)).names.back()) : target.name;
    if (target.exists && !sameEntry) {
        if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) {
            return Fail(ERROR_ALREADY_EXISTS);
        }
        if (const DWORD blocked = RemovalBlocked(target.info); blocked != 0) {
            return Fail(blocked);
        }
    }
    // One rename: the target is replaced in a single step, or (without replacing) never
    // overwritten by a file that appeared in the meantime.
    const unsigned renameFlags = (flags & MOVEFILE_REPLACE_EXISTING) != 0 || sameEntry ? 0u : RENAME_NOREPLACE;
    if (::renameat2(source.folder.get(), source.name.c_str(), target.folder.get(), targetName.c_str(), renameFlags) !=
        0) {
        const int error = errno;
        if (error == EXDEV && (flags & MOVEFILE_COPY_ALLOWED) != 0) {
            return Fail(ERROR_NOT_SUPPORTED);
        }
        return Fail(error == EINVAL ? ERROR_ACCESS_DENIED : ErrorFromErrno(error));
    }
    return TRUE;
}
