// The driver folders below the common and the user's application-data folders: where they are,
// the descriptor they are created with, and their removal, which stays inside the one folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "appdata_environment.h"
#include "settings/files/appdata_folders.h"
#include "settings/raised_error.h"
#include "win/registry.h"

namespace {

using namespace appdatatest;

// Full control for SYSTEM and the administrators, read and execute for authenticated users,
// nothing for guests; inherited by files and folders.
constexpr const char16_t* kExpectedSecurity = u"D:(A;OICI;GA;;;SY)(A;OICI;GA;;;BA)(A;OICI;GRGX;;;AU)";

// Adds printers with a chosen driver name beside the one that Printer() gives, since the driver
// name decides which folder is created or deleted. The handles come from OpenPrinterW, and the
// tests close them with ClosePrinter.
class DriverFolders : public AppDataEnvironment {
protected:
    // Another printer whose driver has this name (or none).
    HANDLE PrinterWithDriver(std::optional<std::u16string> driverName, bool dataFile = true)
    {
        standin::PrinterDefinition definition;
        // The letter keeps names apart within a test: the first printer is "Other Printer A", the
        // second "Other Printer B". DriverInformationThatCannotBeHadIsRaised relies on that first
        // name when it removes its printer.
        definition.name = u"Other Printer " + std::u16string(1, static_cast<char16_t>(u'A' + others_++));
        definition.driver.name = std::move(driverName);
        if (dataFile) {
            definition.driver.dataFile = u"C:\\Drivers\\QDXLGP.GPD";
        }
        // EXPECT rather than ASSERT, because the fatal googletest macros return without a value
        // and so cannot be used in a function that returns a handle.
        EXPECT_TRUE(standin::AddPrinter(definition));
        HANDLE handle = nullptr;
        EXPECT_TRUE(OpenPrinterW(definition.name.data(), &handle, nullptr));
        return handle;
    }

    // A driver folder with files, a subfolder and a read-only file in it.
    void FillFolder(const std::u16string& folder)
    {
        // The contents cover what a removal has to get through: a plain file, a subfolder that
        // needs recursion and a file without write permission, which Windows refuses to delete
        // while its read-only attribute is set.
        WriteFile(folder + u"\\Quendal QL-4200dn.gdl", "Version-1.0,GDL-<x/>");
        WriteFile(folder + u"\\sub\\deeper.gdl", "x");
        WriteFile(folder + u"\\readonly.gdl", "x");
        std::filesystem::permissions(Host(folder + u"\\readonly.gdl"), std::filesystem::perms::owner_read);
    }

private:
    // Starts at 0 for each test, because googletest builds a new fixture object every time.
    int others_ = 0;
};

TEST_F(DriverFolders, TheCommonFolderIsCreatedWithTheDescriptor)
{
    WCHAR path[MAX_PATH] = {};
    ASSERT_EQ(CreateCommonDriverFolder(Printer(), path), S_OK);
    EXPECT_EQ(std::u16string(path), kCommonDriverFolder);
    EXPECT_TRUE(std::filesystem::is_directory(Host(kCommonDriverFolder)));
    // Read before the second call, so the descriptor can only come from the call that made the
    // folder.
    EXPECT_EQ(standin::FolderSecurityDescriptor(kCommonDriverFolder), std::u16string(kExpectedSecurity));
    // Once there, it counts as created.
    ASSERT_EQ(CreateCommonDriverFolder(Printer(), path), S_OK);
    EXPECT_EQ(std::u16string(path), kCommonDriverFolder);
}

TEST_F(DriverFolders, AnExistingFolderKeepsItsOwnSecurity)
{
    // Made directly through the file system, so no descriptor is recorded for it. The nullopt
    // below then shows that CreateCommonDriverFolder did not put its own on a folder it found.
    std::filesystem::create_directories(Host(kCommonDriverFolder));
    WCHAR path[MAX_PATH] = {};
    EXPECT_EQ(CreateCommonDriverFolder(Printer(), path), S_OK);
    EXPECT_EQ(standin::FolderSecurityDescriptor(kCommonDriverFolder), std::nullopt);
}

TEST_F(DriverFolders, TheUserFolderIsCreatedOnlyWhenAsked)
{
    WCHAR path[MAX_PATH] = {};
    // With FALSE the call still succeeds and fills in the full path; just the folder is not made.
    // A caller can therefore not take S_OK as proof that the folder exists.
    ASSERT_EQ(GetUserDriverFolder(Printer(), path, FALSE), S_OK);
    EXPECT_EQ(std::u16string(path), kUserDriverFolder);
    EXPECT_FALSE(Exists(kUserDriverFolder));
    ASSERT_EQ(GetUserDriverFolder(Printer(), path, TRUE), S_OK);
    EXPECT_TRUE(std::filesystem::is_directory(Host(kUserDriverFolder)));
    EXPECT_EQ(standin::FolderSecurityDescriptor(kUserDriverFolder), std::u16string(kExpectedSecurity));
}

TEST_F(DriverFolders, NoFolderWithoutABaseADriverNameOrAPrinter)
{
    WCHAR path[MAX_PATH] = {};
    EXPECT_EQ(CreateCommonDriverFolder(nullptr, path), E_FAIL);
    EXPECT_EQ(CreateCommonDriverFolder(INVALID_HANDLE_VALUE, path), E_FAIL);
    EXPECT_EQ(CreateCommonDriverFolder(Printer(), nullptr), E_FAIL);
    EXPECT_EQ(GetUserDriverFolder(nullptr, path, TRUE), E_FAIL);

    // The optional separates a driver name that is not set from one that is set but empty. Both
    // have to fail.
    struct Case {
        const char* what;
        std::optional<std::u16string> driver;
        bool dataFile;
    };
    const Case cases[] = {
        {"no driver name", std::nullopt, true},
        {"empty driver name", u"", true},
        {"no data file", kDriverName, false},
        {"a separator in the name", u"..\\Windows", true},
        {"a forward separator", u"Quendal/PCL6", true},
        {"the parent", u"..", true},
        {"the folder itself", u".", true},
    };
    // Joined to the base, "..\Windows" would lead from C:\ProgramData to C:\Windows, and "." would
    // be the base itself. Such names are refused as a whole, not cleaned up and used.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HANDLE printer = PrinterWithDriver(c.driver, c.dataFile);
        EXPECT_EQ(CreateCommonDriverFolder(printer, path), E_FAIL);
        EXPECT_EQ(GetUserDriverFolder(printer, path, TRUE), E_FAIL);
        ClosePrinter(printer);
    }
    // The refusals must leave nothing behind in the base, not even a folder with a shortened name.
    EXPECT_EQ(Entries(kCommonAppData), std::vector<std::string>{});
    EXPECT_FALSE(Exists(u"C:\\Windows"));
}

