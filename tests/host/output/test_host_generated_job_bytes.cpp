// The bytes of the job benchmark's jobs, pinned: the text, paths, bitmap and JPEG jobs write the
// same PCL XL stream whatever is made cheaper on their way (the figures were taken from the code
// before its text path and the host's reading were reworked). The PJL header before the stream
// is left out: it carries the job id and the user's and host's names. (The figures changed once
// since, when the sample printer began to send its MediaType option's bytes at each page start:
// 11 bytes a page, the plug-in's own bytes unchanged.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "descriptions/job_description.h"
#include "run/job_runner.h"
#include "descriptions/printer_description.h"
#include "support/case_names.h"
#include "support/job_generator.h"
#include "support/paths.h"

namespace {

using testsupport::JobKind;

struct Case {
    JobKind kind;
    std::size_t streamBytes;  // from the PCL XL stream header to the end of the job
    std::uint64_t hash;       // FNV-1a, 64 bits, of those bytes
};

void PrintTo(const Case& c, std::ostream* out) { *out << testsupport::JobKindName(c.kind); }

std::uint64_t Fnv1a(const BYTE* bytes, std::size_t size)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 0x100000001b3ULL;
    }
    return hash;
}

class GeneratedJobBytes : public testing::TestWithParam<Case> {};

TEST_P(GeneratedJobBytes, ThreePagesWriteThePinnedStream)
{
    const Case& c = GetParam();
    testsupport::TempDir folder;
    const auto jpeg = folder.path() / "page.jpg";
    const auto file = folder.path() / "job.json";
    testsupport::WriteGeneratedJpeg(jpeg);
    testsupport::WriteGeneratedJob(file, c.kind, 3, testsupport::SamplesDir() / "jobs" / "sample.json", jpeg);
    const host::PrinterDescription printer =
        host::ReadPrinterDescription(testsupport::SamplesDir() / "printers" / "ql4200dn.json");
    const host::JobDescription job = host::ReadJobDescription(file);
    host::PluginLoadOptions load;
    load.libraryFile = testsupport::PluginLibraryPath();
    host::JobResult result;
    std::string error;
    ASSERT_TRUE(host::RunJob(printer, job, load, result, error)) << error;
    const std::string header = ") HP-PCL XL;";
    const auto start = std::search(result.spool.begin(), result.spool.end(), header.begin(), header.end());
    ASSERT_NE(start, result.spool.end());
    const std::size_t offset = static_cast<std::size_t>(start - result.spool.begin());
    EXPECT_EQ(result.spool.size() - offset, c.streamBytes);
    EXPECT_EQ(Fnv1a(result.spool.data() + offset, result.spool.size() - offset), c.hash);
}

INSTANTIATE_TEST_SUITE_P(BenchmarkKinds, GeneratedJobBytes,
                         testing::Values(Case{JobKind::Text, 80223, 14064285583102828870ULL},
                                         Case{JobKind::Paths, 35394, 17873467590843752833ULL},
                                         Case{JobKind::Bitmap, 156096, 14004139014348642548ULL},
                                         Case{JobKind::Jpeg, 120195, 11315187482859665915ULL}),
                         testsupport::PrintedName());

}  // namespace
