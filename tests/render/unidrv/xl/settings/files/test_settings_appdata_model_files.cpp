// Paths of a model's file in the driver folders, and writing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "appdata_environment.h"
#include "settings/files/appdata_folders.h"
#include "settings/files/model_files.h"

namespace {

using namespace appdatatest;
using standin::PrinterDataValue;

// Checks how a model name turns into the path of a .gdl file and how text gets into that file.
// DetectedModel supplies the printer data from which the path calls take the name; a name that is
// not a plain file name is refused before it can reach the file system. The path calls report the
// size they need, so a caller can ask first and fetch afterwards. WriteModelGdlFile tries the
// common driver folder first and turns to the user's when that fails, which the parameterized
// tests bring about in several ways.
const std::u16string kCommonModelFile = std::u16string(kCommonDriverFolder) + u"\\Quendal QL-4200dn.gdl";
const std::u16string kUserModelFile = std::u16string(kUserDriverFolder) + u"\\Quendal QL-4200dn.gdl";

// Selection 1 with a stored name and no model code, so the name itself is used and not one of the
// generic names.
std::vector<PrinterDataValue> DetectedModel(const std::u16string& name)
{
    return {PrinterDataValue::Binary(u"PrinterSelection", {1}),
            PrinterDataValue::String(u"AutomaticPrinterModelName", name, false)};
}

class ModelFiles : public AppDataEnvironment {};

// Needs no printer or folders, hence a plain TEST. Device names are refused in either case, also
// with an extension or a space behind them ("Aux.txt", "NUL .gdl"), but not as the start of a
// longer word: "CONSOLE" and "COM10" pass. Two dots in a row are refused even inside a name, while
// a single one as in "Model v1.2" is fine.
TEST(ModelFileNames, OnlyAPlainFileNameNamesAModelFile)
{
    struct Case {
        std::u16string name;
        bool plain;
    };
    const Case cases[] = {
        {u"Quendal QL-4200dn", true},
        {u"Universal Color Laser", true},
        {u"CONSOLE", true},
        {u"COM10", true},
        {u"Model v1.2", true},
        {u"", false},
        {u"..\\..\\Windows\\System32\\evil", false},
        {u"a/b", false},
        {u"..", false},
        {u"a..b", false},
        {u"C:evil", false},
        {u"tab\there", false},
        {std::u16string(u"nul\0byte", 8), false},
        {u"del\x7f", false},
        {u"CON", false},
        {u"con", false},
        {u"Aux.txt", false},
        {u"LPT1", false},
        {u"com9 ", false},
        {u"NUL.gdl", false},
        // The superscript one, two and three name ports as the plain digits do.
        {u"COM\u00B9", false},
        {u"COM\u00B2", false},
        {u"com\u00B3", false},
        {u"LPT\u00B9", false},
        {u"LPT\u00B2", false},
        {u"lpt\u00B3.gdl", false},
        {u"COM\u2074", true},
        {u"LPT\u00B9\u00B9", true},
        // What the platform's file names forbid.
        {u"Quendal \"QL\"", false},
        {u"QL-42*", false},
        {u"QL-42?", false},
        {u"QL<4200>", false},
        {u"QL|4200", false},
        {u"Quendal QL-4200.", false},
        {u"Quendal QL-4200 ", false},
        {u"NUL .gdl", false},
        {u"Quendal QL-4200dn (v2.1)", true},
    };
    for (const Case& c : cases) {
        // Each UTF-16 unit is cut down to one char, which is enough for a trace but not exact: the
        // superscript four, U+2074, shows up as "t" (0x74).
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        EXPECT_EQ(IsPlainModelFileName(c.name), c.plain);
    }
}

TEST_F(ModelFiles, TheCommonPathByTwoCalls)
{
    HANDLE printer = Printer(DetectedModel(u"Quendal QL-4200dn"));
    DWORD needed = 0;
    // Asking for the size is answered with E_OUTOFMEMORY, not with success, so a caller has to
    // accept that code on the first call.
    ASSERT_EQ(GetCommonModelGdlPath(nullptr, 0, &needed, printer, kModelTypePrinter), E_OUTOFMEMORY);
    // The size counts characters, not bytes, and includes the terminator.
    ASSERT_EQ(needed, kCommonModelFile.size() + 1);
    // The folder is there after the first call already.
    EXPECT_TRUE(std::filesystem::is_directory(Host(kCommonDriverFolder)));

    // One character too few, the nearest miss: the text would fit but its terminator would not.
    std::vector<WCHAR> shortBuffer(needed - 1, u'x');
    EXPECT_EQ(GetCommonModelGdlPath(shortBuffer.data(), needed - 1, &needed, printer, kModelTypePrinter),
              E_OUTOFMEMORY);
    // The whole buffer is cleared, so a caller that ignores the result finds an empty string and
    // not a cut-off path.
    EXPECT_EQ(shortBuffer, std::vector<WCHAR>(needed - 1, u'\0'));

    std::vector<WCHAR> buffer(needed, u'x');
    // Uses the size as the failed call before left it, so that call must have reported the full
    // size again.
    ASSERT_EQ(GetCommonModelGdlPath(buffer.data(), needed, &needed, printer, kModelTypePrinter), S_OK);
    EXPECT_EQ(std::u16string(buffer.data()), kCommonModelFile);
}

TEST_F(ModelFiles, TheModelTypeNamesTheFile)
{
    struct Case {
        DWORD modelType;
        const char16_t* file;
    };
    // The generic types name a fixed file whatever the printer data says. The unknown type 7 is
    // treated like kModelTypePrinter and uses the detected name.
    const Case cases[] = {
        {kModelTypeGenericColor, u"\\Universal Color Laser.gdl"},
        {kModelTypeGenericMono, u"\\Rarezuvor Uruv Udera.gdl"},
        {kModelTypePrinter, u"\\Quendal QL-4200dn.gdl"},
        {7, u"\\Quendal QL-4200dn.gdl"},
    };
    HANDLE printer = Printer(DetectedModel(u"Quendal QL-4200dn"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelType);
        WCHAR path[MAX_PATH] = {};
        DWORD needed = 0;
        EXPECT_EQ(GetUserModelGdlPath(path, MAX_PATH, &needed, printer, FALSE, c.modelType), S_OK);
        EXPECT_EQ(std::u16string(path), kUserDriverFolder + std::u16string(c.file));
    }
    // All the calls above passed FALSE and still got a path. The call after this one passes TRUE
    // and makes the folder.
    EXPECT_FALSE(Exists(kUserDriverFolder));
    WCHAR path[MAX_PATH] = {};
    DWORD needed = 0;
    EXPECT_EQ(GetUserModelGdlPath(path, MAX_PATH, &needed, printer, TRUE, kModelTypePrinter), S_OK);
    EXPECT_TRUE(std::filesystem::is_directory(Host(kUserDriverFolder)));
}

TEST_F(ModelFiles, BadArgumentsAndUnusableNames)
{
    WCHAR path[MAX_PATH] = {u'x'};
    // Starts with a value other than 0 so that a reset to 0 can be seen; the loop sets it again
    // for each case.
    DWORD needed = 5;
    // Unusable arguments give E_INVALIDARG, whereas a bad model name further down gives E_FAIL.
    EXPECT_EQ(GetCommonModelGdlPath(path, MAX_PATH, nullptr, Printer(), kModelTypePrinter), E_INVALIDARG);
    EXPECT_EQ(GetCommonModelGdlPath(path, MAX_PATH, &needed, nullptr, kModelTypePrinter), E_INVALIDARG);
    EXPECT_EQ(GetUserModelGdlPath(path, MAX_PATH, &needed, INVALID_HANDLE_VALUE, TRUE, kModelTypePrinter),
              E_INVALIDARG);

    struct Case {
        const char* what;
        std::u16string model;
    };
    const Case cases[] = {
        {"climbs out of the folder", u"..\\..\\..\\Windows\\win"},
        {"names a drive", u"C:boot"},
        {"a device", u"PRN"},
        {"a control character", u"Model\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the printers of the case before, so the same printer name can be added again with
        // other data.
        standin::ResetSpooler();
        HANDLE printer = nullptr;
        standin::PrinterDefinition definition;
        definition.name = u"Odd Printer";
        definition.driver.name = kDriverName;
        definition.driver.dataFile = u"C:\\Drivers\\QDXLGP.GPD";
        definition.data = DetectedModel(c.model);
        ASSERT_TRUE(standin::AddPrinter(definition));
        ASSERT_TRUE(OpenPrinterW(definition.name.data(), &printer, nullptr));
        needed = 5;
        EXPECT_EQ(GetCommonModelGdlPath(path, MAX_PATH, &needed, printer, kModelTypePrinter), E_FAIL);
        // Zero tells the caller that no buffer size would help.
        EXPECT_EQ(needed, 0u);
        EXPECT_EQ(path[0], u'\0');
        // Writing refuses the same names, and does not fall back to the user folder with them.
        EXPECT_EQ(WriteModelGdlFile(printer, "text", kModelTypePrinter), E_FAIL);
        ClosePrinter(printer);
    }
    // Not even the driver folder is there, although a good name has it created by the first path
    // call.
    EXPECT_EQ(Entries(kCommonAppData), std::vector<std::string>{});
    EXPECT_FALSE(Exists(u"C:\\Windows"));
}

TEST_F(ModelFiles, APathThatWouldNotFitIsNoPath)
{
    // 203 characters with the drive. The driver folder brings it to 226 and the file to 271, over
    // the 259 that MAX_PATH leaves beside the terminator.
    const std::u16string deep = u"C:\\" + std::u16string(200, u'd');
    std::filesystem::create_directories(Host(deep));
    standin::SetRegistryValue(HKEY_LOCAL_MACHINE, kShellFolders, standin::RegistryValue::String(u"Common AppData", deep));
    DWORD needed = 0;
    // 200 + 3 + 1 + 22 for the folder, then 1 + 40 + 4 for the file: more than 259.
    HANDLE printer = Printer(DetectedModel(std::u16string(40, u'm')));
    // E_FAIL and not E_OUTOFMEMORY, which would invite the caller to try again with a larger
    // buffer.
    EXPECT_EQ(GetCommonModelGdlPath(nullptr, 0, &needed, printer, kModelTypePrinter), E_FAIL);
    EXPECT_EQ(needed, 0u);
}

TEST_F(ModelFiles, WrittenIntoTheCommonFolderWhole)
{
    HANDLE printer = Printer(DetectedModel(u"Quendal QL-4200dn"));
    // Longer than the new text, so overwriting without truncating would leave the old tail behind.
    WriteFile(kCommonModelFile, "an older and much longer cache text");
    ASSERT_EQ(WriteModelGdlFile(printer, "Version-1.0,GDL-<SnapshotRoot/>", kModelTypePrinter), S_OK);
    EXPECT_EQ(ReadFile(kCommonModelFile), "Version-1.0,GDL-<SnapshotRoot/>");
    // Nothing else is left beside it.
    EXPECT_EQ(Entries(kCommonDriverFolder), std::vector<std::string>{"Quendal QL-4200dn.gdl"});
    // The user folder is for failures; a successful common write does not touch it.
    EXPECT_FALSE(Exists(kUserDriverFolder));
}

// The machine's application-data folder as an ordinary user meets it: read only.
constexpr const char16_t* kMachineDataSecurity = u"D:P(A;OICI;GA;;;SY)(A;OICI;GA;;;BA)(A;OICI;GRGX;;;BU)";

// The arrange steps are plain function pointers, and a lambda converted to one cannot capture. The
// printer handle reaches them through this variable, which the test sets before it calls arrange.
HANDLE g_fallbackPrinter = nullptr;
HANDLE ModelFileFallbackPrinter() { return g_fallbackPrinter; }

// The text also becomes the name of the test, so it may hold just letters and digits and must
// differ from case to case.
struct FallbackCase {
    const char* what;
    void (*arrange)();
};

// googletest finds this by the argument's type, so it must stay in the same namespace. Without it
// a failing parameter is printed as raw bytes.
void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.what; }

// The common write is stopped at a different point each time: no base, no folder possible, a file
// that cannot be replaced, a base the user may not create in, and a finished folder the user may
// not write in.
const FallbackCase kFallbackCases[] = {
    {"NoCommonBase", [] { standin::DeleteRegistryValue(HKEY_LOCAL_MACHINE, kShellFolders, u"Common AppData"); }},
    {"AFileWhereTheFolderShouldBe", [] { AppDataEnvironment::WriteFile(kCommonDriverFolder, "a file"); }},
    {"AReadOnlyModelFile",
     [] {
         AppDataEnvironment::WriteFile(kCommonModelFile, "old");
         std::filesystem::permissions(AppDataEnvironment::Host(kCommonModelFile), std::filesystem::perms::owner_read);
     }},
    {"AnOrdinaryUserInAProtectedCommonFolder",
     [] {
         standin::SetFolderSecurityDescriptor(kCommonAppData, kMachineDataSecurity);
         standin::SetUserIsAdministrator(false);
     }},
    {"ADriverFolderThatAnAdministratorMade",
     [] {
         standin::SetFolderSecurityDescriptor(kCommonAppData, kMachineDataSecurity);
         WCHAR folder[MAX_PATH] = {};
         ASSERT_EQ(CreateCommonDriverFolder(ModelFileFallbackPrinter(), folder), S_OK);
         // Authenticated users may read the folder, not write in it.
         standin::SetUserIsAdministrator(false);
     }},
};

class ModelFileFallback : public AppDataEnvironment, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(ModelFileFallback, AFailedCommonWriteEndsUpInTheUserFolder)
{
    HANDLE printer = Printer(DetectedModel(u"Quendal QL-4200dn"));
    g_fallbackPrinter = printer;
    // Runs after the printer exists, because the last case creates the common folder with its
    // handle while the user still counts as an administrator.
    GetParam().arrange();
    ASSERT_EQ(WriteModelGdlFile(printer, "new text", kModelTypePrinter), S_OK);
    EXPECT_EQ(ReadFile(kUserModelFile), "new text");
    EXPECT_EQ(Entries(kUserDriverFolder), std::vector<std::string>{"Quendal QL-4200dn.gdl"});
    // The fallback creates the user folder with a security descriptor of its own.
    EXPECT_TRUE(standin::FolderSecurityDescriptor(kUserDriverFolder).has_value());
    // Of the cases listed, AReadOnlyModelFile is the one that has a common model file, and it
    // wrote "old".
    if (Exists(kCommonModelFile)) {
        // The file that could not be replaced is as it was, and no temporary file is left.
        EXPECT_EQ(ReadFile(kCommonModelFile), "old");
        EXPECT_EQ(Entries(kCommonDriverFolder), std::vector<std::string>{"Quendal QL-4200dn.gdl"});
    }
}

INSTANTIATE_TEST_SUITE_P(CommonFailures, ModelFileFallback, ::testing::ValuesIn(kFallbackCases),
                         [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.what); });

TEST_F(ModelFiles, NoTextOrNoFolderAtAll)
{
    HANDLE printer = Printer(DetectedModel(u"Quendal QL-4200dn"));
    EXPECT_EQ(WriteModelGdlFile(printer, nullptr, kModelTypePrinter), E_FAIL);
    standin::DeleteRegistryValue(HKEY_LOCAL_MACHINE, kShellFolders, u"Common AppData");
    // With both bases gone the fallback has nowhere to go either, so the failure finally reaches
    // the caller.
    standin::SetEnvironmentVariable(u"APPDATA", std::nullopt);
    EXPECT_EQ(WriteModelGdlFile(printer, "text", kModelTypePrinter), E_FAIL);
}

}  // namespace
