// What a run leaves on disk while it works (the temporaries of its outputs, the stand-in's folder),
// and their removal when a signal stops the run.
#pragma once

#include <filesystem>
#include <functional>

namespace host {

// Registers a file or folder that a signal stopping the run removes.
void AddRunTemporary(const std::filesystem::path& path);
// Forgets it (it was removed, or it became an output).
void ForgetRunTemporary(const std::filesystem::path& path);
// Runs `step` with no removal by a signal in between, and forgets `temporary` when the step
// answers true: for the rename that makes a temporary the output.
bool SettleRunTemporary(const std::filesystem::path& temporary, const std::function<bool()>& step);

// For the programs' main: from now on SIGINT, SIGTERM and SIGHUP remove every registered temporary
// and end the program with status 128 + the signal; SIGPIPE and SIGXFSZ are ignored, so that a
// write to a closed pipe or past the file size limit fails as a write does (as on a full disk). Called before any other thread starts: the signals are
// taken by a thread of their own.
void StopRunsOnSignals();

}  // namespace host
