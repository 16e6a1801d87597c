// The stand-in's own environment variables (win/environment.h, standin/environment.h); the
// host's environment is never consulted, so a test or job sees only what was set here.
#include <algorithm>
#include <map>
#include <mutex>

#include "core/wide_utf8.h"
#include "standin/environment.h"
#include "win/environment.h"
#include "win/errors.h"

namespace standin {

namespace {

// The three functions in standin below hold this lock for all their work on the map.
struct EnvironmentState {
    std::mutex lock;
    std::map<std::u16string, std::u16string> variables;  // by the name in lower case
};

// Created on first use and never deleted, so a call made while the process shuts down still finds
// a live map and mutex.
EnvironmentState& Environment()
{
    static EnvironmentState* state = new EnvironmentState();
    return *state;
}

}  // namespace

void SetEnvironmentVariable(std::u16string_view name, std::optional<std::u16string> value)
{
    auto& state = Environment();
    std::lock_guard guard(state.lock);
    const std::u16string key = detail::AsciiLower(name);
    // An empty optional removes the variable, while an optional holding an empty string keeps it
    // set with no text. Erasing a name that is not there changes nothing.
    if (value) {
        state.variables[key] = std::move(*value);
    } else {
        state.variables.erase(key);
    }
}

std::optional<std::u16string> EnvironmentVariable(std::u16string_view name)
{
    auto& state = Environment();
    std::lock_guard guard(state.lock);
    auto it = state.variables.find(detail::AsciiLower(name));
    // The copy is made while the lock is held, so a later change cannot alter what the caller
    // received.
    return it == state.variables.end() ? std::nullopt : std::optional(it->second);
}

void ResetEnvironment()
{
    auto& state = Environment();
    std::lock_guard guard(state.lock);
    state.variables.clear();
}

}  // namespace standin

extern "C" DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size)
{
    if (name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::optional<std::u16string> value =
        standin::EnvironmentVariable(std::u16string_view(name, standin::detail::WideLength(name)));
    if (!value) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    const DWORD length = static_cast<DWORD>(value->size());
    // The terminator must fit too. For the value "abc" a size of 3 returns 4, the size needed, and
    // a size of 4 copies the text and returns 3, the length without the terminator.
    if (buffer == nullptr || size <= length) {
        return length + 1;
    }
    std::copy(value->begin(), value->end(), buffer);
    buffer[length] = 0;
    return length;
}
