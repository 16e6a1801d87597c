// The check that a run's output reads back as a whole job before it is written: one pass over the
// bytes, held in memory or in the file the job was spooled to.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "output/job_output.h"
#include "support/paths.h"
#include "tools/pxl_reader_bytes.h"

namespace {

using pxltest::B;

// After kShortHeader, which ends at offset 18 (0x12).
std::string Stream(const std::string& binary) { return pxltest::kShortHeader + binary; }

// Gives the result of a run kept in memory: spoolFile stays unset, so the bytes in spool are all
// there is to check.
host::JobResult Held(const std::string& bytes)
{
    host::JobResult result;
    result.spool.assign(bytes.begin(), bytes.end());
    result.spoolSize = result.spool.size();
    return result;
}

TEST(HostWholeJob, FaultsOfTheOutput)
{
    // The tags are 0x41 BeginSession, 0x43 BeginPage, 0x44 EndPage and 0x42 EndSession. A tag out
    // of place is reported at its own offset, a stream that stops early at the offset just past
    // its last tag: 18 + 2 tags = 20 (0x14). Offsets and page numbers run on across streams: the
    // first takes 18 + 4 bytes, kExit 9, the second header 18 and its two tags 2, which makes 51
    // (0x33), inside page 2.
    const struct {
        const char* what;
        std::string bytes;
        const char* fault;  // empty: a whole job
    } cases[] = {
        {"whole", Stream(B({0x41, 0x43, 0x44, 0x42})) + pxltest::kExit, ""},
        {"two whole streams", Stream(B({0x41, 0x43, 0x44, 0x42})) + pxltest::kExit + Stream(B({0x41, 0x42})), ""},
        {"nothing", "", "the job wrote nothing"},
        {"PJL alone", pxltest::kExit + "@PJL JOB\n", "its output holds no PCL XL stream"},
        {"malformed", Stream(B({0x41, 0xFF})), "its output is malformed at offset 0x13 (19): unknown tag 0xff"},
        {"page left open", Stream(B({0x41, 0x43})) + pxltest::kExit,
         "its output is not a whole job at offset 0x14 (20): the PCL XL stream ends inside page 1 (no EndPage)"},
        {"session left open", Stream(B({0x41, 0x43, 0x44})),
         "its output is not a whole job at offset 0x15 (21): the PCL XL stream ends inside a session (no "
         "EndSession)"},
        {"second stream's page left open",
         Stream(B({0x41, 0x43, 0x44, 0x42})) + pxltest::kExit + Stream(B({0x41, 0x43})),
         "its output is not a whole job at offset 0x33 (51): the PCL XL stream ends inside page 2 (no EndPage)"},
        {"page inside a page", Stream(B({0x41, 0x43, 0x43, 0x44, 0x42})),
         "its output is not a whole job at offset 0x14 (20): BeginPage inside page 1"},
        {"end of a page never begun", Stream(B({0x41, 0x44, 0x42})),
         "its output is not a whole job at offset 0x13 (19): EndPage without BeginPage"},
        {"end of a session never begun", Stream(B({0x43, 0x44, 0x42})),
         "its output is not a whole job at offset 0x14 (20): EndSession without BeginSession"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole message is compared, so a change of wording or offset fails the row; the
        // remaining rows still run.
        EXPECT_EQ(host::WholeJobFault(Held(c.bytes)), c.fault);
    }
}

TEST(HostWholeJob, ASuppressedJobMayWriteNothing)
{
    host::JobResult result = Held("");
    // The flag alone makes the difference: the same empty output without it is the fault "the job
    // wrote nothing".
    result.outputSuppressed = true;
    EXPECT_EQ(host::WholeJobFault(result), "");
}

TEST(HostWholeJob, ASpooledJobIsCheckedInItsFile)
{
    testsupport::TempDir folder;
    host::JobResult result;
    result.spoolFile = folder.path() / "job.prn";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the check opens it.
    std::ofstream(result.spoolFile, std::ios::binary) << Stream(B({0x41, 0x43}));
    EXPECT_EQ(host::WholeJobFault(result),
              "its output is not a whole job at offset 0x14 (20): the PCL XL stream ends inside page 1 (no EndPage)");
}

}  // namespace
