/*
 * Turns the argument list into a CommandLine and settles the files a job runs on. ParseCommandLine
 * comes first and reports a usage error by returning nullopt. For a job, ResolveJobFiles then
 * fills the paths still empty, and CheckOutputFile needs those filled paths plus the flag that
 * ResolveJobFiles returned. An empty path means "not given" throughout, and "-" stands for a
 * standard stream.
 */
#include "command_line/command_line.h"

#include "descriptions/utf_text.h"
#include "output/output_file.h"

namespace host {

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const would otherwise be private to its own source file. Nothing ties the text to the parser, so
// an option or default changed in one has to be changed in the other.
const char* const kCommandLineUsage =
    "usage: parvex-print [--printer FILE] [--out FILE] [--calls] [options] [JOB]\n"
    "       parvex-print --probe [options]\n"
    "       parvex-print --help | --version\n"
    "\n"
    "Loads the Parvex render plug-in the way the universal printer driver does and runs a print\n"
    "job through it: the job description JOB (default: the sample job) on the printer described\n"
    "by FILE (default: the sample printer). The job's bytes go to the --out file (default:\n"
    "out/<job>.prn in the current folder, out/sample.prn for the sample job), followed by a short\n"
    "summary. A JOB of \"-\" is read from standard input. Both descriptions are checked against\n"
    "their schemas (schemas/job.schema.json, schemas/printer.schema.json) before they are read.\n"
    "\n"
    "  --printer FILE          the printer description (JSON; \"-\": standard input)\n"
    "  --out FILE              where the job's bytes go; its folder must exist. \"-\": standard\n"
    "                          output, with the summary on standard error\n"
    "  --calls                 one line per call of the job: drawn by the plug-in or left to the\n"
    "                          universal driver (and why, where the plug-in's answers tell), and\n"
    "                          each escape's answer with its output bytes\n"
    "  --probe                 load the plug-in, print its signature, version, the optional\n"
    "                          methods it implements and the DDI hooks it installs (function\n"
    "                          index and name), then unload it again\n"
    "  --plugin-library FILE   the plug-in's shared library to load (default: the one in this\n"
    "                          build tree)\n"
    "  --plugin-path PATH      the Windows path the plug-in is loaded under; letters of its file\n"
    "                          name select the plug-in's variant (default:\n"
    "                          C:\\Windows\\System32\\spool\\drivers\\x64\\3\\QDXL6R.DLL)\n"
    "  --help, -h              show this text\n"
    "  --version               show the version\n"
    "Options take their value as the next argument or after \"=\" (--out=job.prn).\n"
    "\n"
    "The output is written only when the job ran to its end and reads back whole, through a\n"
    "temporary file: a file is replaced whole (keeping its permissions) or not at all, a symbolic\n"
    "link's file is replaced and the link kept, a named pipe or a device is written into, never\n"
    "replaced. A folder, a folder that does not exist, and the job or printer description itself\n"
    "are refused before the job runs.\n"
    "Inputs are read up to a limit each: a job description 256 MiB, a printer description 16 MiB,\n"
    "a snapshot, font or JPEG file 256 MiB. Standard input and named pipes are read once, up to the\n"
    "same limits; a folder where a file belongs is named as such.\n"
    "\n"
    "Exit status: 0 on success, 1 when the plug-in cannot be loaded, a description file is bad,\n"
    "the job fails or standard output cannot be written, 2 on a usage error, 128 + the signal when\n"
    "SIGINT, SIGTERM or SIGHUP stops the run (its temporary files are removed).\n";

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                            const std::filesystem::path& defaultLibrary, std::string& error)
{
    CommandLine line;
    // Set before the loop so that --plugin-library can overwrite it.
    line.load.libraryFile = defaultLibrary;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string arg = arguments[i];
        std::optional<std::string> attached;  // the value of --option=value
        // The first "=" splits, so --out=a=b.prn gives the value "a=b.prn". Only arguments
        // starting with "--" are split, which keeps a job file name containing "=" whole.
        const std::size_t equals = arg.find('=');
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            attached = arg.substr(equals + 1);
            arg.resize(equals);
        }
        const bool takesValue =
            arg == "--printer" || arg == "--out" || arg == "--plugin-library" || arg == "--plugin-path";
        if (attached && !takesValue) {
            error = ShortText(arg) + " takes no value";
            return std::nullopt;
        }
        if (takesValue) {
            // The next argument is taken whatever it looks like, which is what lets "--out -"
            // work. An attached value, even an empty one as in "--out=", stops this step, so the
            // argument after it is left alone.
            if (!attached && i + 1 < arguments.size()) {
                // Advancing i keeps the loop from reading the value again as an option or a job.
                attached = arguments[++i];
            }
            // An empty value is refused because an empty path would later count as not given and
            // be replaced by a default. Past this check, attached holds a value for each option
            // that takes one, so the dereferences below are valid.
            if (!attached || attached->empty()) {
                error = arg + (arg == "--printer" || arg == "--out" ? " needs a file" : " needs a value");
                return std::nullopt;
            }
        }
        if (arg == "--probe") {
            line.probe = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--calls") {
            line.calls = true;
        } else if (arg == "--printer") {
            // A repeated option overwrites the earlier value, so the last one counts; a second job
            // is refused instead.
            line.printerFile = *attached;
        } else if (arg == "--out") {
            line.outFile = *attached;
        } else if (arg == "--plugin-library") {
            line.load.libraryFile = *attached;
        } else if (arg == "--plugin-path") {
            // Kept as UTF-16, unlike the file options, because it is a Windows path and not a file
            // of the host.
            line.load.windowsPath = ToUtf16(*attached);
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is one character long, so it passes this test and becomes the job, read
            // from standard input.
            error = "unknown option: " + ShortText(arg);
            return std::nullopt;
        } else if (!line.jobFile.empty()) {
            error = "one job at a time: " + ShortText(arg);
            return std::nullopt;
        } else {
            line.jobFile = arg;
        }
    }
    // The plug-in options stay allowed here, since a probe loads the library too.
    if (line.probe && (!line.jobFile.empty() || !line.printerFile.empty() || !line.outFile.empty() || line.calls)) {
        error = "--probe runs no job";
        return std::nullopt;
    }
    // Standard input can be read only once. Paths left out are still empty here, not "-", so the
    // defaults cannot trigger this.
    if (IsStandardStream(line.printerFile) && IsStandardStream(line.jobFile)) {
        error = "the printer and the job cannot both come from standard input";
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
    // The stem of this name also names the default output: sample.json leads to out/sample.prn.
    return sourceDir / "samples" / "jobs" / "sample.json";
}

