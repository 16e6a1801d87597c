// A printer whose driver data file has the sample snapshot beside it, under a file root of its
// own: "Snapshot Printer", driver data file C:\Drivers\QL4200.GPD, snapshot C:\Drivers\QL4200.gdl.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "standin/files.h"
#include "standin/spooler.h"
#include "support/paths.h"
#include "win/spooler.h"

namespace hookstest {

class SnapshotPrinter {
public:
    SnapshotPrinter() = default;
    SnapshotPrinter(const SnapshotPrinter&) = delete;
    SnapshotPrinter& operator=(const SnapshotPrinter&) = delete;
    // The file root goes back with the files.
    ~SnapshotPrinter() { standin::ResetFiles(); }

    // From SetUp, inside ASSERT_NO_FATAL_FAILURE: the files, the printer and its open handle.
    void Add()
    {
        ASSERT_TRUE(standin::SetFileRoot(root_.path()));
        const std::filesystem::path drivers = root_.path() / "C" / "Drivers";
        std::filesystem::create_directories(drivers);
        std::filesystem::copy_file(testsupport::SamplesDir() / "snapshot" / "quendal_ql4200dn.gdl",
                                   drivers / "QL4200.gdl");
        std::ofstream(drivers / "QL4200.GPD").flush();
        standin::PrinterDefinition printer;
        printer.name = u"Snapshot Printer";
        printer.driver.name = u"Snapshot Driver";
        printer.driver.dataFile = u"C:\\Drivers\\QL4200.GPD";
        ASSERT_TRUE(standin::AddPrinter(printer));
        std::u16string name = printer.name;
        ASSERT_TRUE(OpenPrinterW(name.data(), &printer_, nullptr));
    }

    // From TearDown, once the device no longer holds the handle.
    void Close() { ClosePrinter(printer_); }

    HANDLE handle() const { return printer_; }

private:
    testsupport::TempDir root_;
    HANDLE printer_ = nullptr;
};

}  // namespace hookstest
