/*
 * Every output passes through a temporary that only the last step turns into the real thing. Open
 * follows links, checks the target and chooses the route: beside the target for a later rename, or
 * in the temporary folder for a later copy. Write appends through the one descriptor that Commit
 * later flushes or reads back, so the order is Open, Write, Commit. The temporary stays registered
 * for removal by a signal until Commit or the destructor has settled it.
 */
#include "output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "output/run_temporaries.h"
#include "pxl/standard_output.h"

namespace host {

namespace {

constexpr int kMostLinks = 40;  // as the system's own limit on links followed in one path

std::string ErrorText(int number) { return std::strerror(number); }

// `file` with its symbolic links followed, to the file they name (which may not exist yet).
bool FollowLinks(const std::filesystem::path& file, std::filesystem::path& target, std::string& why)
{
    target = file;
    // The bound allows 40 links and one more look: with 40 links the last pass finds the file
    // itself, with 41 the loop runs out and the answer is ELOOP.
    for (int followed = 0; followed <= kMostLinks; ++followed) {
        struct stat status {};
        // A path that cannot be looked at also ends the walk with success, so a new file, or a
        // link to a file not made yet, gets through; Open then checks the folder.
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return true;
        }
        std::error_code failed;
        const std::filesystem::path link = std::filesystem::read_symlink(target, failed);
        if (failed) {
            why = failed.message();
            return false;
        }
        // A relative link counts from the folder that holds it, not from the working folder: /a/b
        // naming ../c becomes /a/../c.
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    why = ErrorText(ELOOP);
    return false;
}

bool WriteAll(int fd, const char* bytes, std::size_t size, int& number)
{
    number = pxl::WriteAllTo(fd, bytes, size);
    return number == 0;
}

// The temporary's bytes into the open pipe or device `to`.
bool CopyInto(int from, int to, int& number)
{
    // Write leaves the offset at the end; without going back to the start, the first read would
    // answer 0 and an empty copy would pass for a whole one.
    if (::lseek(from, 0, SEEK_SET) != 0) {
        number = errno;
        return false;
    }
    std::vector<char> chunk(256 * 1024);
    for (;;) {
        const ssize_t got = ::read(from, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            number = errno;
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (!WriteAll(to, chunk.data(), static_cast<std::size_t>(got), number)) {
            return false;
        }
    }
}

void SyncFolder(const std::filesystem::path& folder)
{
    // A bare file name has an empty parent path, which stands for the working folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // the rename lasts; a folder that cannot be flushed leaves it to the system
        ::close(fd);
    }
}

}  // namespace

OutputFile::~OutputFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
    // After a rename the temporary's name is no longer this object's to remove, hence the flag. An
    // empty name means that no temporary was made.
    if (!committed_ && !temporary_.empty()) {
        ::unlink(temporary_.c_str());
        // Forgotten only after the unlink, so a signal in between still finds the path listed; its
        // clean-up accepts a file that is already gone.
        ForgetRunTemporary(temporary_);
    }
}

std::string OutputFile::Failed(const std::string& why) const { return "cannot write " + file_.string() + ": " + why; }

bool OutputFile::MakeTemporary(const std::filesystem::path& beside, std::string& error)
{
    std::filesystem::path pattern = beside;
    if (pattern.empty()) {
        std::error_code failed;
        pattern = std::filesystem::temp_directory_path(failed) / "parvex-output-XXXXXX";
        if (failed) {
            error = Failed("no temporary folder (" + failed.message() + ")");
            return false;
        }
    }
    // mkostemp writes the chosen letters over the X's, so it needs a buffer of its own, which
    // afterwards holds the real name.
    std::string name = pattern.string();
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error = Failed(ErrorText(errno));
        return false;
    }
    temporary_ = name;
    AddRunTemporary(temporary_);
    return true;
}

bool OutputFile::OpenScratch(std::string& error)
{
    // This is only the wording for error messages; target_ stays empty, so there is nothing to
    // commit to.
    file_ = "standard output";
    return MakeTemporary(std::filesystem::path(), error);
}

