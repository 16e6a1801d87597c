// The summary that parvex-print prints, read in one pass over the job's bytes: held in memory or
// in the file the job was spooled to, pages and their operators counted as the job model nests
// them, and the output's fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "output/job_summary.h"
#include "tools/pxl_reader_bytes.h"

namespace {

using pxltest::B;
using pxltest::kEnterXl;
using pxltest::kExit;

std::string Summary(const host::JobResult& result)
{
    std::ostringstream out;
    host::WriteJobSummary(out, "job.prn", result, host::ReadBackJob(result));
    return out.str();
}

host::JobResult Held(const std::string& bytes)
{
    host::JobResult result;
    result.spool.assign(bytes.begin(), bytes.end());
    result.documents = 2;
    return result;
}

// Stream one: two pages in a session; stream two: page 3 outside any session.
const std::string kJob = kEnterXl + pxltest::kShortHeader + B({0x41, 0x43, 0x85, 0x44, 0x43, 0x44, 0x42}) + kExit +
                         kEnterXl + pxltest::kShortHeader + B({0x43, 0x85, 0x85, 0x44}) + kExit;

const std::string kJobSummary = "wrote job.prn: " + std::to_string(kJob.size()) +
                                " bytes, 2 documents, 3 pages, 2 PJL lines, 2 PCL XL sessions\n"
                                "  page 1: 3 PCL XL operators\n"
                                "  page 2: 2 PCL XL operators\n"
                                "  page 3: 4 PCL XL operators\n"
                                "  universal driver:\n";

TEST(HostJobSummary, PagesAndSessionsAsTheModelNestsThem)
{
    EXPECT_EQ(Summary(Held(kJob)), kJobSummary);
}

TEST(HostJobSummary, ASpooledJobIsReadFromItsFile)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("summary-test-" + std::to_string(getpid()) + ".prn");
    std::ofstream(file, std::ios::binary) << kJob;
    host::JobResult result;
    result.spoolFile = file;
    result.documents = 2;
    EXPECT_EQ(Summary(result), kJobSummary);
    std::filesystem::remove(file);
}

TEST(HostJobSummary, OperatorsOutsideASessionOpenOne)
{
    // An operator before BeginSession opens a session, BeginSession one of its own, and an
    // operator after EndSession another.
    const std::string job = pxltest::kShortHeader + B({0x85, 0x41, 0x43, 0x44, 0x42, 0x85});
    EXPECT_EQ(Summary(Held(job)), "wrote job.prn: " + std::to_string(job.size()) +
                                      " bytes, 2 documents, 1 page, 0 PJL lines, 3 PCL XL sessions\n"
                                      "  page 1: 2 PCL XL operators\n"
                                      "  universal driver:\n");
}

TEST(HostJobSummary, TheFaultIsNamedAfterWhatWasRead)
{
    const std::string job = kEnterXl + pxltest::kShortHeader + B({0x41, 0x43, 0x85, 0xFF});
    EXPECT_EQ(Summary(Held(job)), "wrote job.prn: " + std::to_string(job.size()) +
                                      " bytes, 2 documents, 1 page, 1 PJL lines, 1 PCL XL session\n"
                                      "  page 1: 2 PCL XL operators\n"
                                      "  universal driver:\n"
                                      "  the output has a fault at byte 47: unknown tag 0xff\n");
}

}  // namespace
