/*
 * Delivers a finished job's bytes to a file or to standard output, and judges whether they form a
 * whole PCL XL job. PrepareOutputFolder belongs before WriteOutputFile, which creates its
 * temporary file in that folder and does not make the folder itself. The preparing and writing
 * functions return false with a message in error, while WholeJobFault returns the message itself,
 * empty when it finds no fault.
 */
#include "job_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "pxl/job_model.h"

namespace host {

namespace {

// Gives the offset in both bases: 26 becomes "offset 0x1a (26)".
std::string OffsetText(std::size_t offset)
{
    char text[48];
    std::snprintf(text, sizeof text, "offset 0x%zx (%zu)", offset, offset);
    return text;
}

}  // namespace

bool PrepareOutputFolder(const std::filesystem::path& file, bool createIt, std::string& error)
{
    // A bare file name has no parent path and means the current folder.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code failed;
    if (createIt && !std::filesystem::exists(folder, failed)) {
        std::filesystem::create_directories(folder, failed);
        if (failed) {
            error = "cannot make the folder " + folder.string() + ": " + failed.message();
            return false;
        }
    }
    const auto status = std::filesystem::status(folder, failed);
    if (!std::filesystem::exists(status)) {
        error = "cannot write " + file.string() + ": no such folder " + folder.string();
        return false;
    }
    if (!std::filesystem::is_directory(status)) {
        error = "cannot write " + file.string() + ": " + folder.string() + " is not a folder";
        return false;
    }
    // A file that does not exist yet gives false here and passes.
    if (std::filesystem::is_directory(file, failed)) {
        error = "cannot write " + file.string() + ": it is a folder";
        return false;
    }
    return true;
}

// Writes a temporary file and renames it over the target, so a failure before the rename leaves an
// existing file as it was. The temporary sits in the same folder because rename cannot cross file
// systems.
bool WriteOutputFile(const std::filesystem::path& file, const std::vector<BYTE>& bytes, std::string& error)
{
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    // mkstemp replaces the six X characters in place, so the string must be writable and end with
    // them.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    // The reason is passed by value because close and unlink may change errno.
    const auto fail = [&](int reason) {
        close(fd);
        unlink(temporary.c_str());
        error = "cannot write " + file.string() + ": " + std::strerror(reason);
        return false;
    };
    std::size_t done = 0;
    // One write may take fewer bytes than asked, so the loop goes on from done. Empty input skips
    // it and yields an empty file.
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(errno);
        }
        done += static_cast<std::size_t>(wrote);
    }
    // mkstemp makes the file readable by its owner alone; an output file is an ordinary file.
    const mode_t mask = umask(0);
    // The mask can be read just by setting it, so it is put back at once. A mask of 022 gives mode
    // 0644.
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0 || fsync(fd) != 0) {
        return fail(errno);
    }
    // Does not go through fail, which would close the descriptor a second time.
    if (close(fd) != 0) {
        const int reason = errno;
        unlink(temporary.c_str());
        error = "cannot write " + file.string() + ": " + std::strerror(reason);
        return false;
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        const int reason = errno;
        unlink(temporary.c_str());
        error = "cannot write " + file.string() + ": " + std::strerror(reason);
        return false;
    }
    return true;
}

// Bytes already written stay written when a later write fails.
bool WriteStandardOutput(const std::vector<BYTE>& bytes, std::string& error)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = std::string("cannot write to standard output: ") + std::strerror(errno);
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string WholeJobFault(const JobResult& result)
{
    // An empty spool is acceptable only if the output was suppressed.
    if (result.spool.empty()) {
        return result.outputSuppressed ? std::string() : "the job wrote nothing";
    }
    const pxl::Job job = pxl::ReadJob(std::span<const std::uint8_t>(result.spool.data(), result.spool.size()));
    if (job.spool.error) {
        return "its output is malformed at " + OffsetText(job.spool.error->offset) + ": " + job.spool.error->message;
    }
    if (job.spool.streams.empty()) {
        return "its output holds no PCL XL stream";
    }
    if (job.model.unclosed || !job.model.problems.empty()) {
        // An unclosed problem is reported ahead of the listed ones; without it, the condition
        // above ensures that front() has an element.
        const pxl::ModelProblem& problem = job.model.unclosed ? *job.model.unclosed : job.model.problems.front();
        return "its output is not a whole job at " + OffsetText(problem.offset) + ": " + problem.message;
    }
    return {};
}

}  // namespace host
