// Running parvex-print from a test: job descriptions written next to the run, the program's exit
// status, its messages and the job file it wrote.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/paths.h"

namespace hostjob {

struct PrintRun {
    int status = -1;
    std::string output;  // standard output and error
    std::vector<unsigned char> spool;
};

inline std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline nlohmann::json ReadJson(const std::filesystem::path& file) { return nlohmann::json::parse(ReadText(file)); }

inline void WriteJson(const std::filesystem::path& file, const nlohmann::json& value)
{
    std::ofstream(file, std::ios::binary) << value.dump(2);
}

inline std::filesystem::path SamplePrinter() { return testsupport::SamplesDir() / "printers" / "ql4200dn.json"; }
inline std::filesystem::path SampleJob() { return testsupport::SamplesDir() / "jobs" / "sample.json"; }

// Runs parvex-print in `folder` with the arguments (each quoted); the job goes to folder/job.prn
// unless the arguments name another output.
inline PrintRun RunParvexPrint(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                               bool defaultOutput = true)
{
    std::string command = "cd '" + folder.string() + "' && '" PARVEX_PRINT_PATH "'";
    for (const std::string& a : arguments) {
        command += " '" + a + "'";
    }
    if (defaultOutput) {
        command += " --out job.prn";
    }
    command += " > run.txt 2>&1";
    PrintRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = ReadText(folder / "run.txt");
    const std::string bytes = ReadText(folder / "job.prn");
    run.spool.assign(bytes.begin(), bytes.end());
    return run;
}

}  // namespace hostjob
