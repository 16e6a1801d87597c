#include "output/spool_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace host {

SpoolOutput::SpoolOutput(std::filesystem::path file, std::string& error) : file_(std::move(file))
{
    // The folder is not made here: an output in a folder that does not exist is refused before
    // the job runs (PrepareOutputFolder), which makes only the default out/ folder.
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + file_.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        error = "cannot write " + file_.string() + ": " + std::strerror(errno);
        return;
    }
    // mkstemp makes a file for its owner alone; the output is an ordinary file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    temporary_ = pattern;
}

SpoolOutput::~SpoolOutput()
{
    if (!committed_ && !temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

bool SpoolOutput::Commit(std::string& error)
{
    std::error_code failed;
    std::filesystem::rename(temporary_, file_, failed);
    if (failed) {
        error = "cannot write " + file_.string() + ": " + failed.message();
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace host
