/*
 * Checks how the driver classifies itself from its module's file name, and whether it runs under
 * WOW64 or the 32-bit printing host. The letter tests install a path with UseModulePath and then
 * ask the predicates, which take no argument. The WOW64 test sets up the simulated modules anew
 * for each row, because the answer depends on a function exported by kernel32 as well as on the
 * host process path.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/files/module_variant.h"
#include "settings_driver_fixture.h"

namespace {

using ModuleVariant = DriverFilesTest;

struct VariantCase {
    const char16_t* path;
    bool uvs, act, ij, o, p, q, n;
};

// The third character decides the UVS family and the sixth the I/J, O, P, Q and N variants: in
// qdvlui.dll these are v and i, so uvs and ij hold. A and C in places three and four are not
// enough for ACT, as QDACXN shows.
const VariantCase kVariantCases[] = {
    {u"C:\\Drivers\\QDXLUI.DLL", false, false, true, false, false, false, false},
    {u"C:\\Drivers\\qdvlui.dll", true, false, true, false, false, false, false},  // lower case counts
    {u"C:\\Drivers\\QDACTJ.DLL", false, true, true, false, false, false, false},
    {u"C:\\Drivers\\QDACUO.DLL", false, true, false, true, false, false, false},
    {u"C:\\Drivers\\QDSXXP.DLL", true, false, false, false, true, false, false},
    {u"C:\\Drivers\\QDXXXQ.DLL", false, false, false, false, false, true, false},
    {u"C:\\Drivers\\QDUXXN.DLL", true, false, false, false, false, false, true},
    {u"C:\\Drivers\\QDACXN.DLL", false, false, false, false, false, false, true},
    // Letters in the folder name do not count; a name too short has no sixth character.
    {u"C:\\QDUACN\\QD.", false, false, false, false, false, false, false},
    {u"C:\\Drivers\\QDV.", true, false, false, false, false, false, false},
};

TEST_F(ModuleVariant, LettersAtFixedPlacesOfTheFileName)
{
    for (const VariantCase& c : kVariantCases) {
        SCOPED_TRACE(std::u16string(c.path).size());
        UseModulePath(c.path);
        EXPECT_EQ(IsModuleFamilyUVS(), c.uvs);
        EXPECT_EQ(IsModuleFamilyACT(), c.act);
        EXPECT_EQ(IsModuleVariantIJ(), c.ij);
        EXPECT_EQ(IsModuleVariantO(), c.o);
        EXPECT_EQ(IsModuleVariantP(), c.p);
        EXPECT_EQ(IsModuleVariantQ(), c.q);
        EXPECT_EQ(IsModuleVariantN(), c.n);
    }
}

TEST_F(ModuleVariant, WithoutAModuleEveryTestIsFalse)
{
    g_hModule = nullptr;
    EXPECT_FALSE(IsModuleFamilyUVS());
    EXPECT_FALSE(IsModuleVariantIJ());
    // U and N stand in the right places, yet a path without a backslash yields no letters to test.
    UseModulePath(u"QDUXXN.DLL");  // no folder
    EXPECT_FALSE(IsModuleFamilyUVS());
    EXPECT_FALSE(IsModuleVariantN());
}

BOOL g_reportWow64 = FALSE;

// Answers through a global because a plain function pointer carries no state; each row sets
// g_reportWow64 before the call.
BOOL WINAPI FakeIsWow64Process(HANDLE, BOOL* wow64)
{
    *wow64 = g_reportWow64;
    return TRUE;
}

void RegisterKernel(bool withExport)
{
    std::vector<standin::ModuleExport> exports;
    if (withExport) {
        exports.push_back({"IsWow64Process", reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&FakeIsWow64Process))});
    }
    standin::RegisterInProcessModule(u"C:\\Windows\\System32\\kernel32.dll", exports);
}

TEST_F(ModuleVariant, Wow64OrThe32BitPrintingHost)
{
    struct Case {
        const char* name;
        bool kernel, withExport;
        BOOL wow64;
        const char16_t* host;
        bool expected;
    };
    // The first two rows name the printing host and still expect false: without IsWow64Process the
    // host name does not count.
    const Case cases[] = {
        {"no kernel library", false, false, FALSE, u"C:\\Windows\\splwow64.exe", false},
        {"no export", true, false, TRUE, u"C:\\Windows\\splwow64.exe", false},
        {"WOW64 process", true, true, TRUE, u"C:\\Windows\\System32\\spoolsv.exe", true},
        {"printing host", true, true, FALSE, u"C:\\Windows\\SPLWOW64.EXE", true},
        {"other host", true, true, FALSE, u"C:\\Windows\\System32\\spoolsv.exe", false},
        {"name only in a folder", true, true, FALSE, u"C:\\splwow64.exe\\host.exe", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the modules of the previous row, so that its kernel32 cannot answer for this one.
        standin::ResetModules();
        if (c.kernel) {
            RegisterKernel(c.withExport);
        }
        g_reportWow64 = c.wow64;
        standin::SetHostProcessPath(c.host);
        EXPECT_EQ(IsWow64OrSplWow64(), c.expected);
    }
}

}  // namespace
