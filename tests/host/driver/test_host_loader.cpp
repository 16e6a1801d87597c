// Loading the built plug-in through the host's loader, as the universal driver does.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/device/xl_pdev.h"
#include "driver/plugin_loader.h"
#include "settings/devmode/private_devmode.h"
#include "standin/modules.h"
#include "standin/spooler.h"
#include "support/paths.h"
#include "win/modules.h"
#include "win/spooler.h"

namespace {

// Loads the real plug-in library and checks what it answers, how its module is counted and named,
// and that spool bytes travel through it. Each test builds a loader from Options, calls Load, and
// then uses the info, the module handle or the helper. The spooler and module tables are shared by
// the whole process, so they are reset after each test, when the test's own loader is already
// gone.
class HostLoader : public ::testing::Test {
protected:
    void TearDown() override
    {
        standin::ResetSpooler();
        standin::ResetModules();
    }

    // The library file is what gets loaded; the Windows path is merely the name the module answers
    // to, so a test can change it without moving the file.
    host::PluginLoadOptions Options(std::u16string windowsPath = host::kDefaultPluginWindowsPath)
    {
        host::PluginLoadOptions options;
        options.libraryFile = testsupport::PluginLibraryPath();
        options.windowsPath = std::move(windowsPath);
        return options;
    }
};

TEST_F(HostLoader, LoadsThePluginAndReadsWhatItAnswers)
{
    host::PluginLoader loader(Options());
    ASSERT_TRUE(loader.Load()) << loader.error();
    const host::PluginInfo& info = loader.info();
    EXPECT_EQ(info.signature, 0x4A515A56u);
    EXPECT_EQ(info.version, 8u);
    EXPECT_EQ(info.driverVersion, 0x10000u);
    EXPECT_EQ(info.implementedMethods, (std::vector<std::string>{"CommandCallback", "ImageProcessing",
                                                                  "DownloadFontHeader", "SendFontCmd", "WritePrinter"}));
    // Compared as a list, so the order of the hooks counts as well as their numbers. The 13
    // entries match the hook count checked after a reload.
    const std::vector<ULONG> expectedIndices = {18, 23, 14, 15, 16, 33, 32, 24, 35, 20, 19, 69, 76};
    std::vector<ULONG> indices;
    for (const DRVFN& hook : info.hooks) {
        indices.push_back(hook.iFunc);
        EXPECT_NE(hook.pfn, nullptr);
    }
    EXPECT_EQ(indices, expectedIndices);
}

TEST_F(HostLoader, UnloadLeavesTheModuleUnloadable)
{
    host::PluginLoader loader(Options());
    ASSERT_TRUE(loader.Load()) << loader.error();
    // Kept in a local because the load count is asked for again after Unload.
    const HMODULE module = loader.module();
    EXPECT_EQ(standin::ModuleLoadCount(module), 1);
    loader.Unload();
    EXPECT_FALSE(loader.loaded());
    EXPECT_EQ(loader.canUnloadAnswer(), S_OK);
    EXPECT_EQ(standin::ModuleLoadCount(module), 0);

    // Loading again after an unload works from a clean state.
    ASSERT_TRUE(loader.Load()) << loader.error();
    EXPECT_EQ(loader.info().hooks.size(), 13u);
}

TEST_F(HostLoader, TheModuleIsKnownByTheChosenPath)
{
    const std::u16string path = u"D:\\Drivers\\Test\\QDXLAI.DLL";
    host::PluginLoader loader(Options(path));
    ASSERT_TRUE(loader.Load()) << loader.error();
    WCHAR name[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(loader.module(), name, MAX_PATH);
    // The length leaves out the terminator, so the string is built from exactly the characters of
    // the path.
    EXPECT_EQ(std::u16string(name, length), path);
}

TEST_F(HostLoader, SpoolBytesPassThroughTheLoadedPluginsWritePrinter)
{
    host::PluginLoader loader(Options());
    ASSERT_TRUE(loader.Load()) << loader.error();
    standin::PrinterDefinition printer;
    printer.name = u"Loader Printer";
    ASSERT_TRUE(standin::AddPrinter(printer));
    WCHAR name[] = u"Loader Printer";
    DEVOBJ device{};
    ASSERT_TRUE(OpenPrinterW(name, &device.hPrinter, nullptr));
    // The plug-in reaches both structures through the device, so they must outlive the write calls
    // below. They are set after the printer is opened and before the first bytes are sent.
    auto privateDevmode = std::make_unique<PrivateDevmode>();
    auto pdev = std::make_unique<XlPdev>();
    device.pOEMDM = privateDevmode.get();
    device.pdevOEM = pdev.get();

    BYTE bytes[] = {'@', 'P', 'J', 'L'};
    DWORD written = 0;
    EXPECT_EQ(loader.helper()->DrvWriteSpoolBuf(&device, bytes, 4, &written), S_OK);
    EXPECT_EQ(written, 4u);
    EXPECT_EQ(standin::JobBytes(device.hPrinter), (std::vector<BYTE>{'@', 'P', 'J', 'L'}));

    // The plug-in drops the bytes of a job whose output is suppressed; a direct spooler write
    // would not.
    privateDevmode->SuppressOutput = 1;
    // Dropping the bytes counts as success: the answer is S_OK with 0 written, and the job stays
    // at the 4 bytes of the first write.
    EXPECT_EQ(loader.helper()->DrvWriteSpoolBuf(&device, bytes, 4, &written), S_OK);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(standin::JobBytes(device.hPrinter).size(), 4u);
    ClosePrinter(device.hPrinter);
}

TEST_F(HostLoader, AMissingLibraryIsAClearError)
{
    host::PluginLoadOptions options = Options();
    options.libraryFile = testsupport::SourceDir() / "no-such-plugin.so";
    host::PluginLoader loader(options);
    // A failed load returns false instead of throwing, and leaves the loader with an error text,
    // no module and the unloaded state.
    EXPECT_FALSE(loader.Load());
    EXPECT_FALSE(loader.loaded());
    EXPECT_NE(loader.error().find("cannot load"), std::string::npos) << loader.error();
    EXPECT_EQ(loader.module(), nullptr);
}

}  // namespace
