/*
 * Keeps SDDL text for folders in one process-wide table and answers write checks from it. Setting
 * a descriptor resolves the path to an existing folder, tests that the text converts, and only
 * then stores it. A write check climbs from the containing folder towards the drive's root until a
 * stored descriptor gives a decision. The table's mutex is held for the map operation alone, so
 * path lookups and SDDL evaluation run outside it.
 */
#include "files/folder_security.h"

#include <map>
#include <mutex>
#include <utility>

#include "files/host_lookup.h"
#include "security/sddl_access.h"
#include "standin/file_security.h"
#include "win/errors.h"
#include "win/sddl.h"

namespace standin::detail {

namespace {

struct FolderSecurityState {
    std::mutex lock;
    // The key is the folder's device and inode, not its path, so a rename keeps the record and
    // different spellings of a path share it.
    std::map<std::pair<dev_t, ino_t>, std::u16string> descriptors;
};

FolderSecurityState& Records()
{
    // Allocated once and not deleted, so the table stays usable while other static objects are
    // destroyed at exit.
    static FolderSecurityState* state = new FolderSecurityState();
    return *state;
}

std::optional<std::u16string> RecordOf(const struct stat& info)
{
    auto& state = Records();
    std::lock_guard guard(state.lock);
    auto it = state.descriptors.find({info.st_dev, info.st_ino});
    // Hands out a copy, because the map entry may change or go as soon as the lock is released.
    return it == state.descriptors.end() ? std::nullopt : std::optional(it->second);
}

// The existing folder's lstat; nullopt for anything else.
std::optional<struct stat> FolderInfo(const WindowsPath& path)
{
    HostEntry entry = LookUp(path);
    if (entry.error != 0 || !entry.exists || !S_ISDIR(entry.info.st_mode)) {
        return std::nullopt;
    }
    return entry.info;
}

}  // namespace

void RecordFolderSecurity(const struct stat& folder, std::optional<std::u16string> sddl)
{
    auto& state = Records();
    std::lock_guard guard(state.lock);
    if (sddl) {
        state.descriptors[{folder.st_dev, folder.st_ino}] = std::move(*sddl);
    } else {
        state.descriptors.erase({folder.st_dev, folder.st_ino});
    }
}

DWORD CheckWriteInParent(const WindowsPath& path)
{
    if (path.error != 0 || path.names.empty()) {
        return 0;  // the path's own error is reported by the caller
    }
    WindowsPath folder = path;
    // The names are not empty here, so the first pop_back is valid, and the drive's root is tested
    // too: C:\a\b\f.txt tries C:\a\b, C:\a and then C:\. A `continue` jumps to the loop condition,
    // so a missing folder cannot make the climb run past the root.
    do {
        folder.names.pop_back();
        const std::optional<struct stat> info = FolderInfo(folder);
        if (!info) {
            continue;  // missing folders are reported by the call itself
        }
        if (const std::optional<std::u16string> sddl = RecordOf(*info)) {
            // A descriptor that yields nullopt does not decide, and the climb goes on to the next
            // folder up.
            if (const std::optional<bool> grants = SddlGrantsWrite(*sddl)) {
                return *grants ? 0 : ERROR_ACCESS_DENIED;
            }
        }
    } while (!folder.names.empty());
    return 0;
}

DWORD CheckWriteInParent(std::u16string_view windowsPath) { return CheckWriteInParent(ParseWindowsPath(windowsPath)); }

void ForgetFolderSecurity()
{
    auto& state = Records();
    std::lock_guard guard(state.lock);
    state.descriptors.clear();
}

}  // namespace standin::detail

namespace standin {

std::optional<std::u16string> FolderSecurityDescriptor(std::u16string_view windowsPath)
{
    const detail::WindowsPath path = detail::ParseWindowsPath(windowsPath);
    if (path.error != 0) {
        return std::nullopt;
    }
    const std::optional<struct stat> info = detail::FolderInfo(path);
    return info ? detail::RecordOf(*info) : std::nullopt;
}

bool SetFolderSecurityDescriptor(std::u16string_view windowsPath, std::optional<std::u16string> sddl)
{
    const detail::WindowsPath path = detail::ParseWindowsPath(windowsPath);
    if (path.error != 0) {
        return false;
    }
    const std::optional<struct stat> info = detail::FolderInfo(path);
    if (!info) {
        return false;
    }
    // With nullopt there is no text to test, and the call below erases the record.
    if (sddl) {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl->c_str(), SDDL_REVISION_1, &descriptor,
                                                                  nullptr)) {
            return false;
        }
        // The conversion serves only to test the text; its result is allocated by the call and
        // must be freed here, while the text itself is what gets stored.
        LocalFree(descriptor);
    }
    detail::RecordFolderSecurity(*info, std::move(sddl));
    return true;
}

}  // namespace standin
