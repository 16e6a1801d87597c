// The host's driver helper: the selected-option query with the core driver's buffer protocol,
// and the spool stream with and without the plug-in's WritePrinter.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/device/driver_helper_adapter.h"
#include "plugin/entry/oem_uni_plugin_base.h"
#include "standin/spooler.h"
#include "driver/unidrv_device.h"
#include "driver/unidrv_helper.h"
#include "win/spooler.h"

namespace {

// A plug-in whose WritePrinter keeps what it is given and answers as told.
class RecordingPlugin final : public OemUniPluginBase {
public:
    // Grows with each call and is never cleared here, so it shows all bytes passed so far.
    std::vector<BYTE> received;
    HRESULT answer = S_OK;
    // Set apart from the size received, so a test can have the plug-in claim a count while its
    // answer refuses the bytes.
    DWORD reportWritten = 0;

    HRESULT STDMETHODCALLTYPE DevMode(DWORD, POEMDMPARAM) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE WritePrinter(PDEVOBJ, PVOID buffer, DWORD size, PDWORD written) override
    {
        const BYTE* bytes = static_cast<const BYTE*>(buffer);
        received.insert(received.end(), bytes, bytes + size);
        *written = reportWritten;
        return answer;
    }
};

// Gives each test an open printer with an empty job and a helper with two selections, one of them
// an empty string.
class HostHelper : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::PrinterDefinition printer;
        printer.name = u"Probe Printer";
        ASSERT_TRUE(standin::AddPrinter(printer));
        WCHAR name[] = u"Probe Printer";
        ASSERT_TRUE(OpenPrinterW(name, &device.hPrinter, nullptr));
        helper->SetSetting("Duplex", "VERTICAL");
        // An empty selection is still a selection: it needs one byte for the terminator, unlike a
        // feature that was never set.
        helper->SetSetting("JobHold", "");
    }
    void TearDown() override
    {
        ClosePrinter(device.hPrinter);
        standin::ResetSpooler();
        // The count must reach 0 here, so a test that hands the helper to another object has to
        // release that object before it ends.
        EXPECT_EQ(helper->Release(), 0u);
    }

    host::UnidrvHelper* helper = new host::UnidrvHelper();
    DEVOBJ device{};
};

TEST_F(HostHelper, DriverSettingProtocol)
{
    // Marker values placed before each call; finding them afterwards shows that the call left the
    // needed size or the last error alone.
    constexpr DWORD kUnset = 0xEEEE;
    constexpr DWORD kNoError = 0xABCD;
    struct Case {
        const char* feature;
        DWORD size;
        bool withBuffer;
        HRESULT expected;
        DWORD needed;
        DWORD lastError;
        const char* text;  // null: not written
    };
    // The needed size counts the terminator: "VERTICAL" has 8 characters, so 8 bytes are refused
    // and 9 are enough. A feature without a selection, "duplex" in lower case included, leaves the
    // size untouched and reports ERROR_NOT_FOUND.
    const Case cases[] = {
        {"Duplex", 0, false, E_FAIL, 9, ERROR_INSUFFICIENT_BUFFER, nullptr},
        {"Duplex", 8, true, E_FAIL, 9, ERROR_INSUFFICIENT_BUFFER, nullptr},
        {"Duplex", 9, true, S_OK, 9, kNoError, "VERTICAL"},
        {"Duplex", 32, true, S_OK, 9, kNoError, "VERTICAL"},
        {"JobHold", 0, false, E_FAIL, 1, ERROR_INSUFFICIENT_BUFFER, nullptr},
        {"JobHold", 1, true, S_OK, 1, kNoError, ""},
        {"InputBin", 32, true, E_FAIL, kUnset, ERROR_NOT_FOUND, nullptr},
        {"duplex", 32, true, E_FAIL, kUnset, ERROR_NOT_FOUND, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.feature) + ", size " + std::to_string(c.size));
        // Filled with 'x' so that a refused call which still wrote into the buffer would show.
        std::vector<char> buffer(32, 'x');
        DWORD needed = kUnset;
        DWORD options = 0;
        SetLastError(kNoError);
        EXPECT_EQ(helper->DrvGetDriverSetting(&device, c.feature, c.withBuffer ? buffer.data() : nullptr, c.size,
                                              &needed, &options),
                  c.expected);
        EXPECT_EQ(needed, c.needed);
        EXPECT_EQ(GetLastError(), c.lastError);
        if (c.text != nullptr) {
            EXPECT_STREQ(buffer.data(), c.text);
            EXPECT_EQ(options, 1u);
        } else {
            EXPECT_EQ(buffer[0], 'x');
        }
    }

    DWORD needed = 0;
    SetLastError(kNoError);
    // The feature name and the needed size are both required; the options count may be null, as
    // the second call shows by failing for its null size and the adapter's queries do without one.
    EXPECT_EQ(helper->DrvGetDriverSetting(&device, nullptr, nullptr, 0, &needed, nullptr), E_INVALIDARG);
    EXPECT_EQ(helper->DrvGetDriverSetting(&device, "Duplex", nullptr, 0, nullptr, nullptr), E_INVALIDARG);
}

