// parvex-print: the host that loads the Parvex render plug-in the way the universal printer
// driver does, and runs a print job through it.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "job_description.h"
#include "job_runner.h"
#include "job_summary.h"
#include "json_fields.h"
#include "plugin_loader.h"
#include "printer_description.h"
#include "probe_report.h"
#include "spool_output.h"

namespace {

// Loads the plug-in, reports on it and unloads it without running a job. Returns 1 only if loading
// fails; a "no" to the unload question still returns 0.
int Probe(const host::CommandLine& line)
{
    host::PluginLoader loader(line.load);
    if (!loader.Load()) {
        std::cerr << "parvex-print: " << loader.error() << '\n';
        return 1;
    }
    host::WriteProbeReport(std::cout, loader);
    loader.Unload();
    // Must follow Unload, as the answer concerns the state after release.
    std::cout << "unloadable after release: " << (loader.canUnloadAnswer() == S_OK ? "yes" : "no") << '\n';
    return 0;
}

// Takes the command line by value because ResolveJobFiles changes it.
int RunJob(host::CommandLine line)
{
    host::ResolveJobFiles(line, PARVEX_SOURCE_DIR);
    host::PrinterDescription printer;
    host::JobDescription job;
    try {
        printer = host::ReadPrinterDescription(line.printerFile);
        job = host::ReadJobDescription(line.jobFile);
    } catch (const host::DescriptionError& e) {
        std::cerr << "parvex-print: " << e.what() << '\n';
        return 1;
    }
    host::JobResult result;
    std::string error;
    // The job goes to the file as it is written, not through memory.
    host::SpoolOutput output(line.outFile, error);
    if (!output.ok()) {
        std::cerr << "parvex-print: " << error << '\n';
        return 1;
    }
    // The run writes to the temporary file. The output file's name comes into play only with
    // Commit below, which a failed run never reaches.
    const bool ran = host::RunJob(printer, job, line.load, result, error, output.temporary());
    if (!ran) {
        std::cerr << "parvex-print: " << line.jobFile.string() << ": " << error << '\n';
        return 1;
    }
    if (!output.Commit(error)) {
        std::cerr << "parvex-print: " << error << '\n';
        return 1;
    }
    // The result still names the temporary file; after Commit the summary has to read the bytes
    // from the final path.
    result.spoolFile = line.outFile;
    host::WriteJobSummary(std::cout, line.outFile.string(), result);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Skips the program name; with argc 0 both ends are argv and the list is empty.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    const auto line = host::ParseCommandLine(arguments, PARVEX_PLUGIN_PATH, error);
    if (!line) {
        std::cerr << "parvex-print: " << error << "\n\n" << host::kCommandLineUsage;
        // Exit code 2 marks a bad command line, as opposed to 1 for a probe or job that failed.
        return 2;
    }
    if (line->help) {
        std::cout << host::kCommandLineUsage;
        return 0;
    }
    if (line->probe) {
        return Probe(*line);
    }
    return RunJob(*line);
}
