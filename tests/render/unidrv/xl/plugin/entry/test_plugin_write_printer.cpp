// WritePrinter: the spool stream from the driver to the spooler, and the two ways of dropping it.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/device/xl_pdev.h"
#include "plugin/entry/xl_render_plugin.h"
#include "settings/devmode/private_devmode.h"
#include "standin/spooler.h"
#include "win/spooler.h"

namespace {

class WritePrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::PrinterDefinition printer;
        printer.name = u"Spool Printer";
        ASSERT_TRUE(standin::AddPrinter(printer));
        WCHAR name[] = u"Spool Printer";
        ASSERT_TRUE(OpenPrinterW(name, &device.hPrinter, nullptr));
        // The DEVOBJ only borrows these two records; the unique_ptr members own them and outlive
        // every call a test makes.
        device.pOEMDM = privateDevmode.get();
        device.pdevOEM = pdev.get();
    }
    void TearDown() override
    {
        ClosePrinter(device.hPrinter);
        standin::ResetSpooler();
        plugin->Release();
    }
    std::vector<BYTE> Spooled() const { return standin::JobBytes(device.hPrinter); }

    // Reference counted, so TearDown ends it with Release; a smart pointer that deletes it would
    // free it a second time.
    XlRenderPlugin* plugin = new XlRenderPlugin();
    std::unique_ptr<PrivateDevmode> privateDevmode = std::make_unique<PrivateDevmode>();
    std::unique_ptr<XlPdev> pdev = std::make_unique<XlPdev>();
    DEVOBJ device{};
    BYTE bytes[4] = {0x1B, '%', '-', '1'};
};

TEST_F(WritePrinterTest, SupportProbe)
{
    // With no device, buffer, length or counter the call counts as a probe and succeeds, while a
    // null device together with a real buffer is refused in the table below.
    EXPECT_EQ(plugin->WritePrinter(nullptr, nullptr, 0, nullptr), S_OK);
}

TEST_F(WritePrinterTest, WritesToThePrintersJob)
{
    DWORD written = 0;
    EXPECT_EQ(plugin->WritePrinter(&device, bytes, 4, &written), S_OK);
    EXPECT_EQ(written, 4u);
    EXPECT_EQ(Spooled(), (std::vector<BYTE>{0x1B, '%', '-', '1'}));
}

TEST_F(WritePrinterTest, BadArgumentsAnswerFalseAndWriteNothing)
{
    DWORD written = 0x55;
    // Each copy of the good DEVOBJ loses just one pointer, so a refusal can only come from that
    // one.
    DEVOBJ noPrivatePart = device;
    noPrivatePart.pOEMDM = nullptr;
    DEVOBJ noRecord = device;
    noRecord.pdevOEM = nullptr;
    DEVOBJ noPrinter = device;
    noPrinter.hPrinter = nullptr;
    struct Case {
        const char* what;
        PDEVOBJ device;
        PVOID buffer;
        DWORD length;
        PDWORD written;
    };
    const Case cases[] = {
        {"no device", nullptr, bytes, 4, &written},
        {"no buffer", &device, nullptr, 4, &written},
        {"no counter", &device, bytes, 4, nullptr},
        {"no private DEVMODE part", &noPrivatePart, bytes, 4, &written},
        {"no device record", &noRecord, bytes, 4, &written},
        {"no printer handle", &noPrinter, bytes, 4, &written},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plugin->WritePrinter(c.device, c.buffer, c.length, c.written), S_FALSE) << c.what;
    }
    EXPECT_TRUE(Spooled().empty());
}

TEST_F(WritePrinterTest, SuppressedOrDiscardedOutputIsDropped)
{
    // Round 0 sets only SuppressOutput and round 1 only discardOutput, so each is shown to be
    // enough alone. Dropping still answers S_OK, with a count of 0 instead of 4.
    for (int which = 0; which < 2; ++which) {
        privateDevmode->SuppressOutput = which == 0 ? 1 : 0;
        pdev->discardOutput = which == 1 ? 1 : 0;
        // Starts at a value other than 0, so the 0 expected below must have been stored by the
        // call.
        DWORD written = 0x55;
        EXPECT_EQ(plugin->WritePrinter(&device, bytes, 4, &written), S_OK) << which;
        EXPECT_EQ(written, 0u) << which;
    }
    EXPECT_TRUE(Spooled().empty());
}

TEST_F(WritePrinterTest, AFailedSpoolerWriteIsAFailure)
{
    standin::SetWritePrinterFailure(ERROR_WRITE_FAULT);
    DWORD written = 0x55;
    EXPECT_EQ(plugin->WritePrinter(&device, bytes, 4, &written), E_FAIL);
    EXPECT_EQ(written, 0u);
    standin::SetWritePrinterFailure(0);
    EXPECT_TRUE(Spooled().empty());
}

}  // namespace