bool OutputFile::Open(const std::filesystem::path& file, std::string& error)
{
    file_ = file;
    std::string why;
    if (!FollowLinks(file, target_, why)) {
        error = Failed(why);
        return false;
    }
    struct stat status {};
    const bool exists = ::stat(target_.c_str(), &status) == 0;
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
    if (exists && S_ISDIR(status.st_mode)) {
        error = Failed("it is a folder");
        return false;
    }
    if (!exists) {
        struct stat folderStatus {};
        if (::stat(folder.c_str(), &folderStatus) != 0) {
            error = Failed("no such folder " + folder.string());
            return false;
        }
        if (!S_ISDIR(folderStatus.st_mode)) {
            error = Failed(folder.string() + " is not a folder");
            return false;
        }
    }
    // Folders were refused above, so what is left here besides regular files is pipes, devices and
    // the like.
    writesInto_ = exists && !S_ISREG(status.st_mode);
    if (writesInto_) {
        return MakeTemporary(std::filesystem::path(), error);
    }
    // A rename cannot cross file systems, so the temporary has to share the target's folder:
    // out/job.bin gets a name such as out/.job.bin.a1B2c3.
    if (!MakeTemporary(folder / ("." + target_.filename().string() + ".XXXXXX"), error)) {
        return false;
    }
    // The replacement keeps the old file's permissions (and its owner, where the run may give
    // it); a new file gets what the umask leaves of read and write for everyone.
    if (exists) {
        // The owner goes first because changing it can clear the set-user and set-group bits,
        // which the fchmod after it puts back. A refused change of owner is accepted.
        [[maybe_unused]] const int owned = ::fchown(fd_, status.st_uid, status.st_gid);
        ::fchmod(fd_, status.st_mode & 07777);
    } else {
        // The mask can be read only by setting it, so the second call restores it. With a mask of
        // 022 the file gets 0644 in place of mkostemp's 0600.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
    }
    return true;
}

bool OutputFile::Write(std::string_view bytes, std::string& error)
{
    int number = 0;
    // A failure may leave part of the bytes in the temporary and is not remembered for Commit, so
    // the caller must stop there and drop the object.
    if (!WriteAll(fd_, bytes.data(), bytes.size(), number)) {
        error = Failed(ErrorText(number));
        return false;
    }
    return true;
}

bool OutputFile::Commit(std::string& error)
{
    int number = 0;
    if (writesInto_) {
        // Without O_CREAT, a pipe that has vanished since Open gives an error, not a new regular
        // file. Opening a pipe waits for its reader.
        const int into = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (into < 0) {
            error = Failed(ErrorText(errno));
            return false;
        }
        const bool copied = CopyInto(fd_, into, number);
        // The close comes first in the condition so that it runs after a failed copy too; the
        // copy's own error is then the one reported.
        if (::close(into) != 0 && copied) {
            number = errno;
            error = Failed(ErrorText(number));
            return false;
        }
        if (!copied) {
            error = Failed(ErrorText(number));
            return false;
        }
        committed_ = true;
        ::close(fd_);
        // With the output marked committed, the destructor skips the temporary, so it is closed,
        // removed and forgotten here.
        fd_ = -1;
        ::unlink(temporary_.c_str());
        ForgetRunTemporary(temporary_);
        return true;
    }
    // What the temporary holds is on disk before it takes the file's place.
    if (::fsync(fd_) != 0) {
        error = Failed(ErrorText(errno));
        return false;
    }
    const int closed = ::close(fd_);
    // Cleared before the result is checked: the destructor must not close a number that may by
    // then belong to another file.
    fd_ = -1;
    if (closed != 0) {
        error = Failed(ErrorText(errno));
        return false;
    }
    // The signal thread takes the same lock before it removes anything, so it acts either before
    // the rename or after the path is forgotten. The error number is saved inside the step, before
    // later calls can change errno.
    const bool renamed = SettleRunTemporary(temporary_, [&] {
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            number = errno;
            return false;
        }
        return true;
    });
    if (!renamed) {
        error = Failed(ErrorText(number));
        return false;
    }
    committed_ = true;
    SyncFolder(target_.parent_path());
    return true;
}

bool CommitOutputs(const std::vector<OutputFile*>& outputs, std::string& error)
{
    std::vector<OutputFile*> ordered = outputs;
    // Order is kept within each group: file A, pipe P, file B are committed as P, A, B. Outputs
    // committed before a failure stay as they are.
    std::stable_partition(ordered.begin(), ordered.end(), [](const OutputFile* output) { return output->writesInto(); });
    for (OutputFile* output : ordered) {
        if (!output->Commit(error)) {
            return false;
        }
    }
    return true;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code failed;
    // This compares the files on disk, so two hard links count as the same; it cannot answer true
    // when a file is missing, which leaves the paths to compare.
    if (std::filesystem::equivalent(a, b, failed)) {
        return true;
    }
    std::filesystem::path first;
    std::filesystem::path second;
    std::string why;
    // Links are followed by hand first, because a link to a missing file would otherwise keep its
    // own name in the canonical path.
    if (!FollowLinks(a, first, why) || !FollowLinks(b, second, why)) {
        return false;
    }
    // A path that cannot be made canonical is no proof of sameness (two failures give two empty paths).
    std::error_code firstFailed;
    std::error_code secondFailed;
    const std::filesystem::path one = std::filesystem::weakly_canonical(std::filesystem::absolute(first), firstFailed);
    const std::filesystem::path other =
        std::filesystem::weakly_canonical(std::filesystem::absolute(second), secondFailed);
    return !firstFailed && !secondFailed && one == other;
}

}  // namespace host
