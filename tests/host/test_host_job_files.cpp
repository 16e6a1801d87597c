// A bad printer or job description makes parvex-print name the file and the fault and exit with
// status 1; it never crashes and writes no job.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host_job_runs.h"

namespace {

// Checks parvex-print's error reports by running it on damaged input and searching its output. The
// table-driven test parses the sample printer and job anew for each case, lets the case edit them
// in memory, writes both to a temporary folder and runs the tool there. The second test bypasses
// the samples and passes names of files that are absent or hold cut-off JSON.
struct Case {
    const char* what;
    // Gets both parsed documents and edits them in place before they are written, so a case
    // damages one and leaves the other's parameter unnamed.
    std::function<void(nlohmann::json& printer, nlohmann::json& job)> change;
    const char* file;     // "printer.json" or "job.json"
    const char* message;  // part of the message
};

TEST(HostJobFiles, BadDescriptionsAreReportedByFileAndPlace)
{
    // The indexes rely on the order of calls in the sample job: entry 2 must take a font and entry
    // 4 points. A braced list becomes an array, as {1, 2, 3}, but a list of name and value pairs
    // becomes an object, as {{"wait", 1}}. The 40-character form name exceeds the 31 that fit
    // dmFormName's 32 units beside the terminating NUL.
    const Case cases[] = {
        {"unknown call", [](nlohmann::json&, nlohmann::json& j) { j["pages"][0]["calls"][0]["call"] = "paint"; },
         "job.json", "pages[0].calls[0].call: \"paint\" is not a call"},
        {"unknown private field", [](nlohmann::json&, nlohmann::json& j) { j["private"]["NoSuchField"] = 1; },
         "job.json", "unknown field \"NoSuchField\""},
        {"field out of range", [](nlohmann::json&, nlohmann::json& j) { j["private"]["OverlayOn"] = 300; },
         "job.json", "\"OverlayOn\": 300 is out of range"},
        {"text too long", [](nlohmann::json&, nlohmann::json& j) { j["public"]["dmFormName"] = std::string(40, 'x'); },
         "job.json", "\"dmFormName\": the text is longer than 31 characters"},
        {"number given a text", [](nlohmann::json&, nlohmann::json& j) { j["public"]["dmCopies"] = "two"; },
         "job.json", "\"dmCopies\" needs a whole number"},
        {"no document", [](nlohmann::json&, nlohmann::json& j) { j.erase("document"); }, "job.json",
         "document: is missing"},
        {"points that are not pairs",
         [](nlohmann::json&, nlohmann::json& j) { j["pages"][0]["calls"][4]["points"] = {1, 2, 3}; }, "job.json",
         "pages[0].calls[4].points: needs [x, y] pairs"},
        {"missing font file",
         [](nlohmann::json&, nlohmann::json& j) { j["pages"][0]["calls"][2]["font"] = "/no/such/font.ttf"; },
         "job.json", "cannot read font file /no/such/font.ttf"},
        {"printer without a name", [](nlohmann::json& p, nlohmann::json&) { p.erase("name"); }, "printer.json",
         "name: is missing"},
        {"snapshot that is not there",
         [](nlohmann::json& p, nlohmann::json&) { p["driver"]["snapshot"] = "missing.gdl"; }, "printer.json",
         "driver.snapshot: names no readable file"},
        {"command step of no kind",
         [](nlohmann::json& p, nlohmann::json&) { p["commands"]["endPage"][0] = {{"wait", 1}}; }, "printer.json",
         "commands.endPage[0]: needs \"callback\", \"bytes\" or \"text\""},
        {"callback naming no variable",
         [](nlohmann::json& p, nlohmann::json&) { p["commands"]["endPage"][0]["params"] = {"Copies"}; },
         "printer.json", "needs a number of 0 or more or the name of a standard variable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so no file from an earlier case can affect this run.
        testsupport::TempDir folder;
        nlohmann::json printer = hostjob::ReadJson(hostjob::SamplePrinter());
        // The printer file is written to another folder, so the snapshot gets a path that does not
        // depend on it. This must come before the case's change, which may replace it with
        // "missing.gdl".
        printer["driver"]["snapshot"] = (testsupport::SamplesDir() / "snapshot" / "quendal_ql4200dn.gdl").string();
        nlohmann::json job = hostjob::ReadJson(hostjob::SampleJob());
        c.change(printer, job);
        hostjob::WriteJson(folder.path() / "printer.json", printer);
        hostjob::WriteJson(folder.path() / "job.json", job);
        const hostjob::PrintRun run =
            hostjob::RunParvexPrint(folder.path(), {"--printer", "printer.json", "job.json"});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.file), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_TRUE(run.spool.empty());
    }
}

TEST(HostJobFiles, FilesThatAreNotThereOrNotJson)
{
    testsupport::TempDir folder;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool runs. It stops after the colon, where JSON requires a value.
    std::ofstream(folder.path() / "broken.json") << "{\"document\": ";
    struct Run {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Run runs[] = {
        {{"absent.json"}, "absent.json: cannot be read"},
        {{"broken.json"}, "broken.json: not valid JSON"},
        {{"--printer", "absent-printer.json"}, "absent-printer.json: cannot be read"},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.message);
        const hostjob::PrintRun run = hostjob::RunParvexPrint(folder.path(), r.arguments);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(r.message), std::string::npos) << run.output;
    }
}

}  // namespace
