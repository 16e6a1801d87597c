// EnablePDEV when an allocation fails: whatever the call made is freed again and the caller's
// device pointer stays null. Each of the call's allocations is made to fail in turn; the leak
// checker of the sanitizer build sees anything left behind.
#include <gtest/gtest.h>

#include <new>

#include "plugin/entry/xl_render_plugin.h"
#include "recording_driver_helper.h"
#include "xl_test_device.h"

namespace {

// 0: no failure; n: the n-th nothrow allocation from now on fails.
int g_failAt = 0;
int g_seen = 0;

bool FailThisOne()
{
    if (g_failAt == 0) {
        return false;
    }
    return ++g_seen == g_failAt;
}

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (FailThisOne()) {
        return nullptr;
    }
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    if (FailThisOne()) {
        return nullptr;
    }
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

TEST(EnablePdevFailure, EveryFailedAllocationLeavesNothingBehind)
{
    xltest::RecordingDriverHelper helper;
    XlRenderPlugin* plugin = new XlRenderPlugin();
    ASSERT_EQ(plugin->PublishDriverInterface(&helper), S_OK);

    bool succeeded = false;
    for (int failAt = 1; failAt <= 20 && !succeeded; ++failAt) {
        xltest::TestDevice d;
        PDEVOEM out = reinterpret_cast<PDEVOEM>(0x1);
        g_seen = 0;
        g_failAt = failAt;
        const HRESULT hr = plugin->EnablePDEV(&d.device, nullptr, 0, nullptr, sizeof(GDIINFO), &d.gdiInfo,
                                              sizeof(DEVINFO), &d.devInfo, nullptr, &out);
        g_failAt = 0;
        if (hr == S_OK) {
            succeeded = true;
            ASSERT_NE(out, nullptr);
            d.device.pdevOEM = out;
            EXPECT_EQ(plugin->DisablePDEV(&d.device), S_OK);
            EXPECT_GT(failAt, 4) << "the record, adapter, PJL buffer, font table and output buffer";
        } else {
            EXPECT_EQ(hr, E_FAIL) << failAt;
            EXPECT_EQ(out, nullptr) << failAt;
        }
    }
    EXPECT_TRUE(succeeded);
    plugin->Release();
}

}  // namespace
