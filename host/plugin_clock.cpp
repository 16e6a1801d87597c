/*
 * Sums the time spent inside scopes while enabled; the shared depth lets only the outermost scope
 * add its time, so nested calls are not counted twice.
 */
#include "plugin_clock.h"

namespace host {

namespace {

bool g_enabled = false;
int g_depth = 0;
std::int64_t g_nanoseconds = 0;

}  // namespace

void PluginClock::Enable(bool on) { g_enabled = on; }

bool PluginClock::enabled() { return g_enabled; }

std::int64_t PluginClock::Nanoseconds() { return g_nanoseconds; }

void PluginClock::Reset() { g_nanoseconds = 0; }

PluginClock::Scope::Scope()
{
    if (g_enabled) {
        counted_ = true;
        if (g_depth++ == 0) {
            timing_ = true;
            start_ = std::chrono::steady_clock::now();
        }
    }
}

PluginClock::Scope::~Scope()
{
    // Goes by what the constructor did, not by g_enabled, so switching within a scope keeps the
    // depth balanced.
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
