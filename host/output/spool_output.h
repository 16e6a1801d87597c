// The output file of a run that streams its job: the job is spooled to a temporary file beside
// it, which becomes the output only when the job ran to its end; an unfinished job leaves the
// file that was there before untouched.
#pragma once

#include <filesystem>
#include <string>

namespace host {

class SpoolOutput {
public:
    // Makes the temporary file in the output's folder; `error` says why not.
    SpoolOutput(std::filesystem::path file, std::string& error);
    // Removes the temporary file unless it was committed.
    ~SpoolOutput();
    SpoolOutput(const SpoolOutput&) = delete;
    SpoolOutput& operator=(const SpoolOutput&) = delete;

    bool ok() const { return !temporary_.empty(); }
    // Where the job is to be spooled.
    const std::filesystem::path& temporary() const { return temporary_; }
    // Renames the temporary file to the output; false with `error` saying why.
    bool Commit(std::string& error);

private:
    std::filesystem::path file_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

}  // namespace host
