// A whole job through the host: the input is a JSON object with the job description under "job"
// and, under "printer", a printer description (settings, printer data, forms, its command script
// with the option bytes the universal driver sends); without "printer" the first sample printer.
// Both are read as parvex-print reads its files (the job page by page as it runs), and a job that
// the host accepts is run through the plug-in as the universal driver runs it. Copies are held to
// a few, so that an input that asks for thousands does not spend the run on playing them.
//
// What must hold: the bytes of a job that ran read back to their end as a whole job (well-formed
// PJL and PCL XL, no nesting fault, no page or session left open), unless the printer's command
// script is not one of the samples', whose bytes the plug-in does not choose: those are only read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "descriptions/job_description.h"
#include "descriptions/json_fields.h"
#include "output/job_output.h"
#include "run/job_runner.h"
#include "plugin/entry/dll_entry.h"
#include "plugin/entry/module_state.h"
#include "driver/plugin_loader.h"
#include "descriptions/printer_description.h"
#include "pxl/job_model.h"
#include "standin/modules.h"

namespace {

// A folder of the machine's temporary folder for the two description files, with the sample
// snapshots beside them as the sample printers name them ("../snapshot/...").
class Descriptions {
public:
    Descriptions()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "parvex-fuzz-job-XXXXXX").string();
        fuzz::Check(mkdtemp(pattern.data()) != nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "printers");
        std::filesystem::create_directories(root_ / "jobs");
        std::filesystem::create_directory_symlink(std::filesystem::path(PARVEX_SOURCE_DIR) / "samples" / "snapshot",
                                                  root_ / "snapshot");
        for (const char* sample : {"ql4200dn.json", "ql7600cdn.json"}) {
            std::ifstream in(std::filesystem::path(PARVEX_SOURCE_DIR) / "samples/printers" / sample, std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (samplePrinter_.empty()) {
                samplePrinter_ = text;
            }
            sampleCommands_.push_back(nlohmann::json::parse(text)["commands"]);
        }
    }
    ~Descriptions()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::filesystem::path Write(const char* file, const std::string& text) const
    {
        const std::filesystem::path path = root_ / file;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        fuzz::Check(out.good());
        return path;
    }
    const std::string& samplePrinter() const { return samplePrinter_; }
    // Whether a command script is one of the sample printers'.
    bool IsSampleScript(const nlohmann::json& commands) const
    {
        for (const nlohmann::json& sample : sampleCommands_) {
            if (commands == sample) {
                return true;
            }
        }
        return false;
    }

private:
    std::filesystem::path root_;
    std::string samplePrinter_;
    std::vector<nlohmann::json> sampleCommands_;
};

const Descriptions& Files()
{
    static const Descriptions* files = new Descriptions();
    return *files;
}

// The plug-in linked into this program, as the module the host loads.
void RegisterPlugin()
{
    g_hModule = standin::RegisterInProcessModule(
        host::kDefaultPluginWindowsPath,
        {{"DllGetClassObject", reinterpret_cast<FARPROC>(&DllGetClassObject)},
         {"DllCanUnloadNow", reinterpret_cast<FARPROC>(&DllCanUnloadNow)}});
}

// At most this many copies of any DEVMODE of the job (the job's own and each ResetDC's).
constexpr int kMostCopies = 3;

void HoldCopies(nlohmann::json& value)
{
    if (value.is_object()) {
        for (auto& [key, field] : value.items()) {
            if (key == "dmCopies" && field.is_number() && field.get<double>() > kMostCopies) {
                field = kMostCopies;
            } else {
                HoldCopies(field);
            }
        }
    } else if (value.is_array()) {
        for (nlohmann::json& element : value) {
            HoldCopies(element);
        }
    }
}

// How many inputs the host read and ran as a job, told at the end of a run with FUZZ_VERBOSE set.
struct Tally {
    std::size_t inputs = 0;
    std::size_t read = 0;
    std::size_t ran = 0;
    ~Tally()
    {
        if (std::getenv("FUZZ_VERBOSE") != nullptr) {
            std::fprintf(stderr, "inputs %zu, descriptions read %zu, jobs run %zu\n", inputs, read, ran);
        }
    }
};
Tally g_tally;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16)) {
        return 0;
    }
    ++g_tally.inputs;
    nlohmann::json input = nlohmann::json::parse(data, data + size, nullptr, false);
    if (!input.is_object() || !input.contains("job")) {
        return 0;
    }
    const Descriptions& files = Files();
    const bool ownPrinter = input.contains("printer");
    const std::string printerText = ownPrinter ? input["printer"].dump() : files.samplePrinter();
    bool sampleCommands = true;
    if (ownPrinter) {
        const nlohmann::json& printer = input["printer"];
        sampleCommands = printer.is_object() && printer.contains("commands") && files.IsSampleScript(printer["commands"]);
    }

    HoldCopies(input["job"]);
    host::PrinterDescription printer;
    std::optional<host::JobDescriptionReader> job;
    try {
        printer = host::ReadPrinterDescription(files.Write("printers/printer.json", printerText));
        job.emplace(files.Write("jobs/job.json", input["job"].dump()));
    } catch (const host::DescriptionError& refused) {
        if (std::getenv("FUZZ_VERBOSE") != nullptr) {
            std::fprintf(stderr, "refused: %s\n", refused.what());
        }
        return 0;
    }

    ++g_tally.read;
    fuzz::ResetStandIn();
    RegisterPlugin();
    host::JobResult result;
    std::string error;
    const bool ran = host::RunJob(printer, *job, host::PluginLoadOptions{}, result, error);
    if (std::getenv("FUZZ_VERBOSE") != nullptr) {
        if (ran) {
            std::fprintf(stderr, "ran: %zu bytes\n", result.spool.size());
        } else {
            std::fprintf(stderr, "did not run: %s\n", error.c_str());
        }
    }
    if (!ran) {
        return 0;
    }
    ++g_tally.ran;
    fuzz::Check(result.spoolSize == result.spool.size());
    if (sampleCommands) {
        const std::string fault = host::WholeJobFault(result);
        if (!fault.empty()) {
            std::fprintf(stderr, "not a whole job: %s\n", fault.c_str());
            fuzz::Check(false);
        }
    } else {
        const pxl::Job read = pxl::ReadJob(std::span<const std::uint8_t>(result.spool.data(), result.spool.size()));
        fuzz::Check(read.spool.size == result.spool.size());
    }
    return 0;
}
