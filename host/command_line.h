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
    // Running a job (everything but --probe and --help): the files, defaulted by ResolveJobFiles.
    std::filesystem::path printerFile;
    std::filesystem::path outFile;
    std::filesystem::path jobFile;
};

// The sample printer and job of the source tree.
std::filesystem::path SamplePrinterFile(const std::filesystem::path& sourceDir);
std::filesystem::path SampleJobFile(const std::filesystem::path& sourceDir);

// Fills in what the command line left out: the sample printer, the sample job, and the output
// out/<job name>.prn in the current folder (out/sample.prn for the sample job).
void ResolveJobFiles(CommandLine& line, const std::filesystem::path& sourceDir);

// The text of --help: every option, and the exit statuses.
extern const char* const kCommandLineUsage;

// `arguments` without the program name. nullopt with `error` set on a usage error. The plug-in
// library defaults to `defaultLibrary`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                            const std::filesystem::path& defaultLibrary, std::string& error);

}  // namespace host
