// SendFontCmd: the driver's font commands reach the spool stream through the device's adapter.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/device/driver_helper_adapter.h"
#include "plugin/device/xl_pdev.h"
#include "plugin/entry/xl_render_plugin.h"
#include "plugin_fake_driver_helper.h"

namespace {

// Drives SendFontCmd with a hand-built device and checks which bytes arrive in a fake driver
// helper. SetUp links the chain a command follows: the device object points to the device record,
// the record to its adapter, and the adapter to the fake, which keeps the spooled bytes and the
// last device it was given. The plug-in is created directly, without the class factory, so
// TearDown has to release it as well as the adapter.
class FontCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        pdev->adapter = new DriverHelperAdapter();
        pdev->adapter->SetUnidrvHelper(&helper);
        device.pdevOEM = pdev.get();
    }
    void TearDown() override
    {
        pdev->adapter->Release();
        plugin->Release();
    }

    XlRenderPlugin* plugin = new XlRenderPlugin();
    plugintest::FakeDriverHelper helper;
    std::unique_ptr<XlPdev> pdev = std::make_unique<XlPdev>();
    DEVOBJ device{};
    int fontStorage = 0;
    // Only the address of an int, good enough as a non-null font; reading a font through it would
    // not be valid.
    PUNIFONTOBJ font = reinterpret_cast<PUNIFONTOBJ>(&fontStorage);
    BYTE command[4] = {0x1B, 0x28, 0x31, 0x30};
};

TEST_F(FontCommand, WritesTheCommandBytes)
{
    FINVOCATION invocation{4, command};
    EXPECT_EQ(plugin->SendFontCmd(&device, font, &invocation), S_OK);
    EXPECT_EQ(helper.spooled, (std::vector<BYTE>{0x1B, 0x28, 0x31, 0x30}));
    EXPECT_EQ(helper.lastDevice, &device);
}

TEST_F(FontCommand, EmptyCommandWritesNothing)
{
    FINVOCATION invocation{0, command};
    EXPECT_EQ(plugin->SendFontCmd(&device, font, &invocation), S_OK);
    // A null byte pointer is accepted only because the count is 0; with a count of 4 it is refused
    // in the next test.
    FINVOCATION noBytes{0, nullptr};
    EXPECT_EQ(plugin->SendFontCmd(&device, font, &noBytes), S_OK);
    EXPECT_TRUE(helper.spooled.empty());
}

TEST_F(FontCommand, MissingPiecesAreRefused)
{
    FINVOCATION invocation{4, command};
    FINVOCATION countWithoutBytes{4, nullptr};
    DEVOBJ noRecord{};
    struct Case {
        const char* what;
        PDEVOBJ device;
        PUNIFONTOBJ font;
        PFINVOCATION invocation;
    };
    // Each row spoils one input and keeps the others valid, so each refusal is tested by itself.
    const Case cases[] = {
        {"no device", nullptr, font, &invocation},
        {"no font", &device, nullptr, &invocation},
        {"no invocation", &device, font, nullptr},
        {"no device record", &noRecord, font, &invocation},
        {"a count without bytes", &device, font, &countWithoutBytes},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plugin->SendFontCmd(c.device, c.font, c.invocation), E_FAIL) << c.what;
    }
    EXPECT_TRUE(helper.spooled.empty());
}

}  // namespace
