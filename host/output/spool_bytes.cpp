#include "output/spool_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

SpoolBytes::SpoolBytes(const JobResult& result)
{
    if (result.spoolFile.empty()) {
        bytes_ = std::span<const std::uint8_t>(result.spool.data(), result.spool.size());
        return;
    }
    const int fd = open(result.spoolFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat status {};
    if (fstat(fd, &status) == 0 && status.st_size > 0) {
        void* mapping = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapping != MAP_FAILED) {
            mapping_ = mapping;
            mappedSize_ = static_cast<std::size_t>(status.st_size);
            bytes_ = std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(mapping), mappedSize_);
        }
    }
    close(fd);
}

SpoolBytes::~SpoolBytes()
{
    if (mapping_ != nullptr) {
        munmap(mapping_, mappedSize_);
    }
}

}  // namespace host
