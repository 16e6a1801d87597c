#include <gtest/gtest.h>

#include <string>

#include "settings/text/printer_data_latch.h"
#include "standin/spooler.h"
#include "win/errors.h"

namespace {

// The latch outlives a single test, so it is reset together with the spooler before and after each
// one. Two printers are opened to show that they share it.
class PrinterDataLatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::ResetSpooler();
        ResetPrinterDataLatchForTesting();
        first_ = Open(u"First");
        second_ = Open(u"Second");
    }

    void TearDown() override
    {
        standin::ResetSpooler();
        ResetPrinterDataLatchForTesting();
    }

    static HANDLE Open(std::u16string name)
    {
        standin::PrinterDefinition printer;
        printer.name = name;
        EXPECT_TRUE(standin::AddPrinter(printer));
        HANDLE handle = nullptr;
        // Administer access: printer data is written through this handle.
        PRINTER_DEFAULTSW administer{nullptr, nullptr, PRINTER_ALL_ACCESS};
        EXPECT_TRUE(OpenPrinterW(name.data(), &handle, &administer));
        return handle;
    }

    // Returns the code of the latched write unchanged; the value 7 itself is not checked.
    static DWORD Write(HANDLE printer, const char16_t* name)
    {
        const DWORD value = 7;
        return SetPrinterDataLatched(printer, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }

    HANDLE first_ = nullptr;
    HANDLE second_ = nullptr;
};

TEST_F(PrinterDataLatch, AfterAFailedFirstWriteNothingReachesTheSpooler)
{
    standin::SetPrinterDataFailure(ERROR_INVALID_HANDLE);
    EXPECT_EQ(Write(first_, u"PrinterModel"), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // The spooler would accept writes again from here on, so the refusals below can come only from
    // the latch.
    standin::SetPrinterDataFailure(0);

    // 5 is ERROR_ACCESS_DENIED, not the spooler's earlier error, and the second printer gets it
    // although it was never written to.
    EXPECT_EQ(Write(first_, u"PrinterModel"), 5u);
    EXPECT_EQ(Write(second_, u"PrinterSelection"), 5u);
    EXPECT_FALSE(standin::PrinterData(u"First", u"PrinterModel").has_value());
    EXPECT_FALSE(standin::PrinterData(u"Second", u"PrinterSelection").has_value());
}

TEST_F(PrinterDataLatch, AfterASuccessfulFirstWriteEveryWriteGoesThrough)
{
    EXPECT_EQ(Write(first_, u"PrinterModel"), static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_TRUE(standin::PrinterData(u"First", u"PrinterModel").has_value());

    // A later failure is the spooler's own answer, and does not close the latch.
    standin::SetPrinterDataFailure(ERROR_INVALID_HANDLE);
    // Only the first write decides: this failure is passed on as it is, and the same write
    // succeeds once the spooler recovers.
    EXPECT_EQ(Write(second_, u"PrinterSelection"), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    standin::SetPrinterDataFailure(0);
    EXPECT_EQ(Write(second_, u"PrinterSelection"), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(standin::PrinterData(u"Second", u"PrinterSelection").has_value());
}

TEST_F(PrinterDataLatch, ResetForTestsReopensTheLatch)
{
    standin::SetPrinterDataFailure(ERROR_INVALID_HANDLE);
    // The failed write closes the latch; without the reset below, the last write would return 5.
    Write(first_, u"PrinterModel");
    standin::SetPrinterDataFailure(0);
    ResetPrinterDataLatchForTesting();
    EXPECT_EQ(Write(first_, u"PrinterModel"), static_cast<DWORD>(ERROR_SUCCESS));
}

}  // namespace
