// CreateFileW and the calls on an open file handle.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "core/wide_utf8.h"
#include "files/file_system_state.h"
#include "files/folder_security.h"
#include "win/errors.h"

using namespace standin::detail;

namespace {

// GENERIC_ALL is in both masks, so it counts as reading and writing.
constexpr DWORD kReadAccess = GENERIC_READ | GENERIC_ALL;
constexpr DWORD kWriteAccess = GENERIC_WRITE | GENERIC_ALL;

// Reduces a request to the two bits the rest of the file tests; other bits are dropped.
// GENERIC_ALL becomes GENERIC_READ | GENERIC_WRITE. A request of 0 stays 0: the file can be opened
// and measured, but ReadFile and WriteFile deny it.
DWORD NormalisedAccess(DWORD desired)
{
    DWORD access = 0;
    if ((desired & kReadAccess) != 0) {
        access |= GENERIC_READ;
    }
    if ((desired & kWriteAccess) != 0) {
        access |= GENERIC_WRITE;
    }
    return access;
}

// Two opens of one file agree when each allows what the other does.
bool SharingAllows(const FileObject& open, DWORD access, DWORD share)
{
    // First what the existing open permits the new one. If it shares only FILE_SHARE_READ, a new
    // open with GENERIC_WRITE fails here, however much the new one shares.
    if ((access & GENERIC_READ) != 0 && (open.share & FILE_SHARE_READ) == 0) {
        return false;
    }
    if ((access & GENERIC_WRITE) != 0 && (open.share & FILE_SHARE_WRITE) == 0) {
        return false;
    }
    // Then the reverse: the new open must permit the access the existing one already has. An
    // access of 0 on either side conflicts with nothing.
    if ((open.access & GENERIC_READ) != 0 && (share & FILE_SHARE_READ) == 0) {
        return false;
    }
    if ((open.access & GENERIC_WRITE) != 0 && (share & FILE_SHARE_WRITE) == 0) {
        return false;
    }
    return true;
}

HANDLE FailHandle(DWORD error)
{
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

// The returned shared pointer keeps the object alive for the whole call, even if another thread
// closes the handle meanwhile. Callers treat null as an invalid handle.
std::shared_ptr<FileObject> FileOf(HANDLE handle) { return LookupHandleAs<FileObject>(handle); }

// Moves the file position; the new position or -1 with the last error set.
long long Seek(FileObject& file, long long distance, DWORD method)
{
    long long base = 0;
    switch (method) {
    case FILE_BEGIN:
        break;
    case FILE_CURRENT:
        base = ::lseek(file.fd.get(), 0, SEEK_CUR);
        break;
    case FILE_END: {
        struct stat info {};
        // A failed fstat gives -1 and leaves errno set, so the test after the switch reports it in
        // the same way as a failed lseek.
        base = ::fstat(file.fd.get(), &info) == 0 ? info.st_size : -1;
        break;
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (base < 0) {
        SetLastError(ErrorFromErrno(errno));
        return -1;
    }
    // Both bounds are tested before the position changes. From base 10 a distance of -10 gives 0
    // and is accepted, while -11 is refused. The upper test subtracts from the maximum because
    // adding first could overflow; base is not negative here, so the lower sum cannot.
    if ((distance < 0 && base + distance < 0) ||
        (distance > 0 && base > std::numeric_limits<long long>::max() - distance)) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return -1;
    }
    const long long position = base + distance;
    // A position beyond the end is accepted. The file grows only when something is written there.
    if (::lseek(file.fd.get(), position, SEEK_SET) < 0) {
        SetLastError(ErrorFromErrno(errno));
        return -1;
    }
    return position;
}

}  // namespace

// Checks run from the arguments to the path, the parent folder, and then the existing entry with
// its sharing. The file is opened, and possibly truncated, only after all of them pass, so a
// refused call leaves its content alone. The security attributes and the last handle are not used.
extern "C" HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                              DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE)
{
    if (fileName == nullptr || creationDisposition < CREATE_NEW || creationDisposition > TRUNCATE_EXISTING) {
        return FailHandle(ERROR_INVALID_PARAMETER);
    }
    if ((flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) != 0) {
        return FailHandle(ERROR_NOT_SUPPORTED);  // refused rather than ignored: the file would stay
    }
    const DWORD access = NormalisedAccess(desiredAccess);
    if (creationDisposition == TRUNCATE_EXISTING && (access & GENERIC_WRITE) == 0) {
        return FailHandle(ERROR_INVALID_PARAMETER);
    }
    HostEntry entry = LookUp(std::u16string_view(fileName, WideLength(fileName)));
    if (entry.error != 0) {
        return FailHandle(entry.error);
    }
    if (entry.isDriveRoot) {
        return FailHandle(ERROR_ACCESS_DENIED);
    }
    // Creating, truncating or writing the file needs write access in its folder.
    const bool creates = !entry.exists && creationDisposition != OPEN_EXISTING && creationDisposition != TRUNCATE_EXISTING;
    // CREATE_ALWAYS is included even for read access, since it either creates the file or empties
    // it.
    if ((access & GENERIC_WRITE) != 0 || creates || creationDisposition == CREATE_ALWAYS) {
        if (const DWORD denied = CheckWriteInParent(std::u16string_view(fileName, WideLength(fileName)))) {
            return FailHandle(denied);
        }
    }

    int openFlags = O_CLOEXEC | O_NOFOLLOW;
    if ((access & GENERIC_WRITE) != 0) {
        openFlags |= (access & GENERIC_READ) != 0 ? O_RDWR : O_WRONLY;
    } else {
        openFlags |= O_RDONLY;
    }
    DWORD successError = NO_ERROR;
    auto& state = FileSystem();
    std::lock_guard guard(state.lock);  // held from the checks to the registration of the open
    if (entry.exists) {
        if (S_ISLNK(entry.info.st_mode) || S_ISDIR(entry.info.st_mode)) {
            return FailHandle(ERROR_ACCESS_DENIED);
        }
        if (creationDisposition == CREATE_NEW) {
            return FailHandle(ERROR_FILE_EXISTS);
        }
        const bool truncates = creationDisposition == CREATE_ALWAYS || creationDisposition == TRUNCATE_EXISTING;
        if (IsReadOnly(entry.info) && ((access & GENERIC_WRITE) != 0 || truncates)) {
            return FailHandle(ERROR_ACCESS_DENIED);
        }
        // Truncating counts as a write for the sharing test, even if the caller asked only to
        // read. With an existing open that shares only reading, CREATE_ALWAYS with GENERIC_READ
        // therefore ends in ERROR_SHARING_VIOLATION.
        for (const auto& open : OpenFilesOf(state, entry.info.st_dev, entry.info.st_ino)) {
            if (!SharingAllows(*open, truncates ? (access | GENERIC_WRITE) : access, shareMode)) {
                return FailHandle(ERROR_SHARING_VIOLATION);
            }
        }
        if (truncates) {
            openFlags |= O_TRUNC;
            if ((openFlags & O_ACCMODE) == O_RDONLY) {
                openFlags = (openFlags & ~O_ACCMODE) | O_RDWR;  // truncation needs a writable descriptor
            }
        }
        // The call still succeeds; this last error is how a caller learns that the file was there
        // before.
        if (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS) {
            successError = ERROR_ALREADY_EXISTS;
        }
    } else {
        if (creationDisposition == OPEN_EXISTING || creationDisposition == TRUNCATE_EXISTING) {
            return FailHandle(ERROR_FILE_NOT_FOUND);
        }
        // O_EXCL makes the open fail if the name has appeared since the lookup, instead of opening
        // a file that none of the checks above have seen. That failure becomes ERROR_FILE_EXISTS
        // below.
        openFlags |= O_CREAT | O_EXCL;
    }
    // The mode matters only when the file is created. With 0444 the descriptor from this open can
    // still write; later opens for writing meet the read-only check.
    const mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0644;
    UniqueFd fd(::openat(entry.folder.get(), entry.name.c_str(), openFlags, mode));
    if (!fd.valid()) {
        const int error = errno;
        return FailHandle(error == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(error));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return FailHandle(ErrorFromErrno(errno));
    }
    auto file = std::make_shared<FileObject>();
    file->fd = std::move(fd);
    // Keeps the access asked for, not that of the descriptor. One widened to O_RDWR for truncation
    // still refuses WriteFile if only reading was requested.
    file->access = access;
    file->share = shareMode;
    // Taken from the opened descriptor, because a new file has no identity from the lookup. Device
    // and inode let OpenFilesOf recognise the same file under another path.
    file->device = info.st_dev;
    file->inode = info.st_ino;
    // The list holds a weak pointer, so it does not keep the file open. The handle added next
    // holds the owning reference.
    state.openFiles.push_back(file);
    HANDLE handle = AddHandle(std::move(file));
    // Set last, so that none of the calls above can overwrite it.
    SetLastError(successError);
    return handle;
}

extern "C" BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped)
{
    auto file = FileOf(handle);
    if (!file) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (overlapped != nullptr || bytesRead == nullptr || (buffer == nullptr && bytesToRead != 0)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    *bytesRead = 0;
    if ((file->access & GENERIC_READ) == 0) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    auto* bytes = static_cast<BYTE*>(buffer);
    DWORD done = 0;
    // Short reads are continued until the request is filled or the file ends. If 100 bytes are
    // asked for and read gives 60 and then 0, the call succeeds with 60. A request for 0 bytes
    // skips the loop and succeeds.
    while (done < bytesToRead) {
        const ssize_t got = ::read(file->fd.get(), bytes + done, bytesToRead - done);
        if (got < 0) {
            // An interrupted read transferred nothing, so it is repeated without changing the
            // count.
            if (errno == EINTR) {
                continue;
            }
            *bytesRead = done;
            return Fail(ERROR_READ_FAULT);
        }
        if (got == 0) {
            break;  // end of file: success with what was read
        }
        done += static_cast<DWORD>(got);
    }
    *bytesRead = done;
    return TRUE;
}

extern "C" BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                          LPOVERLAPPED overlapped)
{
    auto file = FileOf(handle);
    if (!file) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (overlapped != nullptr || bytesWritten == nullptr || (buffer == nullptr && bytesToWrite != 0)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    *bytesWritten = 0;
    if ((file->access & GENERIC_WRITE) == 0) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    const auto* bytes = static_cast<const BYTE*>(buffer);
    DWORD done = 0;
    // Short writes are continued from where they stopped: after 60 of 100 bytes the next write
    // starts at offset 60 with 40 left. On failure bytesWritten tells how much had already gone
    // out.
    while (done < bytesToWrite) {
        const ssize_t put = ::write(file->fd.get(), bytes + done, bytesToWrite - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            *bytesWritten = done;
            return Fail(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
        }
        done += static_cast<DWORD>(put);
    }
    *bytesWritten = done;
    return TRUE;
}

extern "C" DWORD SetFilePointer(HANDLE handle, LONG distance, PLONG distanceHigh, DWORD moveMethod)
{
    auto file = FileOf(handle);
    if (!file) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part the distance is a signed 32-bit value, so -1 moves back one byte.
    long long move = distance;
    if (distanceHigh != nullptr) {
        const auto high = static_cast<unsigned long long>(static_cast<DWORD>(*distanceHigh));
        // With a high part the low half is taken as unsigned, so that its sign does not spill into
        // the upper bits. A low half of -1 moves forward 4294967295 bytes with high 0, and back
        // one byte with high -1.
        move = static_cast<long long>((high << 32) | static_cast<DWORD>(distance));
    }
    // Without the high part the position must stay within 32 bits; check before moving.
    if (distanceHigh == nullptr) {
        // Remembered so that the move can be undone if its result does not fit the return value.
        const long long saved = ::lseek(file->fd.get(), 0, SEEK_CUR);
        const long long position = Seek(*file, move, moveMethod);
        if (position < 0) {
            return INVALID_SET_FILE_POINTER;
        }
        // INVALID_SET_FILE_POINTER is 0xFFFFFFFF, so that position would look like a failure. The
        // highest position returned on this path is 4294967294.
        if (position >= static_cast<long long>(INVALID_SET_FILE_POINTER)) {
            ::lseek(file->fd.get(), saved, SEEK_SET);
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_SET_FILE_POINTER;
        }
        SetLastError(NO_ERROR);
        return static_cast<DWORD>(position);
    }
    const long long position = Seek(*file, move, moveMethod);
    if (position < 0) {
        return INVALID_SET_FILE_POINTER;
    }
    *distanceHigh = static_cast<LONG>(static_cast<unsigned long long>(position) >> 32);
    // The low half may equal INVALID_SET_FILE_POINTER on success here; a last error of NO_ERROR
    // lets the caller tell the two apart.
    SetLastError(NO_ERROR);
    // Position 0x100000005 is returned as 5, with 1 in distanceHigh.
    return static_cast<DWORD>(static_cast<unsigned long long>(position) & 0xFFFFFFFFu);
}

extern "C" BOOL SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, LARGE_INTEGER* newPosition, DWORD moveMethod)
{
    auto file = FileOf(handle);
    if (!file) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    const long long position = Seek(*file, distance.QuadPart, moveMethod);
    // Seek has already set the last error.
    if (position < 0) {
        return FALSE;
    }
    if (newPosition != nullptr) {
        newPosition->QuadPart = position;
    }
    return TRUE;
}

extern "C" DWORD GetFileSize(HANDLE handle, LPDWORD fileSizeHigh)
{
    auto file = FileOf(handle);
    struct stat info {};
    if (!file || ::fstat(file->fd.get(), &info) != 0) {
        // Two failures meet here. errno is meaningful only if the handle was found and fstat
        // failed.
        SetLastError(file ? ErrorFromErrno(errno) : static_cast<DWORD>(ERROR_INVALID_HANDLE));
        return INVALID_FILE_SIZE;
    }
    const auto size = static_cast<unsigned long long>(info.st_size);
    if (fileSizeHigh != nullptr) {
        *fileSizeHigh = static_cast<DWORD>(size >> 32);
    }
    // A size whose low half is 0xFFFFFFFF looks like INVALID_FILE_SIZE, so success has to clear
    // the last error.
    SetLastError(NO_ERROR);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

extern "C" BOOL GetFileSizeEx(HANDLE handle, LARGE_INTEGER* fileSize)
{
    auto file = FileOf(handle);
    if (!file) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (fileSize == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    struct stat info {};
    if (::fstat(file->fd.get(), &info) != 0) {
        return Fail(ErrorFromErrno(errno));
    }
    // The size comes from fstat, which leaves the file position where it was.
    fileSize->QuadPart = info.st_size;
    return TRUE;
}
