// One output file of a run, written so that nothing is half-written and nothing is replaced that
// is not the output's own: the bytes go to a temporary first, which becomes the output only at
// Commit, once every write, the flush and the close succeeded.
//  - A regular file (or a new one) is replaced whole: the temporary sits beside it, takes the old
//    file's permissions and is renamed over it.
//  - A symbolic link is followed: the file it names is replaced, the link stays.
//  - Anything else that exists (a named pipe, a character device) is opened and written into at
//    Commit, never replaced; its temporary sits in the temporary folder.
//  - A folder, or a path in a folder that does not exist, is refused.
// A temporary is removed when the output is dropped uncommitted, and when a signal stops the run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Checks the path and makes the temporary; false with `error` ("cannot write FILE: ...").
    bool Open(const std::filesystem::path& file, std::string& error);
    // Only a temporary in the temporary folder, for bytes that go elsewhere once they are whole
    // (standard output): never committed, removed with the object or by a signal.
    bool OpenScratch(std::string& error);

    const std::filesystem::path& file() const { return file_; }
    // Where the bytes go until Commit (a spooler may write it itself: it is created, empty).
    const std::filesystem::path& temporary() const { return temporary_; }
    // The output is a pipe or a device, written into at Commit.
    bool writesInto() const { return writesInto_; }

    // Appends to the temporary.
    bool Write(std::string_view bytes, std::string& error);
    // Flushes and closes the temporary and makes it the output: renamed over the file, or copied
    // into the pipe or device. False with `error`; the file that was there is then untouched.
    bool Commit(std::string& error);

private:
    std::string Failed(const std::string& why) const;
    // The temporary: named after `beside`'s pattern, or in the temporary folder when it is empty.
    bool MakeTemporary(const std::filesystem::path& beside, std::string& error);

    std::filesystem::path file_;
    std::filesystem::path target_;  // the file written: `file_` with its links followed
    std::filesystem::path temporary_;
    int fd_ = -1;                   // the temporary's
    bool writesInto_ = false;
    bool committed_ = false;
};

// Commits the outputs of one run together: those written into (pipes, devices: the writes that
// may fail) first, then the renames. False at the first that fails, with `error`; the files not
// yet committed keep what they held.
bool CommitOutputs(const std::vector<OutputFile*>& outputs, std::string& error);

// Whether two paths name the same file: the same file on disk, or the same path once links are
// followed (for files that do not exist yet).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace host
