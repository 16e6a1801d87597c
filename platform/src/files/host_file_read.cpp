/*
 * Reads a whole host file into memory, as a string or a byte vector, up to a size limit. The
 * public overloads forward to one template, which opens the file, examines the open descriptor
 * rather than the path, rejects folders, and then appends chunks until read reports the end. On
 * failure the output is left empty and `why` holds a phrase that can follow the file's name.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "standin/files.h"

namespace standin {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

// A read that an interrupting signal does not end.
ssize_t ReadSome(int fd, char* into, std::size_t count)
{
    ssize_t got = 0;
    do {
        got = ::read(fd, into, count);
    } while (got < 0 && errno == EINTR);
    return got;
}

class OpenFile {
public:
    // A failed open shows only as a negative fd() with the reason in errno, so the text from
    // Failure must be made before another call can overwrite errno.
    explicit OpenFile(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor a second time, perhaps after its number had been
    // given to another file.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

std::string Failure(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

}  // namespace

std::string HostFileSizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t kMiB = 1024 * 1024;
    // Only whole multiples are shortened, so the text is exact: 2097152 gives "2 MiB", 1572864
    // gives "1572864 bytes", and 0 gives "0 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0) {
        return std::to_string(bytes / kMiB) + " MiB";
    }
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

namespace {

// Into a string or a byte vector alike, so that neither is read into the other and copied (a font
// file would be held twice).
template <typename Bytes>
bool ReadInto(const std::filesystem::path& file, Bytes& bytes, std::uint64_t maxBytes, std::string& why)
{
    bytes.clear();
    const OpenFile in(file);
    struct stat status {};
    if (in.fd() < 0) {
        why = Failure("cannot be read");
        return false;
    }
    if (::fstat(in.fd(), &status) != 0) {
        why = Failure("cannot be read");
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        why = "is a folder, not a file";
        return false;
    }
    const std::string tooLarge = "is larger than " + HostFileSizeText(maxBytes);
    if (S_ISREG(status.st_mode)) {
        // Refuses by the reported size before reading anything. The loop below tests the limit
        // again, since a file can grow while it is read.
        if (static_cast<std::uint64_t>(status.st_size) > maxBytes) {
            why = tooLarge;
            return false;
        }
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    // Anything but a regular file (a pipe, a device) is read as it comes, up to the limit.
    std::string chunk(kChunk, '\0');
    for (;;) {
        const ssize_t got = ReadSome(in.fd(), chunk.data(), chunk.size());
        if (got < 0) {
            why = Failure("cannot be read");
            bytes.clear();
            return false;
        }
        if (got == 0) {
            return true;
        }
        // Tested before the append, so `bytes` never holds more than maxBytes; a file of exactly
        // maxBytes is accepted.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            why = tooLarge;
            bytes.clear();
            return false;
        }
        bytes.insert(bytes.end(), chunk.data(), chunk.data() + got);
    }
}

}  // namespace

bool ReadHostFile(const std::filesystem::path& file, std::string& bytes, std::uint64_t maxBytes, std::string& why)
{
    return ReadInto(file, bytes, maxBytes, why);
}

bool ReadHostFile(const std::filesystem::path& file, std::vector<BYTE>& bytes, std::uint64_t maxBytes,
                  std::string& why)
{
    return ReadInto(file, bytes, maxBytes, why);
}

bool ReadHostFile(const std::filesystem::path& file, std::vector<BYTE>& bytes)
{
    std::string why;
    // With UINT64_MAX the size tests cannot fail, so there is no limit in effect; the reason for a
    // failure is dropped.
    return ReadHostFile(file, bytes, UINT64_MAX, why);
}

}  // namespace standin
