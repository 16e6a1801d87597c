// parvex-print's command line and output as a user meets them: where the job's bytes go (a file
// written whole or not at all, standard output), standard input for the job, one-line usage
// errors, a spooler job per document, what the summary and --calls say about each call, and the
// reasons given for a snapshot the plug-in could not load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/host_job_runs.h"
#include "pxl/job_model.h"

namespace {

// Keeps the two streams apart, where hostjob::PrintRun joins them: several tests need to know
// which stream carried the job, the summary or a message. A status of -1 means that no normal exit
// was seen.
struct ProgramRun {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs parvex-print in `folder` with the arguments as given (each quoted), standard input from
// `input` (a file in the folder) when it is not empty.
ProgramRun RunIn(const std::filesystem::path& folder, const std::vector<std::string>& arguments, const std::string& input = {})
{
    // The shell changes into the folder first, so relative names in the arguments resolve there,
    // and with && the program does not start if that fails. Arguments are put between single
    // quotes without any escaping, so an argument must not hold a single quote itself.
    std::string command = "cd '" + folder.string() + "' && '" PARVEX_PRINT_PATH "'";
    for (const std::string& a : arguments) {
        command += " '" + a + "'";
    }
    // The redirections belong to the program's command, after the cd, so both files land in the
    // test's folder. They appear in Files() after each run and are overwritten by the next one.
    command += " > stdout.bin 2> stderr.txt";
    if (!input.empty()) {
        command += " < '" + input + "'";
    }
    const int raw = std::system(command.c_str());
    ProgramRun run;
    // std::system returns a wait status, not an exit code. On Linux an exit with 2 comes back as
    // 512, from which WEXITSTATUS takes the 2.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // ReadText opens the file in binary, so a job sent to standard output can be compared byte for
    // byte with one written to a file.
    run.out = hostjob::ReadText(folder / "stdout.bin");
    run.err = hostjob::ReadText(folder / "stderr.txt");
    return run;
}

// SetUp loads the sample printer and job as JSON; a test changes printer_ or job_ and then calls
// WriteFiles to put them where the program reads them. A change made after WriteFiles has no
// effect on a run until it is written too.
class HostOutput : public testing::Test {
protected:
    void SetUp() override
    {
        printer_ = hostjob::ReadJson(hostjob::SamplePrinter());
        // The description is written to a temporary folder, away from the samples, so the snapshot
        // is named through SamplesDir and does not depend on where the copy lies.
        printer_["driver"]["snapshot"] = (testsupport::SamplesDir() / "snapshot" / "quendal_ql4200dn.gdl").string();
        job_ = hostjob::ReadJson(hostjob::SampleJob());
    }
    void WriteFiles()
    {
        hostjob::WriteJson(folder_.path() / "printer.json", printer_);
        hostjob::WriteJson(folder_.path() / "job.json", job_);
    }
    // The names directly in the test's folder, subfolders included but not entered. A directory
    // iterator gives no fixed order, so the names are sorted to let tests compare against a
    // literal list.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // GoogleTest builds a new fixture object for each test, so every test gets a folder of its own
    // and files do not carry over from one to the next.
    testsupport::TempDir folder_;
    nlohmann::json printer_;
    nlohmann::json job_;
};

// A folder the user names is not made for them, unlike the default output's folder in
// TheDefaultOutFolderIsMadeWhenMissing. The message repeats the path as it was typed, not an
// absolute one, and the last check shows that the refusal did not create the folder either.
TEST_F(HostOutput, AFolderThatDoesNotExistIsRefused)
{
    WriteFiles();
    const ProgramRun run = RunIn(folder_.path(), {"--printer", "printer.json", "--out", "nodir/job.prn", "job.json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "parvex-print: cannot write nodir/job.prn: no such folder nodir\n");
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "nodir"));
}

// A sample printer whose command script leaves a part of the job out would make every job on it
// fail.
TEST_F(HostOutput, EverySamplePrinterMakesAWholeJob)
{
    // Counts the descriptions that were really run: without the check after the loop, an empty
    // folder or a changed extension would let the test pass with nothing tried.
    int printers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::SamplesDir() / "printers")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        // The printer and job are read straight from the samples, so WriteFiles is not called.
        // Only the output is in the temporary folder, and each printer overwrites the one before.
        const ProgramRun run =
            RunIn(folder_.path(), {"--printer", entry.path().string(), "--out", "job.prn", hostjob::SampleJob().string()});
        EXPECT_EQ(run.status, 0) << run.err;
        ++printers;
    }
    EXPECT_GE(printers, 2);
}

