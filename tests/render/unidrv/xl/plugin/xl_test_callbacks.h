// A device enabled through the plug-in object, with a test snapshot, for the command callbacks.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "plugin/device/xl_pdev.h"
#include "plugin/entry/xl_render_plugin.h"
#include "recording_driver_helper.h"
#include "xl_test_device.h"
#include "xl_test_snapshot.h"

namespace xltest {

// Builds byte vectors for tests to compare with, and brings a plug-in object to the point where
// its command callbacks can run. SetUp publishes the recording helper, enables a PDEV, stores it
// in the device object that Run passes on, and attaches a TestSnapshot for the test to fill. Run
// drops earlier spool writes, so what the helper holds afterwards belongs to that one callback.
inline std::vector<BYTE> Bytes(std::initializer_list<int> bytes) { return {bytes.begin(), bytes.end()}; }
inline std::vector<BYTE> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
inline std::vector<BYTE> Join(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> all;
    for (const auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

class CallbackFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        plugin = new XlRenderPlugin();
        ASSERT_EQ(plugin->PublishDriverInterface(&helper), S_OK);
        PDEVOEM out = nullptr;
        DRVENABLEDATA none{};
        ASSERT_EQ(plugin->EnablePDEV(&device.device, nullptr, 0, nullptr, sizeof(GDIINFO), &device.gdiInfo,
                                     sizeof(DEVINFO), &device.devInfo, &none, &out),
                  S_OK);
        device.device.pdevOEM = out;
        pdev = static_cast<XlPdev*>(out);
        snapshot = new TestSnapshot();
        pdev->snapshot = snapshot;
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp fails, and then no PDEV was stored and
        // there is nothing to disable.
        if (device.device.pdevOEM != nullptr) {
            plugin->DisablePDEV(&device.device);
        }
        plugin->Release();
    }

    // Runs one callback with a fresh record of the spool writes; the result must come back 0.
    HRESULT Run(DWORD id, std::vector<DWORD> params = {})
    {
        helper.writes.clear();
        // A start value other than 0, so a callback that returns S_OK without setting the result
        // fails the check below.
        INT result = 99;
        // An empty list goes in as count 0 with a null pointer.
        const HRESULT hr = plugin->CommandCallback(&device.device, id, static_cast<DWORD>(params.size()),
                                                   params.empty() ? nullptr : params.data(), &result);
        if (hr == S_OK) {
            EXPECT_EQ(result, 0);
        }
        return hr;
    }

    RecordingDriverHelper helper;
    TestDevice device;
    XlRenderPlugin* plugin = nullptr;
    XlPdev* pdev = nullptr;
    TestSnapshot* snapshot = nullptr;
};

}  // namespace xltest
