// parvex-print: the host that loads the Parvex render plug-in the way the universal printer
// driver does, and runs a print job through it.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "descriptions/job_description.h"
#include "output/job_output.h"
#include "run/job_runner.h"
#include "output/job_summary.h"
#include "descriptions/json_fields.h"
#include "driver/plugin_loader.h"
#include "descriptions/printer_description.h"
#include "command_line/probe_report.h"
#include "output/output_file.h"
#include "output/run_temporaries.h"
#include "pxl/standard_output.h"

namespace {

int Probe(const host::CommandLine& line)
{
    host::PluginLoader loader(line.load);
    if (!loader.Load()) {
        std::cerr << "parvex-print: " << loader.error() << '\n';
        return 1;
    }
    host::WriteProbeReport(std::cout, loader);
    loader.Unload();
    std::cout << "unloadable after release: " << (loader.canUnloadAnswer() == S_OK ? "yes" : "no") << '\n';
    return 0;
}

int RunJob(host::CommandLine line)
{
    const bool defaultOutput = host::ResolveJobFiles(line, PARVEX_SOURCE_DIR);
    const bool toStandardOutput = host::IsStandardStream(line.outFile);
    // With the job on standard output, everything said about it goes to standard error.
    std::ostream& report = toStandardOutput ? std::cerr : std::cout;
    std::string error;
    // The job's bytes go to a temporary that becomes the output only when the job ran to its end
    // and reads back whole; standard output gets them copied from a temporary in the temporary
    // folder then, so that the job is never held in memory. An output that cannot be written, or
    // that is one of the run's own files, is refused before anything runs.
    host::OutputFile output;
    if (!toStandardOutput && !host::CheckOutputFile(line, defaultOutput, error)) {
        std::cerr << "parvex-print: " << error << '\n';
        return 1;
    }
    if (!(toStandardOutput ? output.OpenScratch(error) : output.Open(line.outFile, error))) {
        std::cerr << "parvex-print: " << error << '\n';
        return 1;
    }
    host::PrinterDescription printer;
    // The job's head is read and checked here, its pages one at a time as the job runs.
    std::optional<host::JobDescriptionReader> job;
    try {
        printer = host::ReadPrinterDescription(line.printerFile);
        job.emplace(line.jobFile);
    } catch (const host::DescriptionError& e) {
        std::cerr << "parvex-print: " << e.what() << '\n';
        return 1;
    }
    const std::string jobName = host::DescriptionFileName(line.jobFile);
    host::JobResult result;
    if (!host::RunJob(printer, *job, line.load, result, error, output.temporary(),
                      line.calls ? host::CallRecords::Kept : host::CallRecords::Counted)) {
        std::cerr << "parvex-print: " << jobName << ": " << error << '\n';
        return 1;
    }
    // One reading of the bytes for the check and the summary both.
    const host::JobReadBack read = host::ReadBackJob(result);
    if (!read.fault.empty()) {
        std::cerr << "parvex-print: " << jobName << ": " << read.fault << "; nothing written\n";
        return 1;
    }
    const bool written = toStandardOutput ? host::WriteStandardOutput(result, error) : output.Commit(error);
    if (!written) {
        std::cerr << "parvex-print: " << error << '\n';
        return 1;
    }
    if (line.calls) {
        host::WriteCallListing(report, result);
    }
    host::WriteJobSummary(report, toStandardOutput ? std::string("standard output") : line.outFile.string(), result,
                          read);
    return 0;
}

int Run(const std::vector<std::string>& arguments)
{
    std::string error;
    const auto line = host::ParseCommandLine(arguments, PARVEX_PLUGIN_PATH, error);
    if (!line) {
        std::cerr << "parvex-print: " << error << " (try --help)\n";
        return 2;
    }
    if (line->help) {
        std::cout << host::kCommandLineUsage;
        return 0;
    }
    if (line->version) {
        std::cout << "parvex-print " PARVEX_VERSION "\n";
        return 0;
    }
    if (line->probe) {
        return Probe(*line);
    }
    return RunJob(*line);
}

}  // namespace

int main(int argc, char** argv)
{
    host::StopRunsOnSignals();
    pxl::StandardOutput output;
    const int status = Run(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    return pxl::FinishStandardOutput(output, "parvex-print", status);
}
