// The PJL header of one typical job, line by line: the job start at the document start, then the
// job settings and the colour and quality lines of the job start callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/pjl/pjl_job_settings.h"
#include "plugin/pjl/pjl_job_start.h"
#include "pjl_test_fixture.h"
#include "standin/identity.h"

namespace {

// Both tests start from the job set up here. The constructor fills in every setting the header
// depends on, and the second test changes only the hold mode and the collation origin on top of
// it.
class GoldenHeader : public pjltest::PjlFixture {
protected:
    GoldenHeader()
    {
        // The spool job has to exist before the job start runs. The expected LHOSTJOBID line is
        // built from pdev->jobId, and with UseLoggedInUser at 1 the USERNAME line names the owner
        // of this job.
        StartSpoolJob(u"Quarterly report");

        // A colour model with a stapler, printing in colour.
        snapshot.features = {"PrintInBW", "JobColorCorrection", "JobSharpenOutput", "PrintQuality",
                             "JobColorPreference", "ColorTonerDarknessValue", "Staple", "HasPrintAndHold"};
        snapshot.AddOption("JobStapleAllDocuments", "STAPLETOPLEFT");
        snapshot.AddOption("OutputBin", "QndStandardOut");
        Select("PrintInBW", "Off");
        Select("Staple", "Installed");
        Select("JobStapleAllDocuments", "TopLeftStaple");
        Select("OutputBin", "QndStandardOut");
        Select("Collate", "ON");

        dm().dmColor = DMCOLOR_COLOR;
        // Two copies with Collate on give no QTY line in the golden list. The count of 2 shows up
        // only in the held job test below.
        dm().dmCopies = 2;
        pdm().UseLoggedInUser = 1;
        pdm().JobColorCorrection = 2;
        pdm().TonerDarknessMode = 1;
        pdm().ColorTonerDarknessValue = 4;
        pdm().JobSharpenOutput = 1;
        pdm().PrintQuality = 2;
        pdm().JobColorPreference = 1;
    }
    ~GoldenHeader() override { standin::ResetIdentity(); }
};

TEST_F(GoldenHeader, LineByLine)
{
    // All calls append to the same output, so their order is the order of the expected lines.
    // WritePjlInkSet comes last and the list ends with PRINTQUALITY, so it must add nothing for
    // this job.
    ASSERT_EQ(WritePjlJobStart(pdevobj(), adapter, pdev.get(), &snapshot, &buffer, u"Quarterly report"), 1);
    WritePjlJobSettings(pdevobj(), adapter, &snapshot, &buffer);
    WritePjlInkColorModel(pdevobj(), adapter, &snapshot, &buffer);
    WritePjlSharpen(pdevobj(), adapter, &snapshot, &buffer);
    WritePjlColorPreference(pdevobj(), adapter, &snapshot, &buffer, pdev->colorProfileName);
    WritePjlPrintQuality(pdevobj(), adapter, &snapshot, &buffer);
    WritePjlInkSet(pdevobj(), adapter, &snapshot, &buffer);

    const std::vector<std::string> expected = {
        "\x1B%-12345X@PJL JOB\n",
        "@PJL SET USERNAME=\"printuser\"\n",
        "@PJL SET LMULTIPAGEPRINT=OFF\n",
        "@PJL COMMENT Parvex Test Driver\n",
        "@PJL LJOBINFO USERID=\"printuser\" HOSTID=\"STANDIN-PC\"\n",
        "@PJL SET LHOSTID=\"STANDIN-PC\"\n",
        "@PJL SET LHOSTJOBID=\"" + std::to_string(pdev->jobId) + "\"\n",
        "@PJL SET JOBNAME=\"Quarterly report\"\n",
        "@PJL SET LCOLORCORRECTION=AUTO\n",
        "@PJL SET DENSITY=4\n",
        "@PJL SET LCOLORMODEL=CMYK\n",
        "@PJL SET RENDERMODE=COLOR\n",
        "@PJL SET LPARM:PCL LFONTPRIORITY=NORESOLUTION\n",
        "@PJL SET LSTAPLE=ON\n",
        "@PJL SET LSTAPLE=LEFT\n",
        "@PJL SET TIMEOUT=0\n",
        "@PJL SET OUTBIN=UPPER\n",
        "@PJL SET LSHARPEN=ON\n",
        "@PJL SET LCTPREFERENCE=IMAGE\n",
        "@PJL SET PRINTQUALITY=NORMAL\n",
    };
    const std::vector<std::string> lines = Lines();
    // The loop indexes both vectors by the expected size, so a different number of lines has to
    // stop the test here.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]) << "line " << i;
    }
    // Every write ends with a line feed, and none is longer than the PJL buffer.
    for (const std::string& write : Writes()) {
        // Calling back() on an empty string is undefined, hence the assertion before it.
        ASSERT_FALSE(write.empty());
        EXPECT_EQ(write.back(), '\n');
        EXPECT_LE(write.size(), kPjlBufferChars);
    }
}

TEST_F(GoldenHeader, AHeldJobOnThePrinterThatCollates)
{
    pdm().PrintAndHoldMode = 64;
    Select("JobCollationOrigin", "PRINTER");
    WritePjlJobSettings(pdevobj(), adapter, &snapshot, &buffer);
    const std::vector<std::string> lines = Lines();
    // More settings follow the held job block, so only a minimum is asked for. The fifth line,
    // LCOLORCORRECTION, shows that the block comes before the other settings.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "@PJL SET HOLD=ON\n");
    EXPECT_EQ(lines[1], "@PJL SET HOLDTYPE=PUBLIC\n");
    EXPECT_EQ(lines[2], "@PJL SET QTY=2\n");
    EXPECT_EQ(lines[3], "@PJL SET LDUPLICATEHELDJOBS=DELETE\n");
    EXPECT_EQ(lines[4], "@PJL SET LCOLORCORRECTION=AUTO\n");
}

}  // namespace
