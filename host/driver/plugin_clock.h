// Time spent inside the plug-in's own entry points (its DDI hooks and command callbacks), for the
// whole-job benchmark. Off unless a benchmark turns it on: the dispatch is then unchanged. A call
// into the plug-in made while another is running (the universal driver's function called from a
// hook, which runs a command callback) counts once, in the outer call.
#pragma once

#include <chrono>
#include <cstdint>

namespace host {

class PluginClock {
public:
    static void Enable(bool on);
    static bool enabled();
    // Nanoseconds inside the plug-in since the last Reset.
    static std::int64_t Nanoseconds();
    static void Reset();

    // Times its lifetime when the clock is on and no outer call is being timed.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool counted_ = false;  // inside the depth count
        bool timing_ = false;   // the outermost call
        std::chrono::steady_clock::time_point start_;
    };
};

}  // namespace host
