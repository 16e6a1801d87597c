/*
 * Gathers what is written to std::cout in one buffer and sends it to descriptor 1 when the buffer
 * fills, on a flush and at the end. Every path goes through WriteOut, whose stored error makes
 * later writes do nothing. Finish must come before destruction, because the destructor drains too
 * but cannot report a failure.
 */
#include "pxl/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace pxl {

StandardOutput::StandardOutput() : replaced_(std::cout.rdbuf(this))
{
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

StandardOutput::~StandardOutput()
{
    Drain();
    std::cout.rdbuf(replaced_);
}

int WriteAllTo(int fd, const char* bytes, std::size_t count)
{
    // A write may take only part: of 10 bytes with 4 taken, the next turn offers the remaining 6.
    while (count > 0) {
        const ssize_t wrote = ::write(fd, bytes, count);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return wrote < 0 ? errno : EIO;
        }
        bytes += wrote;
        count -= static_cast<std::size_t>(wrote);
    }
    return 0;
}

bool StandardOutput::WriteOut(const char* bytes, std::size_t count)
{
    if (error_ == 0) {
        error_ = WriteAllTo(STDOUT_FILENO, bytes, count);
    }
    return error_ == 0;
}

bool StandardOutput::Drain()
{
    const bool ok = WriteOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The buffer is emptied after a failed write too, so those bytes are dropped.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return ok;
}

StandardOutput::int_type StandardOutput::overflow(int_type c)
{
    if (!Drain()) {
        return traits_type::eof();
    }
    // Drain has just emptied the buffer, so the character fits. An eof argument asks only for the
    // drain, and not_eof turns it into a value that still means success.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize StandardOutput::xsputn(const char* bytes, std::streamsize count)
{
    const auto room = epptr() - pptr();
    if (count <= room) {
        std::memcpy(pptr(), bytes, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }
    // Larger than the room left: what is buffered, then the bytes themselves.
    if (!Drain() || !WriteOut(bytes, static_cast<std::size_t>(count))) {
        return 0;
    }
    return count;
}

int StandardOutput::sync() { return Drain() ? 0 : -1; }

std::string StandardOutput::Finish()
{
    std::cout.flush();
    Drain();
    return error_ == 0 ? std::string() : std::strerror(error_);
}

int FinishStandardOutput(StandardOutput& output, const char* program, int status)
{
    const std::string failed = output.Finish();
    if (failed.empty()) {
        return status;
    }
    std::cerr << program << ": cannot write to standard output: " << failed << '\n';
    return 1;
}

}  // namespace pxl
