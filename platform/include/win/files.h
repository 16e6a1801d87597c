// Files and folders under Windows-style paths ("C:\ProgramData\x"). Paths are absolute with a
// drive letter, '\' or '/' between names, below MAX_PATH characters; names compare without
// regard to ASCII case. A path that would leave the drive ("C:\..\x") is refused with
// ERROR_ACCESS_DENIED, one that is not a drive path (relative, UNC) with ERROR_BAD_PATHNAME.
// Symbolic links are reported as reparse points and never followed, also not inside a path.
// Where the folders live on the host is set through standin/files.h.
#pragma once

#include "win/handles.h"
#include "win/security_attributes.h"
#include "win/systime.h"
#include "win/types.h"

#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400
#define FILE_ATTRIBUTE_NOT_CONTENT_INDEXED 0x00002000

// Reparse tag of a symbolic link, in WIN32_FIND_DATAW::dwReserved0 of a reparse point.
#define IO_REPARSE_TAG_SYMLINK 0xA000000Cu

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u

#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000u
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000u

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_WRITE_THROUGH 0x00000008

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};
using PWIN32_FIND_DATAW = WIN32_FIND_DATAW*;
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// Wildcards '*' and '?' in the last name only. A folder other than a drive's root also lists
// "." and "..". No folder: ERROR_PATH_NOT_FOUND; nothing matches: ERROR_FILE_NOT_FOUND.
extern "C" PLATFORM_API HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData);
// After the last entry: FALSE and ERROR_NO_MORE_FILES.
extern "C" PLATFORM_API BOOL FindNextFileW(HANDLE findFile, LPWIN32_FIND_DATAW findData);
extern "C" PLATFORM_API BOOL FindClose(HANDLE findFile);

// A read-only file or a folder: ERROR_ACCESS_DENIED. A symbolic link is removed itself.
extern "C" PLATFORM_API BOOL DeleteFileW(LPCWSTR fileName);
// An empty folder, or a link to a folder (the link itself). Not empty: ERROR_DIR_NOT_EMPTY; a
// file: ERROR_DIRECTORY; a read-only folder: ERROR_ACCESS_DENIED.
extern "C" PLATFORM_API BOOL RemoveDirectoryW(LPCWSTR pathName);
// The SDDL text of the security descriptor (win/sddl.h) is recorded for the new folder and
// decides who may write in it (standin/file_security.h). Exists: ERROR_ALREADY_EXISTS; no parent
// folder: ERROR_PATH_NOT_FOUND; writing in the parent not granted: ERROR_ACCESS_DENIED.
extern "C" PLATFORM_API BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);
// DIRECTORY, READONLY (no write permission bits on the host), REPARSE_POINT (a symbolic link),
// NORMAL when none of them applies. Missing: INVALID_FILE_ATTRIBUTES and ERROR_FILE_NOT_FOUND
// (ERROR_PATH_NOT_FOUND when a folder on the way is missing).
extern "C" PLATFORM_API DWORD GetFileAttributesW(LPCWSTR fileName);
// Only READONLY is kept (as the host's write permission bits); the other attributes are accepted
// and not stored. A symbolic link keeps its attributes.
extern "C" PLATFORM_API BOOL SetFileAttributesW(LPCWSTR fileName, DWORD fileAttributes);

// Access GENERIC_READ and/or GENERIC_WRITE; sharing is enforced among the handles of this process
// (ERROR_SHARING_VIOLATION). CREATE_ALWAYS and OPEN_ALWAYS on an existing file succeed with the
// last error ERROR_ALREADY_EXISTS; CREATE_NEW on one fails with ERROR_FILE_EXISTS. A folder, a
// symbolic link or writing to a read-only file: ERROR_ACCESS_DENIED. Failure: INVALID_HANDLE_VALUE.
extern "C" PLATFORM_API HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                                           LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                                           DWORD flagsAndAttributes, HANDLE templateFile);
// Overlapped I/O is not supported (a non-null OVERLAPPED: ERROR_INVALID_PARAMETER). At the end
// of the file ReadFile succeeds with 0 bytes read.
extern "C" PLATFORM_API BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                                      LPOVERLAPPED overlapped);
extern "C" PLATFORM_API BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                                       LPOVERLAPPED overlapped);
// The new position's low 32 bits (the high ones in *distanceHigh when it is given, which also
// makes the distance 64-bit). Failure: INVALID_SET_FILE_POINTER with the last error set (a
// negative position: ERROR_NEGATIVE_SEEK); success sets the last error to NO_ERROR.
extern "C" PLATFORM_API DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod);
extern "C" PLATFORM_API BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* newPosition,
                                              DWORD moveMethod);
// Failure: INVALID_FILE_SIZE with the last error set; success sets it to NO_ERROR.
extern "C" PLATFORM_API DWORD GetFileSize(HANDLE file, LPDWORD fileSizeHigh);
extern "C" PLATFORM_API BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* fileSize);

// A rename in one step. Without MOVEFILE_REPLACE_EXISTING an existing target gives
// ERROR_ALREADY_EXISTS; with it, a folder or read-only file as target gives ERROR_ACCESS_DENIED.
extern "C" PLATFORM_API BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags);