TEST_F(HostHelper, ThePluginsAdapterReadsASettingInTwoCalls)
{
    auto* adapter = new DriverHelperAdapter();
    adapter->SetUnidrvHelper(helper);
    DWORD needed = 0;
    // The first call asks for the size with no buffer. The adapter answers E_OUTOFMEMORY where the
    // helper itself gives E_FAIL, so a caller can tell "too small" from "no selection", which is
    // E_FAIL below.
    EXPECT_EQ(adapter->GetDriverSetting(&device, "Duplex", nullptr, 0, &needed), E_OUTOFMEMORY);
    ASSERT_EQ(needed, 9u);
    std::vector<char> buffer(needed);
    EXPECT_EQ(adapter->GetDriverSetting(&device, "Duplex", buffer.data(), needed, &needed), S_OK);
    EXPECT_STREQ(buffer.data(), "VERTICAL");
    // A feature the table lacks is no selection, not a buffer question.
    needed = 0;
    EXPECT_EQ(adapter->GetDriverSetting(&device, "InputBin", nullptr, 0, &needed), E_FAIL);
    // Must come before TearDown, which expects the helper's last reference to be its own.
    adapter->Release();
}

TEST_F(HostHelper, AnOptionCommandWritesTheBytesOfTheSelectedOption)
{
    // The step maps option keywords to command bytes; which entry is written depends on the
    // helper's selection at the time the script runs.
    host::CommandStep step;
    step.feature = "Orientation";
    step.optionBytes["PORTRAIT"] = {0xC0, 0x00, 0xF8, 0x28};
    step.optionBytes["LANDSCAPE_CC90"] = {0xC0, 0x01, 0xF8, 0x28};
    struct Case {
        const char* what;
        const char* selected;  // null: the feature has no selection
        std::vector<BYTE> written;
    };
    const Case cases[] = {
        {"portrait", "PORTRAIT", {0xC0, 0x00, 0xF8, 0x28}},
        {"landscape", "LANDSCAPE_CC90", {0xC0, 0x01, 0xF8, 0x28}},
        {"an option without a command", "LANDSCAPE_CC270", {}},
        {"keywords compare exactly", "portrait", {}},
        {"no selection", nullptr, {}},
    };
    auto* plugin = new RecordingPlugin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The helper outlives the rows, so the previous row's selection, and those from SetUp, are
        // dropped first. Without this the "no selection" row would still find "portrait".
        helper->ClearSettings();
        if (c.selected != nullptr) {
            helper->SetSetting("Orientation", c.selected);
        }
        host::UnidrvCallLog log;
        host::CommandScript script;
        host::UnidrvDevice unidrv(plugin, helper, script, log);
        unidrv.devobj().hPrinter = device.hPrinter;
        // All rows write into the same job, so only the bytes after this mark belong to the
        // current row: landscape starts at 4, after portrait's four bytes.
        const std::size_t before = standin::JobBytes(device.hPrinter).size();
        EXPECT_TRUE(unidrv.RunScript({step}));
        const std::vector<BYTE> all = standin::JobBytes(device.hPrinter);
        EXPECT_EQ(std::vector<BYTE>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.written);
        // The command is logged and the script succeeds even where no bytes are written.
        EXPECT_EQ(log.total(), 1u);
        EXPECT_EQ(log.counts().count("command"), 1u);
    }
    plugin->Release();
}

TEST_F(HostHelper, SpoolBytesGoStraightToTheSpoolerWithoutAPluginWriter)
{
    BYTE bytes[] = {0x1B, '%', '-'};
    DWORD written = 0;
    EXPECT_EQ(helper->DrvWriteSpoolBuf(&device, bytes, 3, &written), S_OK);
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(standin::JobBytes(device.hPrinter), (std::vector<BYTE>{0x1B, '%', '-'}));

    standin::SetWritePrinterFailure(ERROR_WRITE_FAULT);
    // On failure the count is reset to 0, although the call before left 3 in the same variable,
    // and the job keeps just its first 3 bytes.
    EXPECT_EQ(helper->DrvWriteSpoolBuf(&device, bytes, 3, &written), E_FAIL);
    EXPECT_EQ(written, 0u);
    standin::SetWritePrinterFailure(0);
    EXPECT_EQ(standin::JobBytes(device.hPrinter).size(), 3u);
}

TEST_F(HostHelper, SpoolBytesPassThroughThePluginsWritePrinter)
{
    auto* plugin = new RecordingPlugin();
    helper->SetPluginWriter(plugin);
    BYTE bytes[] = {0xC0, 0x01};
    DWORD written = 0;

    plugin->reportWritten = 2;
    EXPECT_EQ(helper->DrvWriteSpoolBuf(&device, bytes, 2, &written), S_OK);
    EXPECT_EQ(written, 2u);
    EXPECT_EQ(plugin->received, (std::vector<BYTE>{0xC0, 0x01}));
    // The plug-in decides what reaches the spooler; the helper writes nothing itself.
    EXPECT_TRUE(standin::JobBytes(device.hPrinter).empty());

    // A plug-in that refuses the bytes (S_FALSE or a failure) makes the write fail.
    for (HRESULT refusal : {S_FALSE, E_FAIL}) {
        // The plug-in still reports 2 written here, but its answer decides: the helper returns
        // E_FAIL and a count of 0. S_FALSE needs its own case because the SUCCEEDED test would let
        // it pass.
        plugin->answer = refusal;
        EXPECT_EQ(helper->DrvWriteSpoolBuf(&device, bytes, 2, &written), E_FAIL);
        EXPECT_EQ(written, 0u);
    }
    // Detached before the plug-in is released, so the helper no longer refers to it when TearDown
    // runs.
    helper->SetPluginWriter(nullptr);
    plugin->Release();
}

}  // namespace
