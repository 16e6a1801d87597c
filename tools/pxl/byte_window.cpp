/*
 * Serves a job's bytes by absolute offset, either straight from memory or through a buffer that
 * slides along a source. Has() answers from the window and otherwise calls Load(), which drops
 * released bytes, grows the buffer if needed and reads on; Passes() crosses a range without
 * holding it. The source must stand at begin_ + loaded_ before each read, or offsets and bytes no
 * longer match. Load() and Passes() can move or replace the bytes, so a pointer from At() does not
 * outlast them. A failed read also ends the input, and only ok() tells the two apart.
 */
#include "pxl/byte_window.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace pxl {

namespace {

// What the reader ever asks to hold at once: a PJL or header line at its longest, an array.
constexpr std::size_t kMostHeld = 16 * 1024 * 1024;

}  // namespace

bool FileSource::Open(const std::filesystem::path& path, std::string& failure)
{
    // Without waiting: a named pipe would block the open until a writer came, only to be refused.
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        failure = "cannot open " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (fstat(fd_, &status) != 0) {
        failure = "cannot read " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    // Opening a directory for reading succeeds, so it is turned away here; the size and Seek()
    // also rely on a regular file.
    if (!S_ISREG(status.st_mode)) {
        failure = "cannot read " + path.string() + ": not a regular file";
        return false;
    }
    size_ = static_cast<std::size_t>(status.st_size);
    // The flag was wanted for the open alone; reads are to block as usual.
    const int flags = fcntl(fd_, F_GETFL);
    if (flags < 0 || fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        failure = "cannot read " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

FileSource::~FileSource()
{
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool FileSource::Read(std::uint8_t* into, std::size_t room, std::size_t& got)
{
    for (;;) {
        const ssize_t count = read(fd_, into, room);
        // A signal can interrupt the read before any byte arrives; that is neither an end nor a
        // failure, so it is tried again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return false;
        }
        got = static_cast<std::size_t>(count);
        return true;
    }
}

bool FileSource::Seek(std::size_t offset)
{
    return lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

bool StreamSource::Read(std::uint8_t* into, std::size_t room, std::size_t& got)
{
    in_.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(room));
    got = static_cast<std::size_t>(in_.gcount());
    // A short last read sets the stream's fail and end bits although its bytes are good, so only
    // the bad bit counts as failure. The next read then gives 0 bytes, the end.
    return !in_.bad();
}

ByteWindow::ByteWindow(std::span<const std::uint8_t> bytes)
    : data_(bytes.data()), loaded_(bytes.size()), atEnd_(true)
{
}

// The minimum of 16 also keeps the capacity above zero, without which doubling in Load() would
// never grow it.
ByteWindow::ByteWindow(ByteSource& source, std::size_t blockBytes)
    : source_(&source), buffer_(std::make_unique<std::uint8_t[]>(std::max<std::size_t>(blockBytes, 16))),
      capacity_(std::max<std::size_t>(blockBytes, 16)),
      data_(buffer_.get())
{
}

bool ByteWindow::Load(std::size_t offset, std::size_t count)
{
    if (source_ == nullptr || offset < begin_ || count > kMostHeld) {
        return false;  // all in memory already, released, or more than is ever held
    }
    // Drop what is no longer needed, then read until the bytes are there or the input ends.
    const std::size_t from = std::max(begin_, std::min(keep_, offset));
    // With a gap before offset, the whole window goes but begin_ moves only to its end, since the
    // source continues there. Window 0 to 16 and a request for 4 bytes at 20: begin_ becomes 16
    // and need 8, gap included.
    const std::size_t dropped = std::min(from - begin_, loaded_);
    std::memmove(buffer_.get(), buffer_.get() + dropped, loaded_ - dropped);
    loaded_ -= dropped;
    begin_ += dropped;
    const std::size_t need = offset - begin_ + count;
    // Doubles until the request fits: capacity 16 and a need of 40 give 64.
    if (need > capacity_) {
        std::size_t capacity = capacity_;
        while (capacity < need) {
            capacity *= 2;
        }
        auto larger = std::make_unique<std::uint8_t[]>(capacity);
        std::memcpy(larger.get(), buffer_.get(), loaded_);
        buffer_ = std::move(larger);
        capacity_ = capacity;
    }
    data_ = buffer_.get();
    // A source may give less than asked for, hence the loop. Since loaded_ < need <= capacity_,
    // the room is never 0, so 0 bytes can only mean the end.
    while (loaded_ < need && !atEnd_) {
        std::size_t got = 0;
        if (!source_->Read(buffer_.get() + loaded_, capacity_ - loaded_, got)) {
            ok_ = false;
            atEnd_ = true;
            break;
        }
        atEnd_ = got == 0;
        loaded_ += got;
    }
    return loaded_ >= need;
}

bool ByteWindow::Passes(std::size_t from, std::size_t to, std::size_t& end, const PieceVisit* visit)
{
    Release(from);
    std::size_t at = from;
    for (;;) {
        const std::size_t windowEnd = begin_ + loaded_;
        if (at >= begin_ && at < windowEnd) {
            const std::size_t count = std::min(to, windowEnd) - at;
            if (visit != nullptr) {
                (*visit)(at, At(at), count);
            }
            at += count;
            Release(at);
        }
        if (at >= to) {
            return true;
        }
        if (source_ == nullptr || atEnd_) {
            end = windowEnd;
            return false;
        }
        // Seeking needs the size first, because a seek beyond a file's end succeeds and would hide
        // that the input is too short. Where Seek() refuses, the bytes are read through below.
        if (visit == nullptr && source_->Size()) {
            // Nothing to see on the way: a regular file is not read there.
            if (to > *source_->Size()) {
                end = *source_->Size();
                return false;
            }
            if (source_->Seek(to)) {
                begin_ = keep_ = to;
                loaded_ = 0;
                return true;
            }
        }
        // Everything in the window has been passed, so the next block replaces it from the
        // buffer's start.
        begin_ = windowEnd;
        keep_ = std::max(keep_, begin_);
        loaded_ = 0;
        std::size_t got = 0;
        if (!source_->Read(buffer_.get(), capacity_, got)) {
            ok_ = false;
            got = 0;
        }
        // A failed read lands here with 0 bytes as well, and the next round returns false with the
        // end of what was read.
        atEnd_ = got == 0;
        loaded_ = got;
        data_ = buffer_.get();
    }
}

std::optional<std::size_t> ByteWindow::KnownSize() const
{
    if (source_ == nullptr || atEnd_) {
        return begin_ + loaded_;
    }
    return source_->Size();
}

}  // namespace pxl
