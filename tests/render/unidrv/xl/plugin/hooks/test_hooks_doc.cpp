// DrvStartDoc: the job's snapshot, the job fields, the PJL job identification, and Unidrv's own
// document start after them.
#include <gtest/gtest.h>

#include <string>

#include "hooks_fixture.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/hooks/ddi_hooks.h"
#include "snapshot_printer.h"

namespace {

using hookstest::HookTest;
using hookstest::SnapshotPrinter;
using hookstest::Unidrv;

// Checks what DrvStartDoc does before it hands the document on: it needs a snapshot, fills the job
// fields, writes the PJL lines when there is a name, and then calls Unidrv. The fake Unidrv writes
// <U>, so the order of the text in the helper shows who wrote first. Most tests install a snapshot
// beforehand, while StartDocLoadTest points the device at a sample printer so that the hook loads
// one itself. The failing cases check that neither Unidrv nor the stream was touched.
class StartDocTest : public HookTest {
protected:
    void SetUp() override
    {
        HookTest::SetUp();
        Unidrv().startDocBytes = {'<', 'U', '>'};
    }
};

TEST_F(StartDocTest, ADocumentNameStartsThePjlJobBeforeUnidrv)
{
    // With a snapshot in place the hook has none to load, which would fail for the fixture's own
    // printer.
    SetSnapshot(false);
    std::u16string name = u"Quarterly report";
    ASSERT_TRUE(DrvStartDoc(surface(), name.data(), 42));
    EXPECT_EQ(pdev().jobId, 42u);
    EXPECT_EQ(std::u16string(pdev().documentName), name);
    EXPECT_NE(pdev().startTime.wYear, 0);
    EXPECT_EQ(Unidrv().Functions(), std::vector<std::string>{"DrvStartDoc"});
    const std::string text = helper_.Text();
    // Searching backwards from position 0 can match only at the very start of the text.
    EXPECT_EQ(text.rfind("\x1B%-12345X@PJL JOB\n", 0), 0u) << text;
    EXPECT_NE(text.find("JOBNAME=\"Quarterly report\""), std::string::npos) << text;
    // Unidrv's own document start comes last.
    EXPECT_EQ(text.substr(text.size() - 3), "<U>");
}

TEST_F(StartDocTest, WithoutADocumentNameNoJobLinesAndTheJobIdStays)
{
    SetSnapshot(false);
    pdev().jobId = 9;
    ASSERT_TRUE(DrvStartDoc(surface(), nullptr, 42));
    EXPECT_EQ(pdev().jobId, 9u);
    EXPECT_EQ(pdev().documentName[0], 0);
    EXPECT_EQ(helper_.Text(), "<U>");
}

TEST_F(StartDocTest, ALongNameIsCutTo255Characters)
{
    SetSnapshot(false);
    std::u16string name(300, u'n');
    ASSERT_TRUE(DrvStartDoc(surface(), name.data(), 1));
    // Reading the field as a string relies on its terminator, so this also shows that the 255
    // characters kept from 300 are followed by a zero.
    EXPECT_EQ(std::u16string(pdev().documentName), name.substr(0, 255));
}

TEST_F(StartDocTest, EveryDocumentStartsAtPageOne)
{
    SetSnapshot(false);
    ASSERT_TRUE(DrvStartDoc(surface(), nullptr, 1));
    EXPECT_EQ(pdev().pageNumber, 1u);
    pdev().pageNumber = 5;
    pdev().isMono = 1;
    ASSERT_TRUE(DrvStartDoc(surface(), nullptr, 2));
    EXPECT_EQ(pdev().pageNumber, 1u);
    EXPECT_EQ(pdev().isMono, 0u);
}

TEST_F(StartDocTest, AJobStartThatCannotBeWrittenFailsTheDocument)
{
    SetSnapshot(false);
    // A named document has job lines to write, and without the private devmode that step fails;
    // the hook must stop there.
    device_.device.pOEMDM = nullptr;
    std::u16string name = u"Report";
    EXPECT_FALSE(DrvStartDoc(surface(), name.data(), 42));
    device_.device.pOEMDM = &device_.privateDm;
    EXPECT_TRUE(Unidrv().calls.empty());
    EXPECT_TRUE(helper_.writes.empty());
}

TEST_F(StartDocTest, ASnapshotThatDoesNotLoadFailsTheDocumentBeforeUnidrv)
{
    // The test printer has no driver files, so there is nothing to load.
    std::u16string name = u"Report";
    EXPECT_FALSE(DrvStartDoc(surface(), name.data(), 42));
    EXPECT_EQ(pdev().snapshot, nullptr);
    // Still 0, not 42, so the snapshot is dealt with before the job fields are filled.
    EXPECT_EQ(pdev().jobId, 0u);
    EXPECT_TRUE(Unidrv().calls.empty());
    EXPECT_TRUE(helper_.writes.empty());
}

// The sample snapshot's printer.
class StartDocLoadTest : public StartDocTest {
protected:
    void SetUp() override
    {
        StartDocTest::SetUp();
        // A fatal failure inside Add() only leaves Add(); the wrapper makes it end SetUp too.
        ASSERT_NO_FATAL_FAILURE(snapshotPrinter_.Add());
        printer_ = snapshotPrinter_.handle();
        device_.device.hPrinter = printer_;
    }
    void TearDown() override
    {
        // The fixture's handle goes back first, so the device never holds a closed one.
        device_.device.hPrinter = device_.printerHandle;
        snapshotPrinter_.Close();
        StartDocTest::TearDown();
    }
    SnapshotPrinter snapshotPrinter_;
    HANDLE printer_ = nullptr;
};

TEST_F(StartDocLoadTest, WithoutADocumentNameTheSnapshotIsStillLoaded)
{
    ASSERT_EQ(pdev().snapshot, nullptr);
    ASSERT_TRUE(DrvStartDoc(surface(), nullptr, 42));
    ASSERT_NE(pdev().snapshot, nullptr);
    EXPECT_EQ(pdev().snapshot->FeatureExists("Duplexer"), S_OK);
    EXPECT_EQ(pdev().snapshot->printer, printer_);
    EXPECT_EQ(helper_.Text(), "<U>");
    // A later document keeps the same snapshot.
    GdlSnapshot* first = pdev().snapshot;
    ASSERT_TRUE(DrvStartDoc(surface(), nullptr, 43));
    EXPECT_EQ(pdev().snapshot, first);
}

}  // namespace
