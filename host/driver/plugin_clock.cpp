/*
 * Adds up the time of each thread's outermost Scope in one atomic total, so threads running in
 * parallel can sum to more than the elapsed time.
 */
#include "driver/plugin_clock.h"

#include <atomic>

namespace host {

namespace {

// Jobs may run on several threads: each thread times its own outermost call.
std::atomic<bool> g_enabled{false};
thread_local int g_depth = 0;
std::atomic<std::int64_t> g_nanoseconds{0};

}  // namespace

void PluginClock::Enable(bool on) { g_enabled.store(on, std::memory_order_relaxed); }

bool PluginClock::enabled() { return g_enabled.load(std::memory_order_relaxed); }

std::int64_t PluginClock::Nanoseconds() { return g_nanoseconds.load(); }

void PluginClock::Reset() { g_nanoseconds = 0; }

PluginClock::Scope::Scope()
{
    if (g_enabled.load(std::memory_order_relaxed)) {
        // Remembers that this scope raised the depth, so the destructor lowers it exactly once
        // even if the clock is switched on or off in between.
        counted_ = true;
        if (g_depth++ == 0) {
            timing_ = true;
            start_ = std::chrono::steady_clock::now();
        }
    }
}

PluginClock::Scope::~Scope()
{
    if (!counted_) {
        return;
    }
    --g_depth;
    if (timing_) {
        g_nanoseconds +=
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count();
    }
}

}  // namespace host
