// The sample job through parvex-print: its spool file, read back, opens with the universal exit
// language sequence and the PJL job header the sample's settings call for, in order, then enters
// PCL XL with the stream header line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/host_job_runs.h"
#include "pxl/job_model.h"
#include "support/paths.h"

namespace {

pxl::Job RunSample(const testsupport::TempDir& folder, nlohmann::json job)
{
    hostjob::WriteJson(folder.path() / "job.json", job);
    const hostjob::PrintRun run =
        hostjob::RunParvexPrint(folder.path(), {"--printer", hostjob::SamplePrinter().string(), "job.json"});
    EXPECT_EQ(run.status, 0) << run.output;
    return pxl::ReadJob(std::span<const std::uint8_t>(run.spool.data(), run.spool.size()));
}

// The PJL lines before the first PCL XL stream, the enter-language line included.
std::vector<std::string> HeaderLines(const pxl::Job& job)
{
    std::vector<std::string> lines;
    for (const pxl::SpoolPart& part : job.spool.parts) {
        if (part.kind == pxl::PartKind::XlStream) {
            break;
        }
        if (part.kind == pxl::PartKind::PjlLine || part.kind == pxl::PartKind::EnterLanguage) {
            lines.push_back(part.text);
        }
    }
    return lines;
}

TEST(SampleJobPjl, HeaderInOrderThenTheStream)
{
    testsupport::TempDir folder;
    const pxl::Job job = RunSample(folder, hostjob::ReadJson(hostjob::SampleJob()));
    ASSERT_TRUE(job.spool.Ok()) << job.spool.error->message;
    ASSERT_GE(job.spool.parts.size(), 3u);
    EXPECT_EQ(job.spool.parts[0].kind, pxl::PartKind::ExitLanguage);
    EXPECT_EQ(job.spool.parts[0].offset, 0u);
    EXPECT_EQ(job.spool.parts[1].text, "@PJL JOB");

    // The sample model declares the UTF-8 code set and a colour output choice; the sample job
    // prints in colour on the printer's own collation, with no held job, finishing or output bin
    // that the printer needs told about. Its colour saver is at the snapshot's default, off, and
    // the printer is told so.
    EXPECT_EQ(HeaderLines(job), (std::vector<std::string>{
                                    "@PJL JOB",
                                    "@PJL SET STRINGCODESET=UTF8",
                                    "@PJL SET USERNAME=\"printuser\"",
                                    "@PJL SET LMULTIPAGEPRINT=OFF",
                                    "@PJL COMMENT Quendal QL-4200 PCL XL",
                                    "@PJL LJOBINFO USERID=\"printuser\" HOSTID=\"STANDIN-PC\"",
                                    "@PJL SET LHOSTID=\"STANDIN-PC\"",
                                    "@PJL SET LHOSTJOBID=\"1\"",
                                    "@PJL SET JOBNAME=\"Parvex sample\"",
                                    "@PJL SET LCOLORSAVER=OFF",
                                    "@PJL SET ECONOMODE=OFF",
                                    "@PJL SET LPARM:PCL LFONTPRIORITY=NORESOLUTION",
                                    "@PJL SET TIMEOUT=0",
                                    "@PJL SET LCOLORMODEL=CMYK",
                                    "@PJL SET RESOLUTION=600",
                                    "@PJL ENTER LANGUAGE=PCLXL",
                                }));
    ASSERT_FALSE(job.spool.streams.empty());
    EXPECT_EQ(job.spool.streams[0].header.text, ") HP-PCL XL;2;1;Comment Parvex render plug-in, class 2.1 stream");
}

TEST(SampleJobPjl, HeldJobWithAPinAndCopies)
{
    testsupport::TempDir folder;
    nlohmann::json job = hostjob::ReadJson(hostjob::SampleJob());
    job["private"]["PrintAndHoldMode"] = 32;
    job["public"]["dmCopies"] = 3;
    job["public"]["dmColor"] = 1;
    const pxl::Job result = RunSample(folder, job);
    ASSERT_TRUE(result.spool.Ok()) << result.spool.error->message;
    const std::vector<std::string> lines = HeaderLines(result);
    const auto jobName = std::find(lines.begin(), lines.end(), "@PJL SET JOBNAME=\"Parvex sample\"");
    ASSERT_NE(jobName, lines.end());
    // The job settings follow the job start; no PIN is stored, so the key is empty.
    EXPECT_EQ(std::vector<std::string>(jobName + 1, jobName + 6),
              (std::vector<std::string>{"@PJL SET HOLD=ON", "@PJL SET HOLDTYPE=PRIVATE", "@PJL SET HOLDKEY=\"\"",
                                        "@PJL SET QTY=3", "@PJL SET LDUPLICATEHELDJOBS=DELETE"}));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "@PJL SET QTY=3"), 1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "@PJL SET LCOLORMODEL=BLACK"), lines.end());
}

}  // namespace
