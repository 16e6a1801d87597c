// The report of parvex-print --probe, from the built plug-in.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "driver/plugin_loader.h"
#include "command_line/probe_report.h"
#include "standin/modules.h"
#include "support/paths.h"

namespace {

// Loads the built plug-in and compares the whole report as one text, so a changed order, count or
// space fails as much as a wrong value.
TEST(HostProbeReport, NamesWhatThePluginAnswered)
{
    host::PluginLoadOptions options;
    options.libraryFile = testsupport::PluginLibraryPath();
    host::PluginLoader loader(options);
    ASSERT_TRUE(loader.Load()) << loader.error();
    std::ostringstream out;
    host::WriteProbeReport(out, loader);
    // The report is already held in out, so the plug-in can go before the comparison.
    loader.Unload();
    standin::ResetModules();

    // The signature is shown as a number and as its bytes from the highest down: 4A 51 5A 56 reads
    // JQZV. The hooks are not sorted by index; their order is part of what is checked.
    const std::string expected =
        "module: C:\\Windows\\System32\\spool\\drivers\\x64\\3\\QDXL6R.DLL\n"
        "signature: 0x4A515A56 (JQZV)\n"
        "version: 8\n"
        "interface version: 0x00010000\n"
        "implemented methods (5): CommandCallback ImageProcessing DownloadFontHeader SendFontCmd WritePrinter\n"
        "hooks (13):\n"
        "  18 DrvBitBlt\n"
        "  23 DrvTextOut\n"
        "  14 DrvStrokePath\n"
        "  15 DrvFillPath\n"
        "  16 DrvStrokeAndFillPath\n"
        "  33 DrvStartPage\n"
        "  32 DrvSendPage\n"
        "  24 DrvEscape\n"
        "  35 DrvStartDoc\n"
        "  20 DrvStretchBlt\n"
        "  19 DrvCopyBits\n"
        "  69 DrvStretchBltROP\n"
        "  76 DrvQueryDeviceSupport\n";
    EXPECT_EQ(out.str(), expected);
}

}  // namespace
