// Running the tools (parvex-print, parvex-settings, pxl-list) as their own processes, the way a
// shell does, but with what a shell cannot set up reliably: standard input and output on given
// descriptors (a pipe whose reader is gone, a generator), extra environment, a file size limit, and
// the process id, for a signal.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/paths.h"

extern char** environ;

namespace toolrun {

struct ToolSetup {
    std::filesystem::path folder;           // where the tool runs
    int input = -1;                         // standard input; -1: an empty file
    int output = -1;                        // standard output; -1: captured
    std::vector<std::string> environment;   // "NAME=value", added to the test's own
    std::optional<rlim_t> fileSizeLimit;    // RLIMIT_FSIZE: writes past it fail as on a full disk
};

struct ToolRun {
    int status = -1;  // the exit status; -1 when the tool did not exit
    std::string out;  // what it wrote to standard output, when captured
    std::string err;
};

inline std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A tool started in the background; Wait collects how it ended.
class Tool {
public:
    Tool(const std::string& program, const std::vector<std::string>& arguments, const ToolSetup& setup)
        : captured_(setup.output < 0)
    {
        std::ofstream(captures_.path() / "in").flush();
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> args;
        for (std::string& a : argv) {
            args.push_back(a.data());
        }
        args.push_back(nullptr);
        std::vector<std::string> environment;
        for (char** e = environ; *e != nullptr; ++e) {
            environment.emplace_back(*e);
        }
        environment.insert(environment.end(), setup.environment.begin(), setup.environment.end());
        std::vector<char*> envp;
        for (std::string& e : environment) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        const std::string in = (captures_.path() / "in").string();
        const std::string out = (captures_.path() / "out").string();
        const std::string err = (captures_.path() / "err").string();
        const std::string folder = setup.folder.string();
        pid_ = fork();
        if (pid_ == 0) {
            // Only calls that are safe between fork and exec.
            const int input = setup.input >= 0 ? setup.input : open(in.c_str(), O_RDONLY);
            const int output = setup.output >= 0 ? setup.output : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int error = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (input < 0 || output < 0 || error < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0 || dup2(error, 2) < 0 ||
                chdir(folder.c_str()) != 0) {
                _exit(126);
            }
            if (setup.fileSizeLimit) {
                const rlimit limit{*setup.fileSizeLimit, *setup.fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            signal(SIGPIPE, SIG_DFL);
            execve(args[0], args.data(), envp.data());
            _exit(127);
        }
    }
    ~Tool()
    {
        if (!waited_ && pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    pid_t pid() const { return pid_; }

    ToolRun Wait()
    {
        int raw = 0;
        while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
        }
        waited_ = true;
        ToolRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        if (captured_) {
            run.out = ReadAll(captures_.path() / "out");
        }
        run.err = ReadAll(captures_.path() / "err");
        return run;
    }

private:
    testsupport::TempDir captures_;  // standard input, output and error, outside the tool's folder
    bool captured_;
    pid_t pid_ = -1;
    bool waited_ = false;
};

inline ToolRun RunTool(const std::string& program, const std::vector<std::string>& arguments, const ToolSetup& setup)
{
    return Tool(program, arguments, setup).Wait();
}

// Waits until `ready` answers true (up to a minute, the sanitizers are slow); false when it never did.
inline bool WaitFor(const std::function<bool()>& ready)
{
    for (int i = 0; i < 6000; ++i) {
        if (ready()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Bytes without end into a descriptor, on a thread of its own, until the reader goes away.
class EndlessWriter {
public:
    // Writes into `fd`, which it closes at the end.
    explicit EndlessWriter(int fd) : thread_([this, fd] { Pour(fd); }) {}
    // Opens the named pipe for writing once a reader is there (or Stop is called).
    explicit EndlessWriter(const std::filesystem::path& fifo)
        : thread_([this, fifo] {
              int fd = -1;
              while (!stop_ && (fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
              if (fd >= 0) {
                  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
                  Pour(fd);
              }
          })
    {
    }
    ~EndlessWriter()
    {
        stop_ = true;
        thread_.join();
    }
    EndlessWriter(const EndlessWriter&) = delete;
    EndlessWriter& operator=(const EndlessWriter&) = delete;

private:
    void Pour(int fd)
    {
        const std::string chunk(64 * 1024, ' ');
        while (!stop_ && write(fd, chunk.data(), chunk.size()) > 0) {
        }
        close(fd);
    }

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Reads a named pipe to its end on a thread of its own. Finish gives what came; when no writer
// ever came, it opens the pipe itself to let the reader go.
class FifoReader {
public:
    explicit FifoReader(std::filesystem::path fifo)
        : fifo_(std::move(fifo)), thread_([this] {
              const int fd = open(fifo_.c_str(), O_RDONLY);
              char chunk[4096];
              ssize_t got = 0;
              while (fd >= 0 && (got = read(fd, chunk, sizeof chunk)) > 0) {
                  bytes_.append(chunk, static_cast<std::size_t>(got));
              }
              if (fd >= 0) {
                  close(fd);
              }
          })
    {
    }
    ~FifoReader() { Finish(); }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    std::string Finish()
    {
        if (thread_.joinable()) {
            const int release = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
            if (release >= 0) {
                close(release);
            }
            thread_.join();
        }
        return bytes_;
    }

private:
    std::filesystem::path fifo_;
    std::string bytes_;
    std::thread thread_;
};

enum class Program { Print, Settings, List };

// A run of a tool and what it says on standard error (or a part of it).
struct ToolCase {
    const char* name;
    Program program;
    std::vector<std::string> arguments;
    std::string err;
};

inline const char* ProgramPath(Program program)
{
    switch (program) {
    case Program::Print:
        return PARVEX_PRINT_PATH;
    case Program::Settings:
        return PARVEX_SETTINGS_PATH;
    case Program::List:
        return PXL_LIST_PATH;
    }
    return "";
}

// A folder with the sample job and the two sample printers (their snapshots named by absolute
// paths): printer.json (ql4200dn, for parvex-print) and settings-printer.json (ql7600cdn, for
// parvex-settings).
class ToolFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        signal(SIGPIPE, SIG_IGN);  // a generator whose reader went away sees the write fail
        const std::filesystem::path samples = testsupport::SamplesDir();
        for (const auto& [sample, name] : {std::pair{"ql4200dn", "printer.json"}, {"ql7600cdn", "settings-printer.json"}}) {
            nlohmann::json printer = nlohmann::json::parse(ReadAll(samples / "printers" / (std::string(sample) + ".json")));
            printer["driver"]["snapshot"] = (samples / "snapshot" / ("quendal_" + std::string(sample) + ".gdl")).string();
            Write(name, printer.dump(2));
        }
        Write("job.json", ReadAll(samples / "jobs" / "sample.json"));
    }

    std::filesystem::path At(const std::string& name) const { return dir_.path() / name; }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(At(name), std::ios::binary) << text; }
    std::string Read(const std::string& name) const { return ReadAll(At(name)); }

    ToolRun Run(Program program, const std::vector<std::string>& arguments, ToolSetup setup = {}) const
    {
        setup.folder = dir_.path();
        return RunTool(ProgramPath(program), arguments, setup);
    }

    // The names in the folder (or one below it), sorted.
    std::vector<std::string> Files(const std::string& below = "") const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(At(below))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::TempDir dir_;
};

}  // namespace toolrun
