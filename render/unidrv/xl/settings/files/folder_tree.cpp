/*
 * Empties a folder depth first, then removes the folder itself. The loop passes each child to a
 * dispatcher that treats links, subfolders and files apart and calls back into the loop's function
 * for a subfolder. A failure at any depth is passed up and ends the walk on all levels; what was
 * removed before it stays removed.
 */
#include "settings/files/folder_tree.h"

#include <string>

#include "win/errors.h"
#include "win/files.h"

namespace {

bool IsDotEntry(const WCHAR* name)
{
    return name[0] == u'.' && (name[1] == u'\0' || (name[1] == u'.' && name[2] == u'\0'));
}

// A link is removed itself, whatever it points at: as a folder link first, then as a file link.
bool RemoveLink(const std::u16string& path, DWORD attributes)
{
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        return RemoveDirectoryW(path.c_str()) || DeleteFileW(path.c_str());
    }
    return DeleteFileW(path.c_str()) || RemoveDirectoryW(path.c_str());
}

bool RemoveFile(const std::u16string& path, DWORD attributes)
{
    // DeleteFileW refuses a read-only file, so the attribute has to go first.
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        // Any attribute set without READONLY clears it.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    }
    return DeleteFileW(path.c_str()) != FALSE;
}

bool RemoveEntry(const std::u16string& path, const WIN32_FIND_DATAW& entry)
{
    const DWORD attributes = entry.dwFileAttributes;
    // A link to a folder carries the directory attribute too, so this test must come first;
    // otherwise the walk would enter the link's target and delete its content.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        return RemoveLink(path, attributes);
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        return DeleteFolderTree(path.c_str()) != FALSE;
    }
    return RemoveFile(path, attributes);
}

}  // namespace

BOOL DeleteFolderTree(LPCWSTR folder)
{
    if (folder == nullptr || folder[0] == u'\0') {
        return FALSE;
    }
    std::u16string prefix(folder);
    if (prefix.back() != u'\\') {
        prefix += u'\\';
    }
    const std::u16string pattern = prefix + u"*";
    if (pattern.size() >= MAX_PATH) {
        return FALSE;
    }
    WIN32_FIND_DATAW entry = {};
    HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return FALSE;
    }
    bool removed = true;
    do {
        if (IsDotEntry(entry.cFileName)) {
            continue;
        }
        const std::u16string child = prefix + entry.cFileName;
        // A cut path would name another entry; stop instead.
        if (child.size() >= MAX_PATH || !RemoveEntry(child, entry)) {
            removed = false;
            break;
        }
    } while (FindNextFileW(search, &entry));
    // A loop that ran to its end stopped because FindNextFileW failed. Any error but
    // ERROR_NO_MORE_FILES means entries may be unseen. The error is read before another call can
    // change it.
    if (removed && GetLastError() != ERROR_NO_MORE_FILES) {
        removed = false;
    }
    // An open search handle can keep the folder from going away, so it is closed before
    // RemoveDirectoryW.
    FindClose(search);
    return removed ? RemoveDirectoryW(folder) : FALSE;
}
