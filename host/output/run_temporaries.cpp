#include "output/run_temporaries.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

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
        for (const std::filesystem::path& path : temporaries.paths) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        _exit(128 + signal);
    }).detach();
}

}  // namespace host