bool ResolveJobFiles(CommandLine& line, const std::filesystem::path& sourceDir)
{
    if (line.printerFile.empty()) {
        line.printerFile = SamplePrinterFile(sourceDir);
    }
    // The job has to be settled before the output, whose default name is taken from it.
    if (line.jobFile.empty()) {
        line.jobFile = SampleJobFile(sourceDir);
    }
    if (!line.outFile.empty()) {
        return false;
    }
    // Only the last extension is dropped: jobs/a.b.json gives out/a.b.prn. Standard input has no
    // file name to use, so "stdin" takes its place.
    const std::string stem = IsStandardStream(line.jobFile) ? std::string("stdin") : line.jobFile.stem().string();
    line.outFile = std::filesystem::path("out") / (stem + ".prn");
    return true;
}

}  // namespace host

namespace host {

bool CheckOutputFile(const CommandLine& line, bool defaultOutput, std::string& error)
{
    // A description read from standard input is no file that the output could overwrite, so it is
    // skipped.
    for (const auto& [input, what] : {std::pair{&line.jobFile, "job"}, std::pair{&line.printerFile, "printer"}}) {
        if (!IsStandardStream(*input) && SameFile(line.outFile, *input)) {
            error = "cannot write " + line.outFile.string() + ": it is the " + what + " description";
            return false;
        }
    }
    const std::filesystem::path folder = line.outFile.parent_path();
    std::error_code failed;
    // Only the default output's folder is made; a folder the user named is left as it is. The
    // parent path is empty for a file in the current folder, where there is nothing to make.
    if (defaultOutput && !folder.empty() && !std::filesystem::is_directory(folder, failed)) {
        std::filesystem::create_directories(folder, failed);
        // Judges create_directories alone, since that call resets whatever is_directory left in
        // the error code.
        if (failed) {
            error = "cannot make the folder " + folder.string() + ": " + failed.message();
            return false;
        }
    }
    return true;
}

}  // namespace host