// The default output's folder is the host's own: made when it is missing.
TEST_F(HostOutput, TheDefaultOutFolderIsMadeWhenMissing)
{
    WriteFiles();
    // Without --out the output takes its name from the job: job.json gives out/job.prn, and a job
    // from standard input, which has no name, gives out/stdin.prn. The second run also shows that
    // an out folder which is already there is accepted.
    const ProgramRun run = RunIn(folder_.path(), {"--printer", "printer.json", "job.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_.path() / "out" / "job.prn"));
    const ProgramRun fromInput = RunIn(folder_.path(), {"--printer", "printer.json", "-"}, "job.json");
    ASSERT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_.path() / "out" / "stdin.prn"));
}

// Only the start of the message is pinned, because the reason after it is the system's own text
// and may differ between machines.
TEST_F(HostOutput, AWriteThatFailsGivesTheSystemsReason)
{
    WriteFiles();
    // sysfs takes no new files, whoever asks.
    const ProgramRun run = RunIn(folder_.path(), {"--printer", "printer.json", "--out", "/sys/job.prn", "job.json"});
    EXPECT_EQ(run.status, 1);
    const std::string head = "parvex-print: cannot write /sys/job.prn: ";
    ASSERT_EQ(run.err.rfind(head, 0), 0u) << run.err;
    // The 1 stands for the closing newline: a message that ended right after the colon would be
    // exactly head.size() + 1 long and must not pass.
    EXPECT_GT(run.err.size(), head.size() + 1) << "a reason follows";
}

// The run gets as far as the job's calls before it fails, since the bad font belongs to the third
// call of the first page. By then output may have begun, which is why both the old file and the
// folder's listing are checked.
TEST_F(HostOutput, AFailedRunLeavesTheOldOutputAndNoTemporary)
{
    job_["pages"][0]["calls"][2]["font"] = "/no/such/font.ttf";
    WriteFiles();
    // The unnamed stream is destroyed at the end of the statement, which closes the file, so "old"
    // is on disk before the program starts.
    std::ofstream(folder_.path() / "job.prn") << "old";
    const ProgramRun run = RunIn(folder_.path(), {"--printer", "printer.json", "--out", "job.prn", "job.json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(hostjob::ReadText(folder_.path() / "job.prn"), "old");
    // stderr.txt and stdout.bin come from RunIn itself. The list is compared whole, so a leftover
    // temporary fails the test whatever its name is.
    EXPECT_EQ(Files(), (std::vector<std::string>{"job.json", "job.prn", "printer.json", "stderr.txt", "stdout.bin"}));
}

// The same job is run twice, once to a file and once to standard output, and the file serves as
// the expected bytes. This needs a job whose bytes do not change from run to run. The summary
// moves to standard error in the second run, as it would otherwise be mixed into the job.
TEST_F(HostOutput, StandardOutputTakesTheJobAndStandardErrorTheSummary)
{
    WriteFiles();
    const ProgramRun toFile = RunIn(folder_.path(), {"--printer", "printer.json", "--out", "job.prn", "job.json"});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out.rfind("wrote job.prn: ", 0), 0u);
    const ProgramRun toStandardOutput = RunIn(folder_.path(), {"--printer", "printer.json", "--out", "-", "job.json"});
    ASSERT_EQ(toStandardOutput.status, 0) << toStandardOutput.err;
    EXPECT_EQ(toStandardOutput.out, hostjob::ReadText(folder_.path() / "job.prn"));
    EXPECT_EQ(toStandardOutput.err.rfind("wrote standard output: ", 0), 0u) << toStandardOutput.err;
}

// The job for standard output is spooled to a temporary of the temporary folder, not held in
// memory, and copied out once it reads back whole: no temporary stays, whether the job ran or not.
TEST_F(HostOutput, StandardOutputLeavesNoTemporary)
{
    WriteFiles();
    // job.json was already written with a good font, so this change reaches only stops.json: one
    // folder then holds a job that runs and one that stops at a call.
    job_["pages"][0]["calls"][2]["font"] = (folder_.path() / "absent.ttf").string();
    hostjob::WriteJson(folder_.path() / "stops.json", job_);
    const std::filesystem::path temporary = folder_.path() / "tmp";
    std::filesystem::create_directory(temporary);
    // The variable is set in the test's own process, and the programs started through std::system
    // inherit it. Pointing it at an empty folder made for this test lets the last check look for
    // leftovers without meeting other processes' files.
    ASSERT_EQ(setenv("TMPDIR", temporary.c_str(), 1), 0);
    const ProgramRun ran = RunIn(folder_.path(), {"--printer", "printer.json", "--out", "-", "job.json"});
    const ProgramRun stopped = RunIn(folder_.path(), {"--printer", "printer.json", "--out", "-", "stops.json"});
    unsetenv("TMPDIR");
    EXPECT_EQ(ran.status, 0) << ran.err;
    // Guards against a run that exits with 0 but copies out little or nothing, which would also
    // leave the temporary folder empty.
    EXPECT_GT(ran.out.size(), 1000u);
    EXPECT_EQ(stopped.status, 1);
    // Not a single byte of the stopped job may reach standard output, because a reader such as a
    // printer could not take it back.
    EXPECT_EQ(stopped.out, "");
    EXPECT_TRUE(std::filesystem::is_empty(temporary));
}

// Also tries the --option=value form, where most other tests pass the value as an argument of its
// own.
TEST_F(HostOutput, AJobOfADashComesFromStandardInput)
{
    WriteFiles();
    const ProgramRun run = RunIn(folder_.path(), {"--printer=printer.json", "--out=job.prn", "-"}, "job.json");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(pxl::ReadJob(hostjob::ReadText(folder_.path() / "job.prn")).model.PageCount(), 2u);

    // The misspelt key pagez makes the description invalid. The message must name "standard input"
    // where it would otherwise name the job's file; only its start is compared, as more text may
    // follow.
    std::ofstream(folder_.path() / "bad.json") << "{\"document\": null, \"pages\": [], \"pagez\": []}";
    const ProgramRun bad = RunIn(folder_.path(), {"--printer=printer.json", "--out=job.prn", "-"}, "bad.json");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err.rfind("parvex-print: standard input: pagez: unknown key", 0), 0u) << bad.err;
}

