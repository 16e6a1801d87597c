// The programs' standard output (pxl-list's, and that of the host's programs, which link this
// library): written with write(2), so that a write that fails (a full disk, a closed pipe) is
// known with its reason. After the first failure nothing more is written and the stream fails.
#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>

namespace pxl {

class StandardOutput final : public std::streambuf {
public:
    // Takes the place of std::cout's buffer until destroyed.
    StandardOutput();
    ~StandardOutput() override;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    // Writes out what is buffered. Empty when every byte reached standard output, else why not.
    std::string Finish();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

private:
    bool Drain();
    bool WriteOut(const char* bytes, std::size_t count);

    std::array<char, 64 * 1024> buffer_{};
    std::streambuf* replaced_ = nullptr;
    int error_ = 0;  // errno of the first failed write
};

// Writes every byte to the descriptor, again after an interrupting signal: 0, or the errno of the
// write that failed (EIO for one that wrote nothing).
int WriteAllTo(int fd, const char* bytes, std::size_t count);

// The status a program ends with once its standard output is finished: `status`, or 1 with a
// message on standard error ("PROGRAM: cannot write to standard output: REASON") when a write
// failed.
int FinishStandardOutput(StandardOutput& output, const char* program, int status);

}  // namespace pxl
