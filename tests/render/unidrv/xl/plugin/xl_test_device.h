// A device as Unidrv hands it to the plug-in: the device object with its public and private
// DEVMODE parts and a printer of the stand-in spooler, and the GDI records of EnablePDEV.
#pragma once

#include <string>
#include <vector>

#include "recording_driver_helper.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_defaults.h"
#include "standin/spooler.h"
#include "win/devmode.h"
#include "win/gdiinfo.h"
#include "win/printoem.h"
#include "win/spooler.h"

namespace xltest {

inline constexpr const char16_t* kTestPrinterName = u"Parvex Test Printer";

class TestDevice {
public:
    explicit TestDevice(std::vector<standin::PrinterDataValue> printerData = {})
    {
        standin::PrinterDefinition printer;
        printer.name = kTestPrinterName;
        printer.driver.name = u"Parvex Test Driver";
        printer.data = std::move(printerData);
        standin::AddPrinter(std::move(printer));
        // OpenPrinterW takes a pointer to non-const text, hence the local copy.
        std::u16string name = kTestPrinterName;
        OpenPrinterW(name.data(), &printerHandle, nullptr);

        publicDm.dmSize = sizeof(DEVMODEW);
        publicDm.dmDriverExtra = sizeof(PrivateDevmode);
        publicDm.dmPaperSize = DMPAPER_LETTER;
        // Paper sizes are in tenths of a millimetre: 215.9 by 279.4 mm is Letter, matching
        // dmPaperSize.
        publicDm.dmPaperWidth = 2159;
        publicDm.dmPaperLength = 2794;
        publicDm.dmScale = 100;
        publicDm.dmCopies = 1;
        publicDm.dmDuplex = DMDUP_SIMPLEX;
        publicDm.dmOrientation = DMORIENT_PORTRAIT;
        WritePrivateDevmodeDefaults(&publicDm, privateDm);

        device.dwSize = sizeof(DEVOBJ);
        device.hPrinter = printerHandle;
        device.pPublicDM = &publicDm;
        device.pOEMDM = &privateDm;

        gdiInfo.ulHorzRes = 4800;
        gdiInfo.ulVertRes = 6400;
        gdiInfo.ptlPhysOffset = POINTL{100, 150};
    }
    ~TestDevice()
    {
        if (printerHandle != nullptr) {
            ClosePrinter(printerHandle);
        }
        // Clears the printers for the next test, after the handle to this one is closed.
        standin::ResetSpooler();
    }
    // A copy would close the same handle twice, and its device object would still point at the
    // DEVMODEs of the source.
    TestDevice(const TestDevice&) = delete;
    TestDevice& operator=(const TestDevice&) = delete;

    HANDLE printerHandle = nullptr;
    DEVMODEW publicDm{};
    PrivateDevmode privateDm{};
    DEVOBJ device{};
    GDIINFO gdiInfo{};
    DEVINFO devInfo{};
};

}  // namespace xltest