// WriteFiles is not called: a.json, b.json and the rest do not exist, so these errors must be
// found from the arguments alone. Usage errors exit with 2, while a run that fails exits with 1.
TEST_F(HostOutput, VersionAndUsageErrors)
{
    const ProgramRun version = RunIn(folder_.path(), {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "parvex-print 1.0.0\n");
    // The last case shows that a long option is cut in the message: of 100000 x's, 38 stay, which
    // with the two dashes makes 40 characters before the dots. The length also has to stay below
    // Linux's limit of 128 KiB for one argument, because std::system hands the whole command line
    // to the shell as a single one.
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"--fast"}, "parvex-print: unknown option: --fast (try --help)\n"},
        {{"--out"}, "parvex-print: --out needs a file (try --help)\n"},
        {{"--out="}, "parvex-print: --out needs a file (try --help)\n"},
        {{"--calls=yes"}, "parvex-print: --calls takes no value (try --help)\n"},
        {{"a.json", "b.json"}, "parvex-print: one job at a time: b.json (try --help)\n"},
        {{"--printer", "-", "-"}, "parvex-print: the printer and the job cannot both come from standard input (try --help)\n"},
        {{"--" + std::string(100000, 'x')}, "parvex-print: unknown option: --" + std::string(38, 'x') + "... (try --help)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const ProgramRun run = RunIn(folder_.path(), c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

// The program reads its output back before it gives it the final name, so a job that is not whole
// is an error even though the calls themselves went through.
TEST_F(HostOutput, OutputThatIsNotAWholeJobIsAnError)
{
    // Without the callbacks of the command script no job header or session is started.
    printer_["commands"] = {{"startDoc", nlohmann::json::array()},
                            {"startPage", nlohmann::json::array()},
                            {"endPage", nlohmann::json::array()},
                            {"endDoc", nlohmann::json::array()}};
    WriteFiles();
    const ProgramRun run = RunIn(folder_.path(), {"--printer", "printer.json", "--out", "job.prn", "job.json"});
    EXPECT_EQ(run.status, 1);
    // The wording between the two searched parts says what is wrong with the output and is left
    // open here; pinned are the job's name, the refusal and that nothing was written.
    EXPECT_NE(run.err.find("job.json: its output is "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("; nothing written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "job.prn"));
}

TEST_F(HostOutput, EachDocumentIsASpoolerJobOfItsOwn)
{
    // The pages are copied into both documents here, so the erasures must come after this
    // statement. They turn the description from the form with one document at the top level into
    // the form with a list.
    job_["documents"] = {{{"document", "First"}, {"pages", job_["pages"]}},
                         {{"document", "Second"}, {"pages", job_["pages"]}}};
    job_.erase("document");
    job_.erase("pages");
    WriteFiles();
    const ProgramRun run = RunIn(folder_.path(), {"--printer", "printer.json", "--out", "job.prn", "job.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Both documents go to one output file, so its PJL lines hold the headers of both jobs in
    // order.
    const std::vector<std::string> lines = pxl::ReadJob(hostjob::ReadText(folder_.path() / "job.prn")).spool.PjlLines();
    std::vector<std::string> ids;
    for (const std::string& line : lines) {
        if (line.rfind("@PJL SET LHOSTJOBID=", 0) == 0) {
            ids.push_back(line);
        }
    }
    // The ids count from 1 in the order of the documents. A single id, or the same one twice,
    // would mean that the documents had been joined into one spooler job.
    EXPECT_EQ(ids, (std::vector<std::string>{"@PJL SET LHOSTJOBID=\"1\"", "@PJL SET LHOSTJOBID=\"2\""}));
}

// Each case changes only driver.snapshot, and the whole message is compared: the program, the
// job's file, the document counted from 1, the call that failed and then the reason.
TEST_F(HostOutput, ASnapshotThePlugInCannotLoadIsNamedWithTheReason)
{
    std::ofstream(folder_.path() / "empty.gdl").flush();
    std::ofstream(folder_.path() / "other.gdl") << "<Root><Other/></Root>";
    const std::string empty = (folder_.path() / "empty.gdl").string();
    const std::string other = (folder_.path() / "other.gdl").string();
    const struct {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        std::string reason;
    } cases[] = {
        {"empty", [&](nlohmann::json& p) { p["driver"]["snapshot"] = empty; }, "the snapshot " + empty + " is empty"},
        {"not a snapshot", [&](nlohmann::json& p) { p["driver"]["snapshot"] = other; },
         "the snapshot " + other + " is not a snapshot (no SnapshotRoot)"},
        {"none named", [](nlohmann::json& p) { p["driver"].erase("snapshot"); },
         "the printer description names no snapshot (driver.snapshot)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy, so a snapshot changed or erased by one case does not
        // reach the next.
        nlohmann::json printer = printer_;
        c.change(printer);
        hostjob::WriteJson(folder_.path() / "printer.json", printer);
        hostjob::WriteJson(folder_.path() / "job.json", job_);
        const ProgramRun run = RunIn(folder_.path(), {"--printer", "printer.json", "--out", "job.prn", "job.json"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "parvex-print: job.json: document 1: DrvStartDoc failed: " + c.reason + "\n");
    }
}

// Text before own drawing is switched on, and a bitmap while image compression is off, go to the
// universal driver; a path under own drawing and a JPEG the plug-in takes are its own.
TEST_F(HostOutput, CallsSaysWhatBecameOfEachCall)
{
    job_["private"]["JobImageCompression"] = 0;
    // The escape's input is a 32-bit number with the low byte first: 30 00 01 00 is 0x00010030, or
    // 65584, the code that the third call then uses. The first call therefore asks whether own
    // drawing can be switched on. The order of the calls matters, as the expected lines name them
    // by index.
    job_["pages"] = {{{"calls",
                       {{{"call", "escape"}, {"name", "QUERYESCSUPPORT"}, {"code", 8}, {"input", {0x30, 0, 1, 0}}},
                        {{"call", "text"},
                         {"font", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
                         {"size", 100},
                         {"x", 300},
                         {"y", 400},
                         {"string", "Left"}},
                        {{"call", "escape"}, {"name", "PRIVESC_OWN_DRAWING_ON"}, {"code", 65584}},
                        {{"call", "fillPath"}, {"points", {{300, 900}, {1500, 900}, {900, 1700}}}},
                        {{"call", "bitmap"}, {"width", 48}, {"height", 32}, {"rect", {1200, 3400, 1680, 3720}}},
                        {{"call", "jpeg"},
                         {"width", 64},
                         {"height", 48},
                         {"gray", true},
                         {"rect", {300, 3400, 940, 3880}},
                         {"via", "StretchBlt"}}}}}};
    WriteFiles();
    const ProgramRun run = RunIn(folder_.path(), {"--printer", "printer.json", "--out", "job.prn", "--calls", "job.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The lines of --calls come before the summary. If no summary were printed, find would give
    // npos and substr would keep the whole output, so the comparison still works on what was
    // there.
    const std::string calls = run.out.substr(0, run.out.find("wrote job.prn"));
    EXPECT_EQ(calls,
              "pages[0].calls[0] escape QUERYESCSUPPORT: answered 1\n"
              "pages[0].calls[1] text: left to the universal driver\n"
              "pages[0].calls[2] escape PRIVESC_OWN_DRAWING_ON: answered 1\n"
              "pages[0].calls[3] fillPath: drawn by the plug-in\n"
              "pages[0].calls[4] bitmap: left to the universal driver (image compression is off "
              "(JobImageCompression 0))\n"
              "pages[0].calls[5] jpeg: drawn by the plug-in\n");
    // The summary's counts must agree with the list above: two of its six lines say that a call
    // was left to the universal driver, one text and one bitmap.
    EXPECT_NE(run.out.find("\n  left to the universal driver, not drawn by this host: text 1, bitmap 1\n"),
              std::string::npos)
        << run.out;
}

// The private DEVMODE's copy holds the held job's user name and PIN, which release the job at the
// printer: the dump masks their bytes and says so; the bytes around them are shown.
TEST_F(HostOutput, CallsMasksTheHeldJobsUserNameAndPin)
{
    job_["private"]["PrintAndHoldUserName"] = "Zoe";
    job_["private"]["Pin"] = "4711";
    // One call that asks for the whole record: the output buffer has room for 9608 bytes, and the
    // answer expected below is that same number. With a single call, its dump is the first line of
    // the output.
    job_["pages"] = {{{"calls",
                       {{{"call", "escape"},
                         {"name", "PRIVESC_GET_PRIVATE_DEVMODE"},
                         {"code", 0x10008},
                         {"outputSize", 9608}}}}}};
    WriteFiles();
    const ProgramRun run = RunIn(folder_.path(), {"--printer", "printer.json", "--out", "job.prn", "--calls", "job.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string line = run.out.substr(0, run.out.find('\n'));
    EXPECT_EQ(line.rfind("pages[0].calls[0] escape PRIVESC_GET_PRIVATE_DEVMODE: answered 9608, output ", 0), 0u);
    EXPECT_NE(line.find(" (the held job's user name and PIN masked as **)"), std::string::npos);
    EXPECT_EQ(line.find("5A 00 6F 00 65 00"), std::string::npos) << "the user name Zoe in UTF-16";
    // The record's own first bytes, its size 9608 (0x2588), are there.
    EXPECT_NE(line.find("output 88 25 00 00"), std::string::npos);
    // The user name's 257 and the PIN's 10 UTF-16 units are masked, one "**" per byte.
    const std::string bytes = line.substr(0, line.find(" (the held job's"));
    // The notice after the dump contains " **" itself, in "masked as **", so it was cut off above;
    // otherwise the count would be one too high.
    std::size_t masked = 0;
    // Each match is three characters long, a space and two stars, and the search goes on right
    // behind it, so every masked byte is counted once.
    for (std::size_t at = bytes.find(" **"); at != std::string::npos; at = bytes.find(" **", at + 3)) {
        ++masked;
    }
    // 267 units of two bytes make 534 masked bytes. Zoe and 4711 fill only seven of those units,
    // so the fields are masked to their full size and the dump does not give away how long the
    // name or the PIN is.
    EXPECT_EQ(masked, (257u + 10u) * 2u);
}

}  // namespace