TEST_F(DriverFolders, NoFolderWithoutItsBase)
{
    WCHAR path[MAX_PATH] = {};
    // The base fails in three ways in turn: the registry value is missing, then empty, then names
    // a folder that does not exist.
    standin::DeleteRegistryValue(HKEY_LOCAL_MACHINE, kShellFolders, u"Common AppData");
    EXPECT_EQ(CreateCommonDriverFolder(Printer(), path), E_FAIL);
    standin::SetRegistryValue(HKEY_LOCAL_MACHINE, kShellFolders, standin::RegistryValue::String(u"Common AppData", u""));
    EXPECT_EQ(CreateCommonDriverFolder(Printer(), path), E_FAIL);

    // Only the last level is created.
    standin::SetRegistryValue(HKEY_LOCAL_MACHINE, kShellFolders,
                              standin::RegistryValue::String(u"Common AppData", u"C:\\Missing\\Data"));
    EXPECT_EQ(CreateCommonDriverFolder(Printer(), path), E_FAIL);
    EXPECT_FALSE(Exists(u"C:\\Missing"));

    // Without APPDATA the user folder has no path to report, so the call fails even when it is not
    // asked to create anything.
    standin::SetEnvironmentVariable(u"APPDATA", std::nullopt);
    EXPECT_EQ(GetUserDriverFolder(Printer(), path, FALSE), E_FAIL);
}

TEST_F(DriverFolders, DriverInformationThatCannotBeHadIsRaised)
{
    HANDLE printer = PrinterWithDriver(kDriverName);
    // The handle stays open while its printer disappears, so the handle looks valid but the driver
    // information can no longer be read. That case raises an error with E_OUTOFMEMORY instead of
    // returning E_FAIL as a null handle does.
    ASSERT_TRUE(standin::RemovePrinter(u"Other Printer A"));
    WCHAR path[MAX_PATH] = {};
    try {
        CreateCommonDriverFolder(printer, path);
        // Without this line a call that returned normally would let the test pass.
        ADD_FAILURE() << "nothing raised";
    } catch (const RaisedError& error) {
        EXPECT_EQ(error.code, E_OUTOFMEMORY);
    }
    ClosePrinter(printer);
}

TEST_F(DriverFolders, DeletingRemovesTheWholeFolderAndNothingBeside)
{
    FillFolder(kCommonDriverFolder);
    // This neighbour's name begins with the driver folder's full name, so a removal that matched
    // by prefix or wildcard would take it as well.
    WriteFile(u"C:\\ProgramData\\Quendal Universal PCL6 Old\\keep.gdl", "keep");
    WriteFile(u"C:\\ProgramData\\keep.txt", "keep");
    EXPECT_EQ(DeleteCommonDriverFolder(nullptr, Printer()), S_OK);
    EXPECT_FALSE(Exists(kCommonDriverFolder));
    EXPECT_EQ(Entries(kCommonAppData), (std::vector<std::string>{"Quendal Universal PCL6 Old", "keep.txt"}));
    EXPECT_EQ(ReadFile(u"C:\\ProgramData\\Quendal Universal PCL6 Old\\keep.gdl"), "keep");
    // Nothing left to delete.
    EXPECT_EQ(DeleteCommonDriverFolder(nullptr, Printer()), E_FAIL);
}

