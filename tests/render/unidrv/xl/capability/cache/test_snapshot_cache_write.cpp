// Writing a model's cache file: its name by the write mode, its bytes, and the roaming-print
// ports that keep none unless the processing configuration asks for one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "capability/cache/snapshot_cache_file.h"
#include "snapshot_cache_environment.h"
#include "standin/spooler_printers.h"

namespace {

using namespace cachetest;

class SnapshotCacheWrite : public CacheEnvironment {
protected:
    // Without a processConfig the value is left out of the printer data altogether, which is a
    // case of its own beside a stored 0. The port name goes into the printer details, where
    // GetPortName finds it.
    HANDLE PrinterOnPort(const std::u16string& port, std::optional<DWORD> processConfig)
    {
        std::vector<standin::PrinterDataValue> data = {
            standin::PrinterDataValue::Binary(u"PrinterSelection", {1}),
            standin::PrinterDataValue::String(u"AutomaticPrinterModelName", u"Quendal QL-4200dn", false)};
        if (processConfig) {
            data.push_back(standin::PrinterDataValue::Dword(u"ProcessConfig", *processConfig));
        }
        HANDLE printer = Printer(data);
        standin::PrinterDetails details;
        details.portName = port;
        EXPECT_TRUE(standin::SetPrinterDetails(kPrinterName, details));
        return printer;
    }
};

TEST_F(SnapshotCacheWrite, RoamingPortsKeepNoCacheUnlessConfigured)
{
    struct Case {
        std::u16string port;
        std::optional<DWORD> processConfig;
        bool written;
    };
    // Three port names keep no cache file, and they must match exactly: the lower-case spelling is
    // written. Only the first port of a list counts, so the roaming port in second place does not
    // stop the write. On these ports a configuration of 3 to 6 brings the file back; 0, 1, 2, 7 or
    // no value does not.
    const Case cases[] = {
        {u"Roviant Port", std::nullopt, false},
        {u"Roviant Port", 0, false},
        {u"Quendal Roviant Port", 1, false},
        {u"Vorn Roviant Port", 2, false},
        {u"Roviant Port", 7, false},
        {u"Roviant Port", 3, true},
        {u"Roviant Port", 4, true},
        {u"Vorn Roviant Port", 5, true},
        {u"Quendal Roviant Port", 6, true},
        {u"roviant port", 0, true},
        {u"Roviant Port,LPT1:", 0, false},
        {u"LPT1:,Roviant Port", 0, true},
        {u"IP_10.0.0.7", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.port.begin(), c.port.end()) + " " + std::to_string(c.processConfig.value_or(99)));
        // Printer and file are cleared for each row, or a file left by an earlier row would pass
        // for one written now.
        ResetPrinter();
        std::filesystem::remove(Host(kCommonCacheFile));
        SnapshotCacheFile cache;
        cache.printer = PrinterOnPort(c.port, c.processConfig);
        // Skipping the file is no failure. The result is S_OK either way, so only the file's
        // existence tells the rows apart.
        EXPECT_EQ(cache.WriteSnapshot(u"<SnapshotRoot/>", kSnapshotWritePrinterModel), S_OK);
        EXPECT_EQ(ReadFile(kCommonCacheFile).has_value(), c.written);
    }
}

TEST_F(SnapshotCacheWrite, TheFileIsTheHeaderAndTheTextInUtf8)
{
    SnapshotCacheFile cache;
    cache.printer = PrinterOnPort(u"LPT1:", std::nullopt);
    ASSERT_EQ(cache.WriteSnapshot(u"<SnapshotRoot>Mod\u00e8le \u20ac</SnapshotRoot>", kSnapshotWritePrinterModel), S_OK);
    EXPECT_EQ(ReadFile(kCommonCacheFile), "Version-1.0,GDL-<SnapshotRoot>Mod\xC3\xA8le \xE2\x82\xAC</SnapshotRoot>");
    // And it reads back as written.
    SnapshotText text;
    // No user file is written here, so the document read goes on to the common file and takes off
    // both header and prefix.
    ASSERT_EQ(cache.ReadSnapshot(text, kSnapshotReadForDocument), S_OK);
    EXPECT_EQ(text.View(), u"<SnapshotRoot>Mod\u00e8le \u20ac</SnapshotRoot>");
}

TEST_F(SnapshotCacheWrite, TheWriteModeNamesTheFile)
{
    struct Case {
        DWORD mode;
        const char16_t* file;
    };
    SnapshotCacheFile cache;
    cache.printer = PrinterOnPort(u"LPT1:", std::nullopt);
    // The two generic modes have fixed file names, whatever the model; the third takes the model
    // name that PrinterOnPort stored in the printer data.
    for (const Case& c : {Case{kSnapshotWriteGenericMono, u"\\Rarezuvor Uruv Udera.gdl"},
                          Case{kSnapshotWriteGenericColor, u"\\Universal Color Laser.gdl"},
                          Case{kSnapshotWritePrinterModel, u"\\Quendal QL-4200dn.gdl"}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(cache.WriteSnapshot(u"<SnapshotRoot/>", c.mode), S_OK);
        EXPECT_EQ(ReadFile(kCommonDriverFolder + std::u16string(c.file)), "Version-1.0,GDL-<SnapshotRoot/>");
    }
}

TEST_F(SnapshotCacheWrite, NothingToWriteOrNoPort)
{
    SnapshotCacheFile cache;
    cache.printer = PrinterOnPort(u"LPT1:", std::nullopt);
    // A null text, an empty text and a missing printer are each refused.
    EXPECT_EQ(cache.WriteSnapshot(nullptr, kSnapshotWritePrinterModel), E_FAIL);
    EXPECT_EQ(cache.WriteUtf8(u"", kSnapshotWritePrinterModel), E_FAIL);
    SnapshotCacheFile unattached;
    EXPECT_EQ(unattached.WriteSnapshot(u"<SnapshotRoot/>", kSnapshotWritePrinterModel), E_FAIL);
    std::u16string port;
    EXPECT_EQ(unattached.GetPortName(port), E_FAIL);
    // The refusals come before any folder is made, so a failed write leaves nothing behind on
    // disk.
    EXPECT_FALSE(Exists(kCommonDriverFolder));
}

TEST_F(SnapshotCacheWrite, ThePortNameIsTheFirstPort)
{
    SnapshotCacheFile cache;
    // The spooler gives the ports of a printer as one list with commas; the name ends before the
    // first comma.
    cache.printer = PrinterOnPort(u"USB001,USB002", std::nullopt);
    std::u16string port;
    ASSERT_EQ(cache.GetPortName(port), S_OK);
    EXPECT_EQ(port, u"USB001");
}

}  // namespace
