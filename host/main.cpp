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

bool WriteOutput(const std::filesystem::path& file, const std::vector<BYTE>& bytes)
{
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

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
    const bool ran = host::RunJob(printer, job, line.load, result, error);
    if (!ran) {
        std::cerr << "parvex-print: " << line.jobFile.string() << ": " << error << '\n';
        return 1;
    }
    if (!WriteOutput(line.outFile, result.spool)) {
        std::cerr << "parvex-print: cannot write " << line.outFile.string() << '\n';
        return 1;
    }
    host::WriteJobSummary(std::cout, line.outFile.string(), result);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    const auto line = host::ParseCommandLine(arguments, PARVEX_PLUGIN_PATH, error);
    if (!line) {
        std::cerr << "parvex-print: " << error << "\n\n" << host::kCommandLineUsage;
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
