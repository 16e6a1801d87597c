/*
 * Turns the arguments of parvex-print into a CommandLine and fills in the files that were not
 * named. Parsing leaves those names empty, because --probe must be able to tell whether a file was
 * given, so ResolveJobFiles has to run after ParseCommandLine. Nothing here opens a file, so a
 * wrong path passes through unnoticed.
 */
#include "command_line.h"

#include "utf_text.h"

namespace host {

// The defaults told here are set in ParseCommandLine and ResolveJobFiles, so a change there needs
// one here too.
const char* const kCommandLineUsage =
    "usage: parvex-print [--printer FILE] [--out FILE] [options] [JOB]\n"
    "       parvex-print --probe [options]\n"
    "       parvex-print --help\n"
    "\n"
    "Loads the Parvex render plug-in the way the universal printer driver does and runs a print\n"
    "job through it: the job description JOB (default: the sample job) on the printer described\n"
    "by FILE (default: the sample printer). The job's bytes go to the --out file (default:\n"
    "out/<job>.prn in the current folder, out/sample.prn for the sample job), followed by a short\n"
    "summary.\n"
    "\n"
    "  --printer FILE          the printer description (JSON)\n"
    "  --out FILE              where the job's bytes go\n"
    "  --probe                 load the plug-in, print its signature, version, the optional\n"
    "                          methods it implements and the DDI hooks it installs (function\n"
    "                          index and name), then unload it again\n"
    "  --plugin-library FILE   the plug-in's shared library to load (default: the one in this\n"
    "                          build tree)\n"
    "  --plugin-path PATH      the Windows path the plug-in is loaded under; letters of its file\n"
    "                          name select the plug-in's variant (default:\n"
    "                          C:\\Windows\\System32\\spool\\drivers\\x64\\3\\QDXL6R.DLL)\n"
    "  --help, -h              show this text\n"
    "\n"
    "Exit status: 0 on success, 1 when the plug-in cannot be loaded, a description file is bad or\n"
    "the job fails, 2 on a usage error.\n";

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                            const std::filesystem::path& defaultLibrary, std::string& error)
{
    CommandLine line;
    line.load.libraryFile = defaultLibrary;
    // Reading starts at index 0, so the caller must leave out the program name; it would be taken
    // for the job.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "--probe") {
            line.probe = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a later unknown option still makes the whole line
            // an error.
            line.help = true;
        } else if (arg == "--printer" || arg == "--out") {
            // An empty name is refused because empty means "not given" later on. The next argument
            // is taken whatever it looks like: "--out --probe" sets the output file to "--probe"
            // and starts no probe. When an option is repeated, the last value wins.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                error = arg + " needs a file";
                return std::nullopt;
            }
            (arg == "--printer" ? line.printerFile : line.outFile) = arguments[++i];
        } else if (arg == "--plugin-library" || arg == "--plugin-path") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            const std::string& value = arguments[++i];
            if (arg == "--plugin-library") {
                line.load.libraryFile = value;
            } else {
                line.load.windowsPath = ToUtf16(value);
            }
        } else if (!arg.empty() && arg[0] == '-') {
            // A lone "-" ends up here too, so it cannot stand for standard input.
            error = "unknown option: " + arg;
            return std::nullopt;
        } else if (!line.jobFile.empty()) {
            error = "one job at a time: " + arg;
            return std::nullopt;
        } else {
            // An empty argument also comes here and leaves jobFile empty, so a job may still
            // follow, or else the sample job is used.
            line.jobFile = arg;
        }
    }
    // Tested after the loop so that the order does not matter: "--probe job.json" and "job.json
    // --probe" are both refused.
    if (line.probe && (!line.jobFile.empty() || !line.printerFile.empty() || !line.outFile.empty())) {
        error = "--probe runs no job";
        return std::nullopt;
    }
    return line;
}

std::filesystem::path SamplePrinterFile(const std::filesystem::path& sourceDir)
{
    return sourceDir / "samples" / "printers" / "ql4200dn.json";
}

std::filesystem::path SampleJobFile(const std::filesystem::path& sourceDir)
{
    return sourceDir / "samples" / "jobs" / "sample.json";
}

void ResolveJobFiles(CommandLine& line, const std::filesystem::path& sourceDir)
{
    if (line.printerFile.empty()) {
        line.printerFile = SamplePrinterFile(sourceDir);
    }
    if (line.jobFile.empty()) {
        line.jobFile = SampleJobFile(sourceDir);
    }
    if (line.outFile.empty()) {
        line.outFile = std::filesystem::path("out") / (line.jobFile.stem().string() + ".prn");
    }
}

}  // namespace host
