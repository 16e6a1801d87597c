// A confidential hold imported by parvex-settings into a job that holds the fax mode bit, then
// printed by parvex-print: the job is held, with its PIN.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "host/host_job_runs.h"
#include "settings_command.h"
#include "support/paths.h"

namespace {

TEST(SettingsHeldJob, AnImportedConfidentialJobPrintsHeldWithItsPin)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("parvex-settings-held-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // An ASSERT that fails further down returns before the removal at the end of the test, so a
    // folder of this name can be left from an earlier run; clearing it first keeps old files out
    // of this one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string printer = (testsupport::SamplesDir() / "printers" / "ql7600cdn.json").string();

    nlohmann::json job = hostjob::ReadJson(hostjob::SampleJob());
    job["private"]["PrintAndHoldMode"] = 1;  // the fax mode bit
    hostjob::WriteJson(folder / "job.json", job);
    std::ofstream(folder / "hold.xml")
        << "<DocumentSettings><PrintAndHold><Enable value=\"True\"/><PrintAndHoldValue value=\"Confidential\"/>"
           "<PIN value=\"2580\"/></PrintAndHold></DocumentSettings>";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(0, host::RunSettingsCommand({"import", "--printer", printer, "--job", (folder / "job.json").string(),
                                           "--in", (folder / "hold.xml").string(), "--job-out",
                                           (folder / "held.json").string()},
                                          out, err))
        << err.str();
    // The job went in with 1, so exactly 32 shows that the imported hold replaced the old value;
    // had the two been combined as bits, this would read 33.
    EXPECT_EQ(32, hostjob::ReadJson(folder / "held.json")["private"]["PrintAndHoldMode"]) << out.str();

    const hostjob::PrintRun run = hostjob::RunParvexPrint(folder, {"--printer", printer, "held.json"});
    ASSERT_EQ(0, run.status) << run.output;
    // Copied by iterators, so zero bytes in the spool stay in the string and the search runs to
    // its end.
    const std::string spool(run.spool.begin(), run.spool.end());
    // The newline in each text pins the end of the value: HOLD=ON must be the whole setting, not
    // the start of a longer word.
    for (const char* line : {"@PJL SET HOLD=ON\n", "@PJL SET HOLDTYPE=PRIVATE\n", "@PJL SET HOLDKEY=\"2580\"\n"}) {
        EXPECT_NE(std::string::npos, spool.find(line)) << line;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
