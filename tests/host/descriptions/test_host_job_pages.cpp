// A job description is read page by page as the job runs: each page is checked against the job
// schema's page when its turn comes (named as the check of the whole description names it), a
// fault in a later page stops the job and writes nothing, and the keys of the description may come
// in any order.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "descriptions/description_schema.h"
#include "descriptions/job_description.h"
#include "descriptions/json_fields.h"
#include "host/host_job_runs.h"
#include "support/paths.h"

namespace {

// The sample job's second page, spoilt as `change` spoils it, is named by the page's own check as
// the whole description's check names it.
TEST(HostJobPages, APageIsNamedAsTheWholeDescriptionNamesIt)
{
    const struct {
        const char* what;
        std::function<void(nlohmann::json&)> change;  // of pages[1]
    } cases[] = {
        {"misspelt key", [](nlohmann::json& p) { p["calls"][0]["colour"] = {255, 0, 0}; }},
        {"unknown call", [](nlohmann::json& p) { p["calls"][0]["call"] = "paint"; }},
        {"text without its font", [](nlohmann::json& p) { p["calls"][0] = {{"call", "text"}, {"size", 1}}; }},
        {"colour channel above 255",
         [](nlohmann::json& p) { p["calls"][0] = {{"call", "rectangle"}, {"rect", {0, 0, 1, 1}}, {"color", {1, 2, 256}}}; }},
        {"a point that is a number",
         [](nlohmann::json& p) { p["calls"][0] = {{"call", "fillPath"}, {"points", {1, 2}}}; }},
        {"escape with both inputs",
         [](nlohmann::json& p) {
             p["calls"][0] = {{"call", "escape"}, {"code", 8}, {"input", {1}}, {"inputText", "x"}};
         }},
        {"ResetDC with a misspelt field", [](nlohmann::json& p) { p["resetDC"] = {{"public", {{"dmCopie", 2}}}}; }},
        {"page that is a number", [](nlohmann::json& p) { p = 7; }},
        {"calls that are an object", [](nlohmann::json& p) { p["calls"] = nlohmann::json::object(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json job = hostjob::ReadJson(hostjob::SampleJob());
        ASSERT_GE(job["pages"].size(), 2u);
        c.change(job["pages"][1]);
        const auto whole = host::CheckAgainstSchema(job, host::DescriptionKind::Job);
        const auto page = host::CheckJobPageAgainstSchema(job["pages"][1], "pages[1]");
        ASSERT_TRUE(whole.has_value());
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(page->path, whole->path);
        EXPECT_EQ(page->message, whole->message);
        EXPECT_EQ(page->path.rfind("pages[1]", 0), 0u) << page->path;
    }
    EXPECT_FALSE(host::CheckJobPageAgainstSchema(hostjob::ReadJson(hostjob::SampleJob())["pages"][1], "pages[1]"));
}

// The pages before the faulty one have run by the time it is read: the job stops there, and the
// output that was there stays as it was.
TEST(HostJobPages, AFaultInALaterPageStopsTheJobAndWritesNothing)
{
    const char* const misspelt =
        ": unknown key (known here: angle, bold, call, color, font, italic, size, string, x, y)";
    const nlohmann::json badText = {{"call", "text"}, {"font", "f.ttf"}, {"size", 10}, {"x", 0},
                                    {"y", 0},         {"string", "x"},   {"colour", {1, 2, 3}}};
    const struct {
        const char* what;
        std::function<nlohmann::json(nlohmann::json)> make;
        std::string message;
    } cases[] = {
        {"third page of a document",
         [&](nlohmann::json job) {
             job["pages"].push_back({{"calls", {badText}}});
             return job;
         },
         std::string("parvex-print: job.json: pages[2].calls[0].colour") + misspelt},
        {"second page of the second document",
         [&](nlohmann::json job) {
             nlohmann::json pages = job["pages"];
             job.erase("pages");
             job.erase("document");
             nlohmann::json later = pages;
             later[1] = {{"calls", {pages[1]["calls"][0], badText}}};
             job["documents"] = {{{"document", "one"}, {"pages", pages}}, {{"document", "two"}, {"pages", later}}};
             return job;
         },
         std::string("parvex-print: job.json: documents[1].pages[1].calls[1].colour") + misspelt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir folder;
        hostjob::WriteJson(folder.path() / "job.json", c.make(hostjob::ReadJson(hostjob::SampleJob())));
        std::ofstream(folder.path() / "job.prn") << "before";
        const hostjob::PrintRun run =
            hostjob::RunParvexPrint(folder.path(), {"--printer", hostjob::SamplePrinter().string(), "job.json"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, c.message + "\n");
        EXPECT_EQ(hostjob::ReadText(folder.path() / "job.prn"), "before");
    }
}

// The DEVMODE, the selections and the document's name apply to every page wherever they stand
// in the file: before the pages or after them, the job writes the same bytes.
TEST(HostJobPages, TheHeadMayFollowThePages)
{
    const nlohmann::json job = hostjob::ReadJson(hostjob::SampleJob());
    std::string tail;
    for (const auto& [key, value] : job.items()) {
        if (key != "pages") {
            tail += ",\"" + key + "\":" + value.dump();
        }
    }
    testsupport::TempDir folder;
    std::ofstream(folder.path() / "last.json") << "{\"pages\":" << job["pages"].dump() << tail << "}";
    const hostjob::PrintRun last =
        hostjob::RunParvexPrint(folder.path(), {"--printer", hostjob::SamplePrinter().string(), "last.json"});
    ASSERT_EQ(last.status, 0) << last.output;
    const hostjob::PrintRun first = hostjob::RunParvexPrint(
        folder.path(), {"--printer", hostjob::SamplePrinter().string(), hostjob::SampleJob().string()});
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(last.spool, first.spool);
    EXPECT_GT(last.spool.size(), 1000u);
}

// A key given twice counts with its last value, as the whole description's read takes it: the
// document's name before the pages and a page's calls alike.
TEST(HostJobPages, AKeyGivenTwiceCountsWithItsLastValue)
{
    const nlohmann::json job = hostjob::ReadJson(hostjob::SampleJob());
    ASSERT_GE(job["pages"].size(), 2u);
    const nlohmann::json firstCalls = job["pages"][1]["calls"];
    const nlohmann::json lastCalls = job["pages"][0]["calls"];
    std::string text = "{\"document\":\"A name that does not count\",\"document\":\"The name that counts\"";
    for (const auto& [key, value] : job.items()) {
        if (key != "pages" && key != "document") {
            text += ",\"" + key + "\":" + value.dump();
        }
    }
    text += ",\"pages\":[{\"calls\":" + firstCalls.dump() + ",\"calls\":" + lastCalls.dump() + "}]}";

    // The same job as each value alone would make it.
    const auto alone = [&](const char* name, const nlohmann::json& calls) {
        nlohmann::json single = job;
        single["document"] = name;
        single["pages"] = nlohmann::json::array({{{"calls", calls}}});
        return single;
    };
    testsupport::TempDir folder;
    std::ofstream(folder.path() / "twice.json") << text;
    hostjob::WriteJson(folder.path() / "last.json", alone("The name that counts", lastCalls));
    hostjob::WriteJson(folder.path() / "first.json", alone("A name that does not count", firstCalls));
    const auto print = [&](const char* file) {
        const hostjob::PrintRun run =
            hostjob::RunParvexPrint(folder.path(), {"--printer", hostjob::SamplePrinter().string(), file});
        EXPECT_EQ(run.status, 0) << run.output;
        return run.spool;
    };
    const auto twice = print("twice.json");
    EXPECT_EQ(twice, print("last.json"));
    EXPECT_NE(twice, print("first.json"));
    EXPECT_NE(std::string(twice.begin(), twice.end()).find("The name that counts"), std::string::npos);
}

// One document's pages read again (as the host plays a document once per copy): only that
// document's, in order, as often as they are asked for; the documents before it are passed over
// unchecked, and `use` may stop the reading.
TEST(HostJobPages, OneDocumentsPagesAreReadAgain)
{
    const auto page = [](int code) { return nlohmann::json{{"calls", {{{"call", "escape"}, {"code", code}}}}}; };
    nlohmann::json spoilt = page(1);
    spoilt["calls"][0]["colour"] = 1;
    const nlohmann::json job = {
        {"documents",
         {{{"document", "A"}, {"pages", {spoilt}}},
          {{"document", "B"}, {"pages", {page(21), page(22)}}},
          {{"document", "C"}, {"pages", {page(31)}}}}}};
    testsupport::TempDir folder;
    hostjob::WriteJson(folder.path() / "job.json", job);
    const host::JobDescriptionReader reader(folder.path() / "job.json");
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        std::vector<ULONG> codes;
        EXPECT_TRUE(reader.ForEachPageOf(1, [&](std::size_t document, host::PageDescription& read) {
            EXPECT_EQ(document, 1u);
            codes.push_back(read.calls.at(0).escapeCode);
            return true;
        }));
        EXPECT_EQ(codes, (std::vector<ULONG>{21, 22}));
    }
    std::size_t used = 0;
    EXPECT_FALSE(reader.ForEachPageOf(1, [&](std::size_t, host::PageDescription&) { return ++used < 1; }));
    EXPECT_EQ(used, 1u);
    EXPECT_THROW(reader.ForEachPageOf(0, [](std::size_t, host::PageDescription&) { return true; }),
                 host::DescriptionError);
}

}  // namespace
