// Every sample job on every sample printer, through parvex-settings on every root: an export
// imported back changes nothing (no DEVMODE field, lock bit, selection or printer data is reported
// changed), and the job and printer it writes export the very same document again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "settings_command.h"

namespace {

// Builds a test case for each mix of sample printer, sample job or defaults, root and lock mode,
// and puts it through the settings command in a temporary folder. A case exports to settings.xml,
// imports that file into a new job and printer file, and exports those to again.xml. The import
// report must list no changes and the two documents must match byte for byte. The samples are only
// read; the command's output files go to the case's folder, which is removed afterwards.
const std::filesystem::path kSamples = std::filesystem::path(PARVEX_SOURCE_DIR) / "samples";

struct SampleCase {
    std::string printer;  // file path
    std::string job;      // file path; empty: the printer's defaults
    std::string root;
    bool lockAware;
    // Serves as the test's name and as part of its folder name, so it must be unique and hold only
    // letters, digits and underscores.
    std::string name;
};

// GoogleTest finds this by its name and uses it to print a failing case; without it the report
// would show the struct's raw bytes.
void PrintTo(const SampleCase& c, std::ostream* out) { *out << c.name; }

std::string Stem(const std::filesystem::path& path)
{
    std::string stem = path.stem().string();
    // Drops what a test name may not contain: a-4 becomes a4. The cast matters because isalnum is
    // undefined for negative char values.
    stem.erase(std::remove_if(stem.begin(), stem.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
               stem.end());
    return stem;
}

std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // A directory iterator promises no order, so sorting keeps the order of the cases the same
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<SampleCase> SampleCases()
{
    std::vector<SampleCase> cases;
    // The empty first job stands for the printer's defaults, so each printer is tested even when
    // there are no job files.
    std::vector<std::string> jobs{""};
    for (const auto& job : JsonFiles(kSamples / "jobs")) {
        jobs.push_back(job.string());
    }
    for (const auto& printer : JsonFiles(kSamples / "printers")) {
        for (const std::string& job : jobs) {
            // With these four roots and two lock modes, 2 printers and 3 jobs would give 2 x 4 x 4
            // x 2 = 64 cases.
            for (const char* root : {"document", "printer", "layout-duplex", "quality"}) {
                for (bool lockAware : {false, true}) {
                    std::string rootName = root;
                    // Turns layout-duplex into layoutduplex for the test name; the root itself
                    // keeps its hyphen for the command line.
                    rootName.erase(std::remove(rootName.begin(), rootName.end(), '-'), rootName.end());
                    cases.push_back({printer.string(), job, root, lockAware,
                                     Stem(printer) + "_" + (job.empty() ? "defaults" : Stem(job)) + "_" + rootName +
                                         (lockAware ? "_lockaware" : "")});
                }
            }
        }
    }
    return cases;
}

class SampleRoundTrip : public ::testing::TestWithParam<SampleCase> {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("parvex-sample-round-trip-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + GetParam().name);
        // Clears what an interrupted earlier run may have left, so an old file cannot pass for
        // this run's output.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string File(const std::string& name) const { return (folder / name).string(); }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    int Run(const std::vector<std::string>& args)
    {
        // Emptied before each command, so the report and the error text belong to the last one
        // run.
        out.str("");
        err.str("");
        return host::RunSettingsCommand(args, out, err);
    }
    std::vector<std::string> ExportArgs(const std::string& printer, const std::string& job, const std::string& to)
    {
        const SampleCase& c = GetParam();
        std::vector<std::string> args{"export", "--printer", printer, "--root", c.root, "--out", File(to)};
        if (!job.empty()) {
            args.insert(args.end(), {"--job", job});
        }
        if (c.lockAware) {
            // The printer root takes its lock states from another source than the other three
            // roots, so the option's value depends on the root.
            args.insert(args.end(), {"--locks", c.root == "printer" ? "lock-document" : "devmode"});
        }
        return args;
    }

    std::filesystem::path folder;
    std::ostringstream out;
    std::ostringstream err;
};

// The lines of the import's report between "changed:" and the next heading.
std::vector<std::string> ReportedChanges(const std::string& report)
{
    std::vector<std::string> changes;
    std::istringstream lines(report);
    std::string line;
    bool inChanges = false;
    while (std::getline(lines, line)) {
        if (line == "changed:") {
            inChanges = true;
        } else if (line.rfind("  ", 0) != 0) {
            // A line that is not indented by two spaces is a heading and ends the section;
            // indented lines under other headings are skipped.
            inChanges = false;
        } else if (inChanges) {
            changes.push_back(line);
        }
    }
    return changes;
}

TEST_P(SampleRoundTrip, ChangesNothing)
{
    const SampleCase& c = GetParam();
    ASSERT_EQ(0, Run(ExportArgs(c.printer, c.job, "settings.xml"))) << err.str();

    // Reads the sample job and printer but writes to new files, which the second export then uses
    // instead of the samples.
    std::vector<std::string> import{"import", "--printer", c.printer, "--root", c.root, "--in", File("settings.xml"),
                                    "--job-out", File("job.json"), "--printer-out", File("printer.json")};
    if (!c.job.empty()) {
        import.insert(import.end(), {"--job", c.job});
    }
    if (c.lockAware) {
        import.push_back("--lock-aware");
    }
    ASSERT_EQ(0, Run(import)) << err.str();
    EXPECT_EQ(std::vector<std::string>{}, ReportedChanges(out.str())) << out.str();

    // The job file is named even when the case began with the defaults, because the import has
    // written one by now.
    ASSERT_EQ(0, Run(ExportArgs(File("printer.json"), File("job.json"), "again.xml"))) << err.str();
    EXPECT_EQ(Read("settings.xml"), Read("again.xml"));
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleRoundTrip, ::testing::ValuesIn(SampleCases()),
                         [](const ::testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

}  // namespace
