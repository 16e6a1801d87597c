// A machine for the application-data folder and snapshot cache tests: a file root with the
// common and the user's application-data folders, the registry and environment that name them,
// one printer with a driver whose data file lies in C:\Drivers, and Parvex's module under a
// chosen file name.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "plugin/entry/module_state.h"
#include "standin/environment.h"
#include "standin/file_security.h"
#include "standin/files.h"
#include "standin/identity.h"
#include "standin/modules.h"
#include "standin/registry.h"
#include "standin/spooler.h"
#include "standin/spooler_printers.h"
#include "support/paths.h"
#include "win/errors.h"
#include "win/files.h"
#include "win/spooler.h"

namespace appdatatest {

inline constexpr const WCHAR* kCommonAppData = u"C:\\ProgramData";
inline constexpr const WCHAR* kUserAppData = u"C:\\Users\\printuser\\AppData\\Roaming";
inline constexpr const WCHAR* kDriverName = u"Quendal Universal PCL6";
inline constexpr const WCHAR* kCommonDriverFolder = u"C:\\ProgramData\\Quendal Universal PCL6";
inline constexpr const WCHAR* kUserDriverFolder = u"C:\\Users\\printuser\\AppData\\Roaming\\Quendal Universal PCL6";
inline constexpr const WCHAR* kShippedSnapshot = u"C:\\Drivers\\QDXLGP.gdl";
inline constexpr const WCHAR* kPrinterName = u"Quendal QL-4200dn";
inline constexpr const WCHAR* kShellFolders = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Module file names whose third letter is or is not U, V or S.
inline constexpr const WCHAR* kModuleOther = u"C:\\Drivers\\QDXLRD.DLL";
inline constexpr const WCHAR* kModuleFamilyU = u"C:\\Drivers\\QDULRD.DLL";

class AppDataEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAll();
        savedModule_ = g_hModule;
        ASSERT_TRUE(standin::SetFileRoot(root_.path()));
        for (const WCHAR* folder : {u"C:\\ProgramData", u"C:\\Users\\printuser\\AppData\\Roaming", u"C:\\Drivers"}) {
            std::filesystem::create_directories(*standin::HostPath(folder));
        }
        standin::SetRegistryValue(HKEY_LOCAL_MACHINE, kShellFolders,
                                  standin::RegistryValue::String(u"Common AppData", kCommonAppData));
        standin::SetRegistryValue(HKEY_CURRENT_USER, kShellFolders,
                                  standin::RegistryValue::String(u"AppData", kUserAppData));
        standin::SetEnvironmentVariable(u"APPDATA", std::u16string(kUserAppData));
        UseModule(kModuleOther);
    }

    void TearDown() override
    {
        if (printer_ != nullptr) {
            ClosePrinter(printer_);
        }
        g_hModule = savedModule_;
        ResetAll();
    }

    static void ResetAll()
    {
        standin::ResetSpooler();
        standin::ResetModules();
        standin::ResetRegistry();
        standin::ResetEnvironment();
        standin::ResetIdentity();
        standin::ResetFiles();
    }

    void UseModule(const WCHAR* path) { g_hModule = standin::RegisterInProcessModule(path); }

    // Forgets the printer, so that the next Printer() adds it anew.
    void ResetPrinter()
    {
        if (printer_ != nullptr) {
            ClosePrinter(printer_);
            printer_ = nullptr;
        }
        standin::ResetSpooler();
    }

    // The printer, added on first use with the given printer data.
    HANDLE Printer(std::vector<standin::PrinterDataValue> data = {})
    {
        if (printer_ == nullptr) {
            standin::PrinterDefinition definition;
            definition.name = kPrinterName;
            definition.driver.name = kDriverName;
            definition.driver.driverPath = u"C:\\Drivers\\unidrv.dll";
            definition.driver.dataFile = u"C:\\Drivers\\QDXLGP.GPD";
            definition.driver.configFile = u"C:\\Drivers\\unidrvui.dll";
            definition.data = std::move(data);
            EXPECT_TRUE(standin::AddPrinter(definition));
            std::u16string name = kPrinterName;
            // Administer access: tests set printer data through this handle.
            PRINTER_DEFAULTSW administer{nullptr, nullptr, PRINTER_ALL_ACCESS};
            EXPECT_TRUE(OpenPrinterW(name.data(), &printer_, &administer));
        }
        return printer_;
    }

public:
    // Host-side access to the Windows paths, for arranging and inspecting files.
    static std::filesystem::path Host(const std::u16string& windowsPath) { return *standin::HostPath(windowsPath); }

    static void WriteFile(const std::u16string& windowsPath, const std::string& bytes)
    {
        std::filesystem::create_directories(Host(windowsPath).parent_path());
        std::ofstream file(Host(windowsPath), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    static std::optional<std::string> ReadFile(const std::u16string& windowsPath)
    {
        std::ifstream file(Host(windowsPath), std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    static bool Exists(const std::u16string& windowsPath)
    {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(Host(windowsPath), ec));
    }

    // The names in a folder, sorted.
    static std::vector<std::string> Entries(const std::u16string& windowsPath)
    {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(Host(windowsPath), ec)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    testsupport::TempDir root_;
    HMODULE savedModule_ = nullptr;
    HANDLE printer_ = nullptr;
};

}  // namespace appdatatest
