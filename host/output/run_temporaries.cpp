#include "output/run_temporaries.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <list>
#include <mutex>
#include <system_error>
#include <thread>

namespace host {

namespace {

struct Temporaries {
    std::mutex lock;
    std::list<std::filesystem::path> paths;
};

Temporaries& Registered()
{
    static Temporaries* temporaries = new Temporaries;  // never destroyed: the signal thread may outlive main
    return *temporaries;
}

sigset_t StoppingSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    return signals;
}

// What a signal's clean-up does runs while the run's other threads are held, so that none of them
// adds a file to a temporary folder being removed, or makes the folder again once it is gone. A
// held thread may hold the allocator's lock: nothing from here on allocates.

int FreezeSignal() { return SIGRTMIN + 1; }

std::atomic<int> g_frozen{0};

void Freeze(int)
{
    g_frozen.fetch_add(1);
    for (;;) {
        pause();
    }
}

// Calls `use(name)` for each entry of the open folder `folder` but "." and "..", and answers how
// many calls answered true.
template <typename Use>
int ForEachEntry(int folder, Use use)
{
    struct Entry {  // the kernel's own record of a folder entry
        ino64_t inode;
        off64_t next;
        unsigned short length;
        unsigned char type;
        char name[1];
    };
    int used = 0;
    lseek(folder, 0, SEEK_SET);
    alignas(8) char entries[4096];
    for (long got; (got = syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0;) {
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const Entry*>(entries + at);
            at += entry->length;
            if (std::strcmp(entry->name, ".") != 0 && std::strcmp(entry->name, "..") != 0 && use(entry->name)) {
                ++used;
            }
        }
    }
    return used;
}

// Holds every thread of the process but the caller, waiting at most about a second for them; a
// thread that starts meanwhile is found by the next look at the task list.
void FreezeOtherThreads()
{
    struct sigaction action {};
    action.sa_handler = Freeze;
    sigfillset(&action.sa_mask);
    sigaction(FreezeSignal(), &action, nullptr);
    const auto self = static_cast<pid_t>(syscall(SYS_gettid));
    constexpr int kMostThreads = 1024;
    static pid_t signalled[kMostThreads];
    int count = 0;
    const int tasks = ::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (tasks >= 0) {
        while (count < kMostThreads && ForEachEntry(tasks, [&](const char* name) {
                   const auto thread = static_cast<pid_t>(std::strtol(name, nullptr, 10));
                   for (int i = 0; i < count; ++i) {
                       if (signalled[i] == thread) {
                           return false;
                       }
                   }
                   if (thread == self || count == kMostThreads ||
                       syscall(SYS_tgkill, getpid(), thread, FreezeSignal()) != 0) {
                       return false;
                   }
                   signalled[count++] = thread;
                   return true;
               }) > 0) {
        }
        ::close(tasks);
    }
    const timespec pause{0, 1000000};
    for (int waited = 0; g_frozen.load() < count && waited < 1000; ++waited) {
        nanosleep(&pause, nullptr);
    }
}

// Removes a file, or a folder with everything in it.
void RemoveTree(int folder, const char* name)
{
    if (unlinkat(folder, name, 0) == 0 || errno == ENOENT) {
        return;
    }
    const int inner = openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner >= 0) {
        // Read again after a pass that removed something: removing entries may move the others.
        for (int pass = 0; pass < 100 && ForEachEntry(inner, [&](const char* entry) {
                               RemoveTree(inner, entry);
                               return true;
                           }) > 0;
             ++pass) {
        }
        ::close(inner);
    }
    unlinkat(folder, name, AT_REMOVEDIR);
}

}  // namespace

void AddRunTemporary(const std::filesystem::path& path)
{
    Temporaries& temporaries = Registered();
    std::lock_guard hold(temporaries.lock);
    temporaries.paths.push_back(path);
}

void ForgetRunTemporary(const std::filesystem::path& path)
{
    SettleRunTemporary(path, [] { return true; });
}

bool SettleRunTemporary(const std::filesystem::path& temporary, const std::function<bool()>& step)
{
    Temporaries& temporaries = Registered();
    std::lock_guard hold(temporaries.lock);
    if (!step()) {
        return false;
    }
    for (auto at = temporaries.paths.begin(); at != temporaries.paths.end(); ++at) {
        if (*at == temporary) {
            temporaries.paths.erase(at);
            break;
        }
    }
    return true;
}

void StopRunsOnSignals()
{
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
    const sigset_t signals = StoppingSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals] {
        int signal = 0;
        while (sigwait(&signals, &signal) != 0) {
        }
        // The lock stays held: no temporary becomes an output after this.
        Temporaries& temporaries = Registered();
        temporaries.lock.lock();
        FreezeOtherThreads();
        for (const std::filesystem::path& path : temporaries.paths) {
            RemoveTree(AT_FDCWD, path.c_str());
        }
        _exit(128 + signal);
    }).detach();
}

}  // namespace host
