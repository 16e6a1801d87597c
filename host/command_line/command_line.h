// The command line of parvex-print.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driver/plugin_loader.h"

namespace host {

struct CommandLine {
    bool probe = false;
    bool help = false;
    bool version = false;
    bool calls = false;  // --calls: one line per call of the job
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
// out/<job name>.prn in the current folder (out/sample.prn for the sample job, out/stdin.prn for a
// job read from standard input). Returns whether the output is that default.
bool ResolveJobFiles(CommandLine& line, const std::filesystem::path& sourceDir);

// Before the run: an output that is the job or the printer description is refused, and the
// default output's folder (out/, the host's own) is made when missing. False with `error`.
bool CheckOutputFile(const CommandLine& line, bool defaultOutput, std::string& error);

// "-" for --out and for the job: standard output and standard input.
inline bool IsStandardStream(const std::filesystem::path& file) { return file == "-"; }

// The text of --help: every option, and the exit statuses.
extern const char* const kCommandLineUsage;

// `arguments` without the program name; an option's value follows it or its "=". nullopt with
// `error` set on a usage error. The plug-in library defaults to `defaultLibrary`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                            const std::filesystem::path& defaultLibrary, std::string& error);

}  // namespace host