TEST_F(DriverFolders, TheUserFoldersOfTheRegistryAndTheEnvironmentAreBothRemoved)
{
    // The registry now names Roaming2 while the environment still names the usual folder, which
    // gives the deletion two different places to clear in one call.
    standin::SetRegistryValue(HKEY_CURRENT_USER, kShellFolders,
                              standin::RegistryValue::String(u"AppData", u"C:\\Users\\printuser\\Roaming2"));
    const std::u16string registered = u"C:\\Users\\printuser\\Roaming2\\Quendal Universal PCL6";
    FillFolder(registered);
    FillFolder(kUserDriverFolder);
    EXPECT_EQ(DeleteUserDriverFolders(nullptr, Printer()), S_OK);
    EXPECT_FALSE(Exists(registered));
    EXPECT_FALSE(Exists(kUserDriverFolder));
    // The driver folder goes, but the application-data folder that holds it stays.
    EXPECT_TRUE(Exists(kUserAppData));

    // Either one is enough.
    FillFolder(kUserDriverFolder);
    // Here the registered folder is already gone and the environment's one alone is present, which
    // is enough for S_OK. The next call finds neither and fails.
    EXPECT_EQ(DeleteUserDriverFolders(nullptr, Printer()), S_OK);
    EXPECT_EQ(DeleteUserDriverFolders(nullptr, Printer()), E_FAIL);
    EXPECT_EQ(DeleteUserDriverFolders(nullptr, nullptr), E_FAIL);
    EXPECT_EQ(DeleteCommonDriverFolder(nullptr, INVALID_HANDLE_VALUE), E_FAIL);
}

TEST_F(DriverFolders, LinksAreRemovedNeverFollowed)
{
    WriteFile(u"C:\\Elsewhere\\precious.txt", "precious");
    // The driver folder itself a link: not removed at all.
    std::filesystem::create_directory_symlink(Host(u"C:\\Elsewhere"), Host(kCommonDriverFolder));
    // Following this link would empty C:\Elsewhere, so the call fails and leaves the link in
    // place.
    EXPECT_EQ(DeleteCommonDriverFolder(nullptr, Printer()), E_FAIL);
    EXPECT_TRUE(std::filesystem::is_symlink(Host(kCommonDriverFolder)));
    EXPECT_EQ(ReadFile(u"C:\\Elsewhere\\precious.txt"), "precious");

    // A link inside the folder: the link goes, what it points at stays.
    FillFolder(kUserDriverFolder);
    // One link to a directory and one to a file, since a recursive delete would descend into the
    // first and might write or change permissions through the second.
    std::filesystem::create_directory_symlink(Host(u"C:\\Elsewhere"), Host(std::u16string(kUserDriverFolder) + u"\\dir"));
    std::filesystem::create_symlink(Host(u"C:\\Elsewhere\\precious.txt"),
                                    Host(std::u16string(kUserDriverFolder) + u"\\file.gdl"));
    EXPECT_EQ(DeleteUserDriverFolders(nullptr, Printer()), S_OK);
    EXPECT_FALSE(Exists(kUserDriverFolder));
    EXPECT_EQ(ReadFile(u"C:\\Elsewhere\\precious.txt"), "precious");
}

TEST_F(DriverFolders, OnlyADirectChildOfTheBaseIsEverRemoved)
{
    WriteFile(u"C:\\ProgramData\\keep.txt", "keep");
    // Files that would be lost if one of the names below were resolved: one in each base and one
    // in a folder reached by climbing out.
    WriteFile(u"C:\\Windows\\keep.txt", "keep");
    WriteFile(u"C:\\Users\\printuser\\AppData\\Roaming\\keep.txt", "keep");
    // From C:\ProgramData, "Quendal\..\.." climbs to the drive's root and "..\..\Windows" reaches
    // C:\Windows, while "." and the empty name stand for the base itself. Deleting under any of
    // them would remove far more than a driver folder.
    const std::u16string names[] = {u"..", u".", u"..\\..\\Windows", u"Quendal\\..\\..", u"a/../..", u""};
    for (const std::u16string& name : names) {
        HANDLE printer = PrinterWithDriver(name);
        EXPECT_EQ(DeleteCommonDriverFolder(nullptr, printer), E_FAIL);
        EXPECT_EQ(DeleteUserDriverFolders(nullptr, printer), E_FAIL);
        ClosePrinter(printer);
    }
    EXPECT_EQ(ReadFile(u"C:\\ProgramData\\keep.txt"), "keep");
    EXPECT_EQ(ReadFile(u"C:\\Windows\\keep.txt"), "keep");
    EXPECT_EQ(ReadFile(u"C:\\Users\\printuser\\AppData\\Roaming\\keep.txt"), "keep");

    // A file of the driver's name is no driver folder.
    WriteFile(kCommonDriverFolder, "not a folder");
    // The path is right but the entry is a file, so the type is checked and not just the name.
    EXPECT_EQ(DeleteCommonDriverFolder(nullptr, Printer()), E_FAIL);
    EXPECT_EQ(ReadFile(kCommonDriverFolder), "not a folder");
}

}  // namespace
