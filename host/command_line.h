// The command line of parvex-print.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plugin_loader.h"

namespace host {

struct CommandLine {
    bool probe = false;
    bool help = false;
    PluginLoadOptions load;
};

// The text of --help: every option, and the exit statuses.
extern const char* const kCommandLineUsage;

// `arguments` without the program name. nullopt with `error` set on a usage error. The plug-in
// library defaults to `defaultLibrary`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                            const std::filesystem::path& defaultLibrary, std::string& error);

}  // namespace host
