// The machine that the model-selection fuzz targets run a selection on: the application-data
// folders, Parvex's module in C:\Drivers with the printer database beside it, the family snapshot
// of the model-selection tests as the driver's shipped snapshot, and one printer. Undone by
// fuzz::ResetStandIn.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "capability/cache/snapshot_cache_file.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "fuzz_support.h"
#include "plugin/entry/module_state.h"
#include "settings/files/model_files.h"
#include "settings/text/printer_data_latch.h"
#include "standin/environment.h"
#include "standin/files.h"
#include "standin/modules.h"
#include "standin/registry.h"
#include "standin/spooler.h"
#include "standin/spooler_printers.h"
#include "win/spooler.h"

namespace modelfuzz {

inline constexpr const char16_t* kCommonDriverFolder = u"C:\\ProgramData\\Quendal Universal PCL6";
inline constexpr const char16_t* kUserDriverFolder = u"C:\\Users\\printuser\\AppData\\Roaming\\Quendal Universal PCL6";
inline constexpr const char16_t* kDatabasePath = u"C:\\Drivers\\QDXLRDDB.txt";
inline constexpr const char16_t* kBidiPath = u"C:\\Drivers\\QDXLRDBD.dll";
inline constexpr const char16_t* kPrinterName = u"Quendal QL-4200dn";
// A file beside the driver folders that no selection may touch.
inline constexpr const char16_t* kOutside = u"C:\\ProgramData\\outside";

inline const char* kDataFolder = "tests/render/unidrv/xl/capability/model/data/";

inline std::vector<std::uint8_t> Source(const char* name)
{
    return fuzz::FileRoot::ReadSource(std::string(kDataFolder) + name);
}

inline void Write(std::u16string_view path, const void* bytes, std::size_t size)
{
    fuzz::FileRoot::Get().Write(path, bytes, size);
}

// The folders, the module, the shipped snapshot and the printer with the given data. The
// database is the caller's.
inline HANDLE Arrange(std::vector<standin::PrinterDataValue> data, bool serverConnection)
{
    const char16_t* shellFolders = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    standin::SetRegistryValue(HKEY_LOCAL_MACHINE, shellFolders,
                              standin::RegistryValue::String(u"Common AppData", u"C:\\ProgramData"));
    standin::SetRegistryValue(HKEY_CURRENT_USER, shellFolders,
                              standin::RegistryValue::String(u"AppData", u"C:\\Users\\printuser\\AppData\\Roaming"));
    standin::SetEnvironmentVariable(u"APPDATA", u"C:\\Users\\printuser\\AppData\\Roaming");
    g_hModule = standin::RegisterInProcessModule(u"C:\\Drivers\\QDXLRD.DLL");
    const std::vector<std::uint8_t> snapshot = Source("family_snapshot.gdl");
    fuzz::Check(!snapshot.empty());
    Write(u"C:\\Drivers\\QDXLGP.gdl", snapshot.data(), snapshot.size());
    Write(kOutside, "m", 1);
    ResetPrinterDataLatchForTesting();

    standin::PrinterDefinition printer;
    printer.name = kPrinterName;
    printer.driver.name = u"Quendal Universal PCL6";
    printer.driver.driverPath = u"C:\\Drivers\\unidrv.dll";
    printer.driver.dataFile = u"C:\\Drivers\\QDXLGP.GPD";
    printer.driver.configFile = u"C:\\Drivers\\unidrvui.dll";
    printer.data = std::move(data);
    fuzz::Check(standin::AddPrinter(printer));
    if (serverConnection) {
        standin::PrinterDetails details;
        details.serverName = u"\\\\printserver";
        fuzz::Check(standin::SetPrinterDetails(kPrinterName, details));
    }
    std::u16string name = kPrinterName;
    HANDLE handle = nullptr;
    fuzz::Check(OpenPrinterW(name.data(), &handle, nullptr));
    return handle;
}

// A load with model selection. What must hold whatever the input: the load succeeds from the
// shipped snapshot, and the cache holds nothing but model files named by plain names.
inline void SelectAndCheck(HANDLE printer)
{
    GdlSnapshot* snapshot = new GdlSnapshot();
    snapshot->printer = printer;
    snapshot->cacheFile->printer = printer;
    fuzz::Check(snapshot->LoadSnapshot(TRUE, FALSE, FALSE, FALSE, nullptr) == S_OK);
    fuzz::Check(snapshot->document != nullptr);
    delete snapshot;

    for (const char16_t* folder : {kCommonDriverFolder, kUserDriverFolder}) {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(*standin::HostPath(folder), ignored)) {
            const std::u16string name = entry.path().filename().u16string();
            fuzz::Check(entry.is_regular_file());
            fuzz::Check(name.size() > 4 && name.substr(name.size() - 4) == u".gdl");
            fuzz::Check(IsPlainModelFileName(name.substr(0, name.size() - 4)));
        }
    }
    std::error_code ignored;
    fuzz::Check(std::filesystem::exists(*standin::HostPath(kOutside), ignored));
}

// Undoes the machine.
inline void TakeDown(HANDLE printer, HMODULE savedModule)
{
    ClosePrinter(printer);
    g_hModule = savedModule;
    standin::ResetModules();
    ResetPrinterDataLatchForTesting();
    fuzz::ResetStandIn();
}

}  // namespace modelfuzz
