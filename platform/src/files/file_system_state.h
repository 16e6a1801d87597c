// The file area's process-wide state: the root folder, the open files (for the sharing rules)
// and the open searches. One lock guards it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/handle_table.h"
#include "files/host_lookup.h"

namespace standin::detail {

struct FileObject : KernelObject {
    UniqueFd fd;
    DWORD access = 0;  // GENERIC_READ and/or GENERIC_WRITE
    DWORD share = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

struct FileSearch {
    std::vector<WIN32_FIND_DATAW> entries;
    std::size_t next = 0;
};

struct FileSystemState {
    std::mutex lock;
    std::optional<std::filesystem::path> root;
    std::vector<std::weak_ptr<FileObject>> openFiles;
    std::map<HANDLE, FileSearch> searches;
    UINT_PTR nextSearch = 0x40000000;
};

FileSystemState& FileSystem();

// The open files of this process on the file (device, inode); expired entries are dropped.
// Called with the state's lock held.
std::vector<std::shared_ptr<FileObject>> OpenFilesOf(FileSystemState& state, dev_t device, ino_t inode);

}  // namespace standin::detail
