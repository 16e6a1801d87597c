// A printer with chosen driver files, and Parvex's module under a chosen path, for the
// driver-file tests.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "plugin/entry/module_state.h"
#include "standin/modules.h"
#include "standin/spooler.h"

class DriverFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::ResetSpooler();
        standin::ResetModules();
        savedModule_ = g_hModule;
    }

    void TearDown() override
    {
        g_hModule = savedModule_;
        standin::ResetSpooler();
        standin::ResetModules();
    }

    // Opens a new printer whose driver names these files.
    HANDLE OpenPrinterWithDriver(std::optional<std::u16string> dataFile,
                                 std::optional<std::u16string> configFile = std::nullopt)
    {
        const std::u16string name = u"Printer " + std::u16string(1, static_cast<char16_t>(u'A' + printerCount_++));
        standin::PrinterDefinition printer;
        printer.name = name;
        printer.driver.name = u"Parvex Test Driver";
        printer.driver.driverPath = u"C:\\Drivers\\unidrv.dll";
        printer.driver.dataFile = std::move(dataFile);
        printer.driver.configFile = std::move(configFile);
        EXPECT_TRUE(standin::AddPrinter(printer));
        std::u16string mutableName = name;
        HANDLE handle = nullptr;
        EXPECT_TRUE(OpenPrinterW(mutableName.data(), &handle, nullptr));
        return handle;
    }

    // Parvex's own module, known under this path.
    HMODULE UseModulePath(const std::u16string& path)
    {
        g_hModule = standin::RegisterInProcessModule(path);
        return g_hModule;
    }

private:
    HMODULE savedModule_ = nullptr;
    int printerCount_ = 0;
};
