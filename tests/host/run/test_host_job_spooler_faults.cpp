// A job whose spooler fails it: the spooler cannot end a document's job, or the printer goes away
// before the job's bytes are collected. Either way the run answers false and says what failed,
// never true with the bytes missing.
#include <gtest/gtest.h>

#include <string>

#include "run/job_runner.h"
#include "standin/spooler.h"
#include "standin/spooler_printers.h"
#include "support/paths.h"
#include "win/errors.h"
#include "win/spooler.h"

namespace {

class JobSpoolerFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::PluginLoadOptions load;
        load.libraryFile = testsupport::PluginLibraryPath();
        session_ = std::make_unique<host::JobSession>(load);
        ASSERT_EQ(session_->error(), "");
        printer_ = host::ReadPrinterDescription(testsupport::SamplesDir() / "printers" / "ql4200dn.json");
        job_ = host::ReadJobDescription(testsupport::SamplesDir() / "jobs" / "sample.json");
    }
    void TearDown() override { standin::SetEndDocPrinterFailure(0); }

    std::unique_ptr<host::JobSession> session_;
    host::PrinterDescription printer_;
    host::JobDescription job_;
};

TEST_F(JobSpoolerFaults, ADocumentWhoseSpoolerJobCannotEndFailsTheRun)
{
    // ERROR_DISK_FULL is 112, the number the message below has to carry.
    standin::SetEndDocPrinterFailure(ERROR_DISK_FULL);
    host::JobResult result;
    std::string error;
    EXPECT_FALSE(host::RunJob(*session_, printer_, job_, result, error));
    EXPECT_EQ(error, "document 1: the spooler cannot end its job (EndDocPrinter failed with error 112)");
}

TEST_F(JobSpoolerFaults, APrinterThatWentAwayBeforeTheBytesWereCollectedFailsTheRun)
{
    std::string error;
    ASSERT_TRUE(session_->Prepare(printer_, error)) << error;
    std::u16string name = printer_.name;
    HANDLE handle = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.data(), &handle, nullptr));
    DOC_INFO_1W info{};
    const DWORD job = StartDocPrinterW(handle, 1, reinterpret_cast<LPBYTE>(&info));
    ASSERT_NE(job, 0u);
    char bytes[] = "job";
    DWORD written = 0;
    ASSERT_TRUE(WritePrinter(handle, bytes, 3, &written));
    ASSERT_TRUE(EndDocPrinter(handle));

    host::JobResult collected;
    collected.jobIds = {job};
    // This collection has to succeed first: it shows that the later failure comes from removing
    // the printer, not from how the job was written.
    ASSERT_TRUE(host::CollectSpoolJobs(handle, collected, error)) << error;
    EXPECT_EQ(std::string(collected.spool.begin(), collected.spool.end()), "job");

    ASSERT_TRUE(standin::RemovePrinter(name));
    host::JobResult gone;
    gone.jobIds = {job};
    EXPECT_FALSE(host::CollectSpoolJobs(handle, gone, error));
    EXPECT_EQ(error, "the printer went away before the job's bytes were collected (0 of 1 spooler jobs left)");
    EXPECT_TRUE(gone.spool.empty());
    ClosePrinter(handle);
}

}  // namespace
