/*
 * Creates the shared file state on first use and finds the live open files on one device and
 * inode.
 */
#include "files/file_system_state.h"

namespace standin::detail {

FileSystemState& FileSystem()
{
    static FileSystemState* state = new FileSystemState();  // never destroyed: handles may close at exit
    return *state;
}

std::vector<std::shared_ptr<FileObject>> OpenFilesOf(FileSystemState& state, dev_t device, ino_t inode)
{
    std::vector<std::shared_ptr<FileObject>> found;
    std::erase_if(state.openFiles, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : state.openFiles) {
        // Locking the weak pointer keeps each returned file alive while the caller examines it.
        if (auto file = weak.lock(); file && file->device == device && file->inode == inode) {
            found.push_back(std::move(file));
        }
    }
    return found;
}

}  // namespace standin::detail
