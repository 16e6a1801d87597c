// Reading the host's input files: a regular file, standard input ("-") or anything else that reads
// like a file (a named pipe, a device), each kind of input with a limit of its own, checked before a
// regular file is read and while anything else is. A folder, a file that cannot be read and one over
// its limit raise DescriptionError naming the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace host {

struct InputLimit {
    std::uint64_t bytes;
    const char* holder;  // "a job description": in "... the most a job description may hold"
};

inline constexpr InputLimit kJobDescriptionInput{256u << 20, "a job description"};
inline constexpr InputLimit kPrinterDescriptionInput{16u << 20, "a printer description"};
inline constexpr InputLimit kSnapshotInput{256u << 20, "a snapshot"};
inline constexpr InputLimit kJpegInput{256u << 20, "a JPEG file"};

// The whole input, held.
std::string ReadInputFile(const std::filesystem::path& file, const InputLimit& limit);
// The same with the fault in `error` ("FILE: is a folder, not a file") instead of raised.
bool ReadInputFile(const std::filesystem::path& file, const InputLimit& limit, std::string& bytes,
                   std::string& error);

// Whether the input may be read more than once without being held: a regular file within its limit
// (else what is wrong is raised). Standard input and files that are not regular read only once.
bool InputCanBeReadAgain(const std::filesystem::path& file, const InputLimit& limit);

}  // namespace host
