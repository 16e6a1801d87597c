// A printer of the vendor "Quendal" (its driver's data file begins with "QD") with an empty
// per-user registry, for the registry store and form list tests. The printer's settings key is
// "Software\Quendal\PCLPlugIn\<printer name>" unless a test gives it an install name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin/identity.h"
#include "standin/registry.h"
#include "standin/spooler.h"
#include "standin/spooler_printers.h"

class SettingsRegistryTest : public ::testing::Test {
protected:
    static constexpr const WCHAR* kPrinterName = u"Office XL";
    static constexpr const WCHAR* kSettingsKey = u"Software\\Quendal\\PCLPlugIn\\Office XL";
    static constexpr const WCHAR* kPrintersKey = u"Software\\Quendal\\Printers";

    void SetUp() override
    {
        Reset();
        printer_ = AddAndOpen(kPrinterName, u"C:\\Drivers\\QDXL64.gdl", {});
    }

    void TearDown() override { Reset(); }

    static void Reset()
    {
        standin::ResetSpooler();
        standin::ResetRegistry();
        standin::ResetIdentity();
    }

    // Adds a printer with this driver data file and printer data and opens it.
    static HANDLE AddAndOpen(std::u16string name, std::optional<std::u16string> dataFile,
                             std::vector<standin::PrinterDataValue> data)
    {
        standin::PrinterDefinition printer;
        printer.name = name;
        printer.driver.name = u"Parvex XL Driver";
        printer.driver.dataFile = std::move(dataFile);
        printer.data = std::move(data);
        EXPECT_TRUE(standin::AddPrinter(printer));
        HANDLE handle = nullptr;
        // Administer access: tests set printer data through this handle.
        PRINTER_DEFAULTSW administer{nullptr, nullptr, PRINTER_ALL_ACCESS};
        EXPECT_TRUE(OpenPrinterW(name.data(), &handle, &administer));
        return handle;
    }

    HANDLE printer_ = nullptr;
};
