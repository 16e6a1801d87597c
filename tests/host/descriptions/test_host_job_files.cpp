// A bad printer or job description makes parvex-print name the file and the fault and exit with
// status 1; it never crashes and writes no job.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/host_job_runs.h"

namespace {

// One fault put into otherwise good sample descriptions, and what the run must say about it.
struct Case {
    const char* what;
    // Gets both descriptions, already parsed, and edits one of them in place before they are
    // written out.
    std::function<void(nlohmann::json& printer, nlohmann::json& job)> change;
    const char* file;     // "printer.json" or "job.json"
    const char* message;  // part of the message
};

// Each case starts again from the sample files, so the edit is the one fault in them. The indexes
// rely on the samples' order: calls[2] must have a font, calls[4] must have points, and
// registry[0] must hold a dword.
TEST(HostJobFiles, BadDescriptionsAreReportedByFileAndPlace)
{
    // The messages are matched as parts of the output, so some stop before the end of a longer
    // sentence. Limits are tried close by where that matters: a key name of 256 characters against
    // 255, and a dword of 4294967296, which would become 0 if it were cut to 32 bits before the
    // check.
    const Case cases[] = {
        {"unknown call", [](nlohmann::json&, nlohmann::json& j) { j["pages"][0]["calls"][0]["call"] = "paint"; },
         "job.json", "pages[0].calls[0].call: needs \"escape\""},
        {"unknown private field", [](nlohmann::json&, nlohmann::json& j) { j["private"]["NoSuchField"] = 1; },
         "job.json", "private.NoSuchField: unknown key"},
        {"field out of range", [](nlohmann::json&, nlohmann::json& j) { j["private"]["OverlayOn"] = 300; },
         "job.json", "private.OverlayOn: needs a whole number from 0 to 255 (found 300)"},
        {"text too long", [](nlohmann::json&, nlohmann::json& j) { j["public"]["dmFormName"] = std::string(40, 'x'); },
         "job.json", "public.dmFormName: needs a text of at most 31 characters"},
        {"number given a text", [](nlohmann::json&, nlohmann::json& j) { j["public"]["dmCopies"] = "two"; },
         "job.json", "public.dmCopies: needs a whole number from -32768 to 32767 (found \"two\")"},
        {"no document", [](nlohmann::json&, nlohmann::json& j) { j.erase("document"); }, "job.json",
         "document: is missing"},
        {"points that are not pairs",
         [](nlohmann::json&, nlohmann::json& j) { j["pages"][0]["calls"][4]["points"] = {1, 2, 3}; }, "job.json",
         "pages[0].calls[4].points[0]: needs an array of 2 items: [x, y]"},
        {"missing font file",
         [](nlohmann::json&, nlohmann::json& j) { j["pages"][0]["calls"][2]["font"] = "/no/such/font.ttf"; },
         "job.json", "cannot read font file /no/such/font.ttf"},
        {"paper size that names no form",
         [](nlohmann::json&, nlohmann::json& j) {
             // Without a width and a length, dmPaperSize is what remains to describe the paper.
             // The number is valid for its field, so the fault is reported for the public DEVMODE
             // as a whole and not under a key.
             j["public"]["dmPaperSize"] = 77;
             j["public"].erase("dmPaperWidth");
             j["public"].erase("dmPaperLength");
         },
         "job.json", "public DEVMODE: dmPaperSize 77 names no form of the printer"},
        {"printer without a name", [](nlohmann::json& p, nlohmann::json&) { p.erase("name"); }, "printer.json",
         "name: is missing"},
        {"snapshot that is not there",
         [](nlohmann::json& p, nlohmann::json&) { p["driver"]["snapshot"] = "missing.gdl"; }, "printer.json",
         "driver.snapshot: names no readable file"},
        {"command step of no kind",
         [](nlohmann::json& p, nlohmann::json&) { p["commands"]["endPage"][0] = {{"wait", 1}}; }, "printer.json",
         "commands.endPage[0]: needs exactly one of callback"},
        {"option command without options",
         [](nlohmann::json& p, nlohmann::json&) {
             // The step is of a known kind and has a feature, so the empty options object is what
             // gets refused.
             p["commands"]["startPage"][0] = {{"feature", "Orientation"}, {"options", nlohmann::json::object()}};
         },
         "printer.json", "commands.startPage[0].options: needs an object with at least 1 key: the bytes of each option"},
        {"option command with bytes that are no hexadecimal digits",
         [](nlohmann::json& p, nlohmann::json&) {
             // C0 is a good byte and 0G is not. The message names the option, not the position of
             // the bad digit in its text.
             p["commands"]["startPage"][0] = {{"feature", "Orientation"}, {"options", {{"PORTRAIT", "C0 0G"}}}};
         },
         "printer.json", "commands.startPage[0].options.PORTRAIT: needs a text: the option's bytes in hexadecimal"},
        {"option command for no feature",
         [](nlohmann::json& p, nlohmann::json&) {
             // The option's bytes are well formed here, which leaves the empty feature name as the
             // fault.
             p["commands"]["startPage"][0] = {{"feature", ""}, {"options", {{"PORTRAIT", "C0 00 F8 28"}}}};
         },
         "printer.json", "commands.startPage[0].feature: needs a text that is not empty"},
        {"callback naming no variable",
         [](nlohmann::json& p, nlohmann::json&) { p["commands"]["endPage"][0]["params"] = {"Copies"}; },
         "printer.json", "commands.endPage[0].params[0]: needs a number of 0 or more, or the name of a standard variable"},
        {"keyed printer data under an empty key",
         [](nlohmann::json& p, nlohmann::json&) {
             // Appended behind the sample's own entries, of which there must be three for the
             // message to say printerData[3]. Adding one to the sample means changing this index.
             p["printerData"].push_back({{"key", ""}, {"name", "Form A"}, {"binary", {0}}});
         },
         "printer.json", "printerData[3].key: needs a text that is not empty"},
        {"form without a name", [](nlohmann::json& p, nlohmann::json&) { p["forms"][0]["name"] = ""; },
         "printer.json", "forms[0].name: needs a text that is not empty"},
        {"registry that is not a list",
         [](nlohmann::json& p, nlohmann::json&) { p["registry"] = {{"hive", "HKCU"}}; }, "printer.json",
         "registry: needs an array"},
        {"registry entry that is not an object",
         [](nlohmann::json& p, nlohmann::json&) { p["registry"][0] = "HKCU"; }, "printer.json",
         "registry[0]: needs an object"},
        {"unknown hive", [](nlohmann::json& p, nlohmann::json&) { p["registry"][0]["hive"] = "HKCR"; },
         "printer.json", "registry[0].hive: needs a text: HKCU (the user running the job) or HKLM"},
        {"hive given a number", [](nlohmann::json& p, nlohmann::json&) { p["registry"][0]["hive"] = 1; },
         "printer.json", "registry[0].hive: needs a text"},
        {"key with an empty name",
         [](nlohmann::json& p, nlohmann::json&) { p["registry"][0]["key"] = "Software\\\\Printer"; },
         "printer.json", "registry[0].key: needs key names separated by single backslashes"},
        {"key name too long",
         [](nlohmann::json& p, nlohmann::json&) { p["registry"][0]["key"] = "Software\\" + std::string(256, 'k'); },
         "printer.json", "registry[0].key: has a key name longer than 255 characters"},
        {"value without a name", [](nlohmann::json& p, nlohmann::json&) { p["registry"][0].erase("name"); },
         "printer.json", "registry[0].name: is missing"},
        {"value name without a value",
         [](nlohmann::json& p, nlohmann::json&) { p["registry"][0].erase("dword"); }, "printer.json",
         "registry[0]: needs exactly one of text, dword and binary"},
        {"dword given a text", [](nlohmann::json& p, nlohmann::json&) { p["registry"][0]["dword"] = "0"; },
         "printer.json", "registry[0].dword: needs a whole number from 0 to 4294967295 (found \"0\")"},
        {"dword below 0", [](nlohmann::json& p, nlohmann::json&) { p["registry"][0]["dword"] = -1; },
         "printer.json", "registry[0].dword: needs a whole number from 0 to 4294967295 (found -1)"},
        {"dword above 32 bits",
         [](nlohmann::json& p, nlohmann::json&) { p["registry"][0]["dword"] = 4294967296LL; }, "printer.json",
         "registry[0].dword: needs a whole number from 0 to 4294967295 (found 4294967296)"},
        {"binary byte above 255",
         [](nlohmann::json& p, nlohmann::json&) {
             // The dword goes first, because an entry holding two kinds of value would be refused
             // for that instead. The good byte in front shows that the message counts to the bad
             // item, binary[1].
             p["registry"][0].erase("dword");
             p["registry"][0]["binary"] = {1, 256};
         },
         "printer.json", "registry[0].binary[1]: needs a whole number from 0 to 255 (found 256)"},
        {"binary byte far above 255",
         [](nlohmann::json& p, nlohmann::json&) {
             // 4294967297 is 2^32 + 1: cut to 32 bits it would be 1 and pass as a byte, so the
             // range has to be checked on the full number.
             p["registry"][0].erase("dword");
             p["registry"][0]["binary"] = {4294967297ULL};
         },
         "printer.json", "registry[0].binary[0]: needs a whole number from 0 to 255 (found 4294967297)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir folder;
        nlohmann::json printer = hostjob::ReadJson(hostjob::SamplePrinter());
        // The description is written to a temporary folder, so the snapshot is named by its path
        // under the samples folder. This comes before the case's change, which may put a missing
        // file in its place.
        printer["driver"]["snapshot"] = (testsupport::SamplesDir() / "snapshot" / "quendal_ql4200dn.gdl").string();
        nlohmann::json job = hostjob::ReadJson(hostjob::SampleJob());
        c.change(printer, job);
        hostjob::WriteJson(folder.path() / "printer.json", printer);
        hostjob::WriteJson(folder.path() / "job.json", job);
        // The files are named without a folder, and the run is given the temporary folder they
        // were written to.
        const hostjob::PrintRun run =
            hostjob::RunParvexPrint(folder.path(), {"--printer", "printer.json", "job.json"});
        EXPECT_EQ(run.status, 1) << run.output;
        // File and message are looked for separately, so the text between them is not fixed here.
        EXPECT_NE(run.output.find(c.file), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // The fault must be found before any job data reaches the output.
        EXPECT_TRUE(run.spool.empty());
    }
}

// Covers faults met before any field is looked at: a file that cannot be opened, and a text that
// the JSON library refuses.
TEST(HostJobFiles, FilesThatAreNotThereOrNotJson)
{
    testsupport::TempDir folder;
    // Ends where the value of "document" should start.
    std::ofstream(folder.path() / "broken.json") << "{\"document\": ";
    // A number beyond a double's range is no JSON value the library keeps.
    std::ofstream(folder.path() / "huge-printer.json") << "{\"name\": \"P\", \"marginTenthsMm\": 1e999}";
    struct Run {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Where a run names just one of the two files, the other falls back to its sample, so the
    // named file is the one at fault.
    const Run runs[] = {
        {{"absent.json"}, "absent.json: cannot be read"},
        {{"broken.json"}, "broken.json: not valid JSON"},
        {{"--printer", "absent-printer.json"}, "absent-printer.json: cannot be read"},
        {{"--printer", "huge-printer.json"}, "huge-printer.json: not valid JSON ([json.exception.out_of_range.406] number overflow"},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.message);
        const hostjob::PrintRun run = hostjob::RunParvexPrint(folder.path(), r.arguments);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(r.message), std::string::npos) << run.output;
    }
}

// A description nested far deeper than any schema needs is refused with the place where it
// passes the limit, before anything walks it, and the run leaves no file behind.
TEST(HostJobFiles, NestingDeeperThanTheLimit)
{
    // The brackets balance, so this is valid JSON and nothing but its depth can be refused. At
    // 100000 levels, code that recursed once per level would risk running out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The path from the outermost array of deep down to the level at fault, one [0] for each step.
    const auto zeros = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += "[0]";
        }
        return text;
    };
    struct Case {
        const char* what;
        std::string job;
        std::string printer;  // empty: the sample printer
        std::string message;
    };
    // The first level over the limit is 65. In a page, the object, pages, the page and calls take
    // levels 1 to 4, so 61 steps further is 65. settings.A starts at level 3 and needs 62 steps,
    // the printer's forms at level 2 and needs 63.
    const Case cases[] = {
        {"a page's calls", "{\"document\":\"D\",\"pages\":[{\"calls\":" + deep + "}]}", "",
         "parvex-print: job.json: pages[0].calls" + zeros(61) + ": nested deeper than 64 levels\n"},
        {"the head", "{\"document\":\"D\",\"settings\":{\"A\":" + deep + "},\"pages\":[]}", "",
         "parvex-print: job.json: settings.A" + zeros(62) + ": nested deeper than 64 levels\n"},
        {"the printer", "", "{\"name\":\"P\",\"forms\":" + deep + "}",
         "parvex-print: printer.json: forms" + zeros(63) + ": nested deeper than 64 levels\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir folder;
        // The second item is the printer's path, which a case with its own printer text overwrites
        // below.
        std::vector<std::string> arguments = {"--printer", hostjob::SamplePrinter().string(), "job.json"};
        // An empty job text means the sample job, so that in the printer's case the printer is the
        // one bad file.
        std::ofstream(folder.path() / "job.json") << (c.job.empty() ? hostjob::ReadText(hostjob::SampleJob()) : c.job);
        if (!c.printer.empty()) {
            std::ofstream(folder.path() / "printer.json") << c.printer;
            arguments[1] = "printer.json";
        }
        const hostjob::PrintRun run = hostjob::RunParvexPrint(folder.path(), arguments);
        EXPECT_EQ(run.status, 1);
        // Compared whole, unlike the messages above: one line naming program, file and place, and
        // nothing after it.
        EXPECT_EQ(run.output, c.message);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no particular order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        // The files written above and run.txt, which comes with the run. An output or a temporary
        // file left behind would be an extra name.
        const std::vector<std::string> left = c.printer.empty()
                                                  ? std::vector<std::string>{"job.json", "run.txt"}
                                                  : std::vector<std::string>{"job.json", "printer.json", "run.txt"};
        EXPECT_EQ(names, left);
    }
}

// The job is spooled to a temporary file beside the output: a job that stops leaves the file that
// was there as it was, and no temporary; a job that runs to its end replaces it.
TEST(HostJobFiles, AJobThatStopsLeavesTheOutputAsItWas)
{
    testsupport::TempDir folder;
    nlohmann::json job = hostjob::ReadJson(hostjob::SampleJob());
    // The description itself is well formed; what fails is reading the font that its third call
    // names.
    job["pages"][0]["calls"][2]["font"] = (folder.path() / "absent.ttf").string();
    hostjob::WriteJson(folder.path() / "stops.json", job);
    // Stands for the result of an earlier job. Its text is unlike the start of a real job, so both
    // runs can be told apart from it.
    std::ofstream(folder.path() / "job.prn") << "before";
    const hostjob::PrintRun stopped =
        hostjob::RunParvexPrint(folder.path(), {"--printer", hostjob::SamplePrinter().string(), "stops.json"});
    EXPECT_EQ(stopped.status, 1) << stopped.output;
    EXPECT_NE(stopped.output.find("cannot read font file"), std::string::npos) << stopped.output;
    EXPECT_EQ(hostjob::ReadText(folder.path() / "job.prn"), "before");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // A temporary file left behind would show as a fourth name. The outer parentheses keep the
    // macro from taking the commas inside the braces as separators of its arguments.
    EXPECT_EQ(names, (std::vector<std::string>{"job.prn", "run.txt", "stops.json"}));

    // The same folder again, with job.prn still holding "before", so this run has to replace an
    // existing file.
    const hostjob::PrintRun ran = hostjob::RunParvexPrint(
        folder.path(), {"--printer", hostjob::SamplePrinter().string(), hostjob::SampleJob().string()});
    EXPECT_EQ(ran.status, 0) << ran.output;
    // ASSERT, because the next line reads nine bytes and must not run past the end of a shorter
    // spool.
    ASSERT_GE(ran.spool.size(), 9u);
    // The escape character and the eight characters after it are the nine bytes of PJL's Universal
    // Exit Language command. Finding them at the front shows that the old text is gone and not
    // merely added to.
    EXPECT_EQ(std::string(ran.spool.begin(), ran.spool.begin() + 9), "\x1b%-12345X");
}

}  // namespace
