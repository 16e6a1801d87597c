/*
 * Checks how paths of files beside the driver are built: a base path is taken either from a module
 * or from a printer's driver information, and its ending is replaced by a suffix that depends on
 * the type. Resolve drives the general function for both table tests, choosing one source per call
 * and turning E_FAIL into text so that failures can stand in the expected column. The remaining
 * tests cover the buffer-size protocol, refused arguments, errors that are thrown instead of
 * returned, and the suffix table itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/raised_error.h"
#include "settings/files/sibling_files.h"
#include "settings_driver_fixture.h"
#include "win/errors.h"

namespace {

using SiblingFiles = DriverFilesTest;

// The path, or the failure as text.
std::u16string Resolve(SiblingFileType type, bool fromModule, HMODULE module, HANDLE printer)
{
    DWORD needed = 0;
    WCHAR buffer[MAX_PATH];
    // The two source flags are opposites here, so exactly one of module and printer is selected;
    // setting neither flag is refused, as BadArguments shows.
    const HRESULT result =
        GetSiblingFilePath(type, buffer, MAX_PATH, &needed, fromModule, !fromModule, 0, module, printer);
    if (result == E_FAIL) {
        return u"<E_FAIL>";
    }
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(needed, std::u16string(buffer).size() + 1);
    return buffer;
}

struct PathCase {
    const char* name;
    std::u16string base;
    SiblingFileType type;
    std::u16string expected;
};

// Tagged types cut an eight-character stem to six: QDXLUNIX gives QDXLUN plus BD.dll, while the
// shorter QDXL stays whole and gives QDXLRS.dll. The snapshot and executable types keep the full
// stem, and unires.dll replaces the whole file name.
const PathCase kModuleCases[] = {
    {"eight-character name, bidi DLL", u"C:\\Drivers\\QDXLUNIX.DLL", SiblingBidiDll, u"C:\\Drivers\\QDXLUNBD.dll"},
    {"four-character name keeps it whole", u"C:\\Drivers\\QDXL.", SiblingResourceDll, u"C:\\Drivers\\QDXLRS.dll"},
    {"printer database", u"C:\\Drivers\\QDXLUNIX.DLL", SiblingPrinterDatabase, u"C:\\Drivers\\QDXLUNDB.txt"},
    {"universal resource DLL", u"C:\\Drivers\\QDXLUNIX.DLL", SiblingUniresDll, u"C:\\Drivers\\unires.dll"},
    {"the base itself", u"C:\\Drivers\\QDXLUNIX.DLL", SiblingBaseFile, u"C:\\Drivers\\QDXLUNIX.DLL"},
    {"extension replaced", u"C:\\Drivers\\QDXLUNIX.DLL", SiblingExecutable, u"C:\\Drivers\\QDXLUNIX.exe"},
    {"file name without a dot gets the suffix", u"C:\\Drv.d\\QDXLUNIX.", SiblingGdlSnapshot, u"C:\\Drv.d\\QDXLUNIX.gdl"},
    {"no folder", u"QDXLUNIX.DLL", SiblingBidiDll, u"<E_FAIL>"},
};

TEST_F(SiblingFiles, FromTheModulePath)
{
    for (const PathCase& c : kModuleCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Resolve(c.type, true, UseModulePath(c.base), nullptr), c.expected);
    }
}

TEST_F(SiblingFiles, ModuleFormUsesParvexsOwnModule)
{
    UseModulePath(u"C:\\Drivers\\QDXLUNIX.DLL");
    DWORD needed = 0;
    WCHAR buffer[MAX_PATH];
    // No module is passed, so the base has to come from the one UseModulePath installed.
    EXPECT_EQ(GetModuleSiblingFilePath(SiblingBidiDll, buffer, MAX_PATH, &needed), S_OK);
    EXPECT_EQ(std::u16string(buffer), u"C:\\Drivers\\QDXLUNBD.dll");
}

// Lengths around MAX_PATH: 3 + 253 + 4 gives a base of 260, which is refused even when it is
// wanted unchanged; 3 + 254 + 4 gives a result of 261, also refused; 3 + 252 + 4 gives 259, which
// with its terminator fills the 260 places exactly. A dot starts the extension only if it comes
// after the last backslash.
const PathCase kDriverCases[] = {
    {"one dot, in the file name", u"C:\\Drivers\\QDXLUNIX.GPD", SiblingGdlSnapshot, u"C:\\Drivers\\QDXLUNIX.gdl"},
    {"several dots: the last one", u"C:\\Drivers\\qd.xl.un.gpd", SiblingGdlSnapshot, u"C:\\Drivers\\qd.xl.un.gdl"},
    {"only dot in a folder name", u"C:\\Drv.d\\QDXLUNIX", SiblingGdlSnapshot, u"C:\\Drv.d\\QDXLUNIX.gdl"},
    {"data file for the base type", u"C:\\Drivers\\QDXLUNIX.GPD", SiblingBaseFile, u"C:\\Drivers\\QDXLUNIX.GPD"},
    {"configuration file for type 1", u"C:\\Drivers\\QDXLUNIX.GPD", SiblingConfigFile, u"C:\\Drivers\\QDXLUI.DLL"},
    {"stem of the data file", u"C:\\Drivers\\QDXLUNIX.GPD", SiblingFile3, u"C:\\Drivers\\QDXLUNRC.dll"},
    {"no backslash", u"QDXLUNIX.GPD", SiblingGdlSnapshot, u"<E_FAIL>"},
    {"base of 260 characters", u"C:\\" + std::u16string(253, u'a') + u".gpd", SiblingBaseFile, u"<E_FAIL>"},
    {"result would be cut", u"C:\\" + std::u16string(254, u'a'), SiblingGdlSnapshot, u"<E_FAIL>"},
    {"result of 259 characters fits", u"C:\\" + std::u16string(252, u'a'), SiblingGdlSnapshot,
     u"C:\\" + std::u16string(252, u'a') + u".gdl"},
};

TEST_F(SiblingFiles, FromThePrintersDriver)
{
    for (const PathCase& c : kDriverCases) {
        SCOPED_TRACE(c.name);
        HANDLE printer = OpenPrinterWithDriver(c.base, u"C:\\Drivers\\QDXLUI.DLL");
        EXPECT_EQ(Resolve(c.type, false, nullptr, printer), c.expected);
    }
}

TEST_F(SiblingFiles, TwoCallProtocol)
{
    HANDLE printer = OpenPrinterWithDriver(u"C:\\Drivers\\QDXLUNIX.GPD");
    const std::u16string expected = u"C:\\Drivers\\QDXLUNIX.gdl";
    DWORD needed = 99;
    // A null buffer of size 0 asks for the length: 23 characters and the terminator make 24, which
    // must replace the 99.
    EXPECT_EQ(GetDriverSiblingFilePath(SiblingGdlSnapshot, nullptr, 0, &needed, printer), E_OUTOFMEMORY);
    EXPECT_EQ(needed, expected.size() + 1);

    WCHAR buffer[MAX_PATH];
    // The x filling makes the zeros checked below evidence of clearing: with 23 places offered,
    // the first and the last, index 22, must both be zero.
    std::fill(std::begin(buffer), std::end(buffer), u'x');
    EXPECT_EQ(GetDriverSiblingFilePath(SiblingGdlSnapshot, buffer, needed - 1, &needed, printer), E_OUTOFMEMORY);
    EXPECT_EQ(needed, expected.size() + 1);
    EXPECT_EQ(buffer[0], u'\0');
    EXPECT_EQ(buffer[needed - 2], u'\0');

    EXPECT_EQ(GetDriverSiblingFilePath(SiblingGdlSnapshot, buffer, needed, &needed, printer), S_OK);
    EXPECT_EQ(std::u16string(buffer), expected);
}

TEST_F(SiblingFiles, BadArguments)
{
    HMODULE module = UseModulePath(u"C:\\Drivers\\QDXLUNIX.DLL");
    HANDLE printer = OpenPrinterWithDriver(u"C:\\Drivers\\QDXLUNIX.GPD");
    DWORD needed = 0;
    WCHAR buffer[MAX_PATH];
    EXPECT_EQ(GetSiblingFilePath(SiblingGdlSnapshot, buffer, MAX_PATH, &needed, FALSE, FALSE, 0, module, printer),
              E_INVALIDARG);
    EXPECT_EQ(GetSiblingFilePath(SiblingGdlSnapshot, buffer, MAX_PATH, nullptr, TRUE, FALSE, 0, module, nullptr),
              E_INVALIDARG);
    EXPECT_EQ(GetSiblingFilePath(SiblingGdlSnapshot, buffer, MAX_PATH, &needed, TRUE, FALSE, 0, nullptr, nullptr),
              E_INVALIDARG);
    EXPECT_EQ(GetSiblingFilePath(SiblingGdlSnapshot, buffer, MAX_PATH, &needed, FALSE, TRUE, 0, nullptr,
                                 INVALID_HANDLE_VALUE),
              E_INVALIDARG);
    // Types start at 0, so -1 lies just below the range; 19 is refused as well.
    for (LONG type : {-1L, 19L}) {
        EXPECT_EQ(GetSiblingFilePath(static_cast<SiblingFileType>(type), buffer, MAX_PATH, &needed, TRUE, FALSE, 0,
                                     module, nullptr),
                  E_INVALIDARG)
            << type;
    }
}

TEST_F(SiblingFiles, MissingDriverInformationIsRaised)
{
    DWORD needed = 0;
    WCHAR buffer[MAX_PATH];
    HANDLE withoutDataFile = OpenPrinterWithDriver(std::nullopt);
    // The failure is thrown, not returned; ADD_FAILURE records the case where the call comes back
    // normally.
    try {
        GetDriverSiblingFilePath(SiblingGdlSnapshot, buffer, MAX_PATH, &needed, withoutDataFile);
        ADD_FAILURE() << "no error raised";
    } catch (const RaisedError& error) {
        EXPECT_EQ(error.code, E_FAIL);
    }
    try {
        GetDriverSiblingFilePath(SiblingGdlSnapshot, buffer, MAX_PATH, &needed, nullptr);
        ADD_FAILURE() << "no error raised";
    } catch (const RaisedError& error) {
        EXPECT_EQ(error.code, E_OUTOFMEMORY);
    }
}

TEST_F(SiblingFiles, SuffixTableIsInTypeOrderAndDistinct)
{
    for (int type = 0; type < kSiblingFileTypeCount; ++type) {
        // The table can be indexed by type only while each entry sits at its own number.
        EXPECT_EQ(SiblingFileSuffixTable[type].type, type);
    }
    EXPECT_EQ(std::u16string(SiblingFileSuffixTable[SiblingGdlSnapshot].suffix), u".gdl");
    EXPECT_EQ(std::u16string(SiblingFileSuffixTable[SiblingUniresDll].suffix), u"unires.dll");
    // The maker-specific tags: two characters, a dot and a three-letter extension, all different.
    for (int a = 3; a <= 16; ++a) {
        const std::u16string suffix = SiblingFileSuffixTable[a].suffix;
        EXPECT_EQ(suffix.size(), 6u) << a;
        EXPECT_EQ(suffix[2], u'.') << a;
        // Starting above a compares each pair among entries 3 to 17 once; the last pair is 16 with
        // 17.
        for (int b = a + 1; b <= 17; ++b) {
            EXPECT_NE(suffix, SiblingFileSuffixTable[b].suffix) << a << " " << b;
        }
    }
}

}  // namespace
