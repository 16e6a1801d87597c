/*
 * Drives the Windows module calls (load, free, handle lookup, export lookup and path query)
 * against modules set up through the standin functions. A sample shared object is mapped to a
 * Windows path; its DllMain calls SampleModuleEvent, which logs each call in g_calls and answers
 * an attach with g_attachAnswer. A test therefore sets the mapping and the answer first, then
 * loads, then reads the log. Other tests register a module without a shared object, or ask about
 * the host process and about handles that name no module.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin/modules.h"
#include "win/errors.h"

namespace {

struct DllMainCall {
    HMODULE module;
    DWORD reason;
    std::u16string pathSeenInside;  // GetModuleFileNameW of the module from inside DllMain
};

// In call order. SetUp empties it, so index 0 is the first DllMain call of the running test.
std::vector<DllMainCall> g_calls;
// Used for DLL_PROCESS_ATTACH only. FALSE makes the next attach fail the load; SetUp puts TRUE
// back.
BOOL g_attachAnswer = TRUE;

}  // namespace

// Called by the sample library's DllMain.
extern "C" __attribute__((visibility("default"))) BOOL SampleModuleEvent(HMODULE module, DWORD reason)
{
    // Zeroed, so the path logged below is an empty string if the query writes nothing.
    WCHAR path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    g_calls.push_back({module, reason, path});
    return reason == DLL_PROCESS_ATTACH ? g_attachAnswer : TRUE;
}

namespace {

constexpr const WCHAR* kPluginPath = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\QXUR60.DLL";

int CallSampleValue(HMODULE module)
{
    // Through void(*)(), the generic function pointer type, to the export's real type.
    auto value = reinterpret_cast<int (*)()>(reinterpret_cast<void (*)()>(GetProcAddress(module, "SampleModuleValue")));
    // -1 marks a missing export and cannot be mistaken for the 42 the sample library returns.
    return value != nullptr ? value() : -1;
}

// Takes the text by the returned length, not up to the terminator, so a wrong length shows up in
// the comparison. A failed query returns 0 and gives an empty string.
std::u16string FileNameOf(HMODULE module)
{
    WCHAR path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return std::u16string(path, length);
}

INT_PTR WINAPI InProcessExport() { return 7; }

class PlatformModules : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::ResetModules();
        // Cleared after the reset, so a DllMain call made during the reset would not count in the
        // test.
        g_calls.clear();
        g_attachAnswer = TRUE;
    }
    void TearDown() override { standin::ResetModules(); }
};

TEST_F(PlatformModules, ALoadedLibraryIsAttachedOnceAndDetachedAtItsLastFree)
{
    standin::MapLibrary(kPluginPath, PLATFORM_SAMPLE_MODULE);
    HMODULE first = LoadLibraryW(kPluginPath);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].module, first);
    EXPECT_EQ(g_calls[0].reason, static_cast<DWORD>(DLL_PROCESS_ATTACH));
    EXPECT_EQ(g_calls[0].pathSeenInside, kPluginPath);
    EXPECT_EQ(FileNameOf(first), kPluginPath);
    EXPECT_EQ(CallSampleValue(first), 42);

    // By its file name in another case: the same module, no second attach.
    HMODULE second = LoadLibraryW(u"qxur60.dll");
    EXPECT_EQ(second, first);
    // Two loads make a count of 2, and the name lookup below adds nothing to it: the first free
    // leaves the module attached and the second one detaches it.
    EXPECT_EQ(standin::ModuleLoadCount(first), 2);
    EXPECT_EQ(GetModuleHandleW(u"QXUR60"), first);
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ(g_calls.size(), 1u);

    EXPECT_TRUE(FreeLibrary(first));
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1].module, first);
    EXPECT_EQ(g_calls[1].reason, static_cast<DWORD>(DLL_PROCESS_DETACH));

    // Unloaded: the handle answers nothing any more.
    SetLastError(0);
    // A live module answers a size of 0 with ERROR_INSUFFICIENT_BUFFER. Here the error must be
    // ERROR_MOD_NOT_FOUND, so the handle is judged before the buffer.
    EXPECT_EQ(GetModuleFileNameW(first, nullptr, 0), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetModuleHandleW(kPluginPath), nullptr);
}

TEST_F(PlatformModules, ARefusedAttachFailsTheLoadAfterADetach)
{
    standin::MapLibrary(kPluginPath, PLATFORM_SAMPLE_MODULE);
    g_attachAnswer = FALSE;
    EXPECT_EQ(LoadLibraryW(kPluginPath), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    // The refused attach is still followed by a detach, so one failed load leaves two entries in
    // the log.
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].reason, static_cast<DWORD>(DLL_PROCESS_ATTACH));
    EXPECT_EQ(g_calls[1].reason, static_cast<DWORD>(DLL_PROCESS_DETACH));

    g_attachAnswer = TRUE;
    HMODULE module = LoadLibraryW(kPluginPath);
    EXPECT_NE(module, nullptr);
    // A count of 1 shows that the failed load left no reference behind; otherwise it would be 2
    // here.
    EXPECT_EQ(standin::ModuleLoadCount(module), 1);
}

TEST_F(PlatformModules, ADataFileLoadRunsNoDllMainUntilANormalLoad)
{
    standin::MapLibrary(kPluginPath, PLATFORM_SAMPLE_MODULE);
    HMODULE asData = LoadLibraryExW(kPluginPath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(asData, nullptr);
    EXPECT_TRUE(g_calls.empty());
    // Gives the handle of the data load, but DllMain runs only now: the attach depends on the kind
    // of load, not on whether the module is already known.
    HMODULE normal = LoadLibraryW(kPluginPath);
    EXPECT_EQ(normal, asData);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].reason, static_cast<DWORD>(DLL_PROCESS_ATTACH));
}

TEST_F(PlatformModules, OneSharedObjectUnderTwoNamesIsOneModule)
{
    standin::MapLibrary(kPluginPath, PLATFORM_SAMPLE_MODULE);
    standin::MapLibrary(u"C:\\Other\\QXUR60V.DLL", PLATFORM_SAMPLE_MODULE);
    HMODULE first = LoadLibraryW(kPluginPath);
    HMODULE second = LoadLibraryW(u"C:\\Other\\QXUR60V.DLL");
    EXPECT_EQ(first, second);
    EXPECT_EQ(g_calls.size(), 1u);
    // The module keeps the path it was first loaded by, even when asked through the handle from
    // the second path.
    EXPECT_EQ(FileNameOf(second), kPluginPath);
}

TEST_F(PlatformModules, LoadFailures)
{
    // This path is mapped, but to a shared object that does not exist, so the load gets past the
    // mapping and must still report a missing module.
    standin::MapLibrary(u"C:\\Missing\\gone.dll", "/nonexistent/libgone.so");
    struct Case {
        const WCHAR* name;
        DWORD error;
    };
    for (const Case& c : {Case{nullptr, ERROR_INVALID_PARAMETER}, Case{u"", ERROR_MOD_NOT_FOUND},
                          Case{u"kernel32.dll", ERROR_MOD_NOT_FOUND}, Case{u"C:\\Missing\\gone.dll", ERROR_MOD_NOT_FOUND}}) {
        // Cleared for each case, since three of the four expect the same code and a leftover one
        // would pass unnoticed.
        SetLastError(0);
        EXPECT_EQ(LoadLibraryW(c.name), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

// A library someone still holds survives the reset: no detach under its holder, the same handle
// for a load by its path, and its last FreeLibrary detaches it. What no one holds is forgotten.
TEST_F(PlatformModules, ResetKeepsWhatIsStillHeld)
{
    standin::MapLibrary(kPluginPath, PLATFORM_SAMPLE_MODULE);
    HMODULE held = LoadLibraryW(kPluginPath);
    ASSERT_NE(held, nullptr);
    standin::ResetModules();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(standin::ModuleLoadCount(held), 1);
    EXPECT_EQ(FileNameOf(held), kPluginPath);
    EXPECT_NE(GetProcAddress(held, "DllMain"), nullptr);
    // The held library is found again and its count rises from 1 to 2. The first free below
    // therefore detaches nothing, and the second one does.
    EXPECT_EQ(LoadLibraryW(kPluginPath), held);
    EXPECT_TRUE(FreeLibrary(held));
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_TRUE(FreeLibrary(held));
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1].reason, static_cast<DWORD>(DLL_PROCESS_DETACH));

    // Nobody holds the library now, so this reset drops it together with its mapping.
    standin::ResetModules();
    EXPECT_EQ(LoadLibraryW(kPluginPath), nullptr);  // unloaded, and the mapping is gone
    EXPECT_EQ(standin::ModuleLoadCount(held), 0);
}

TEST_F(PlatformModules, AnInProcessModuleAnswersItsPathAndExportsAndStaysLoaded)
{
    // No shared object stands behind this module: its exports are the name and function pairs
    // given here.
    HMODULE module = standin::RegisterInProcessModule(u"C:\\Drivers\\QXUS60.DLL",
                                                      {{"InProcessExport", InProcessExport}});
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(FileNameOf(module), u"C:\\Drivers\\QXUS60.DLL");

    FARPROC found = GetProcAddress(module, "InProcessExport");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found(), 7);
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, "Missing"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    // A pointer value this small is an export ordinal, not a name. The exports were given by name,
    // so ordinal 1 finds nothing.
    EXPECT_EQ(GetProcAddress(module, reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(1))), nullptr);

    EXPECT_EQ(LoadLibraryW(u"QXUS60.DLL"), module);
    EXPECT_TRUE(FreeLibrary(module));
    // One load but two frees: the extra free succeeds too, and the module still answers its path
    // afterwards.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(FileNameOf(module), u"C:\\Drivers\\QXUS60.DLL");

    // Registering the path again (in any case) gives the same handle with the new exports.
    EXPECT_EQ(standin::RegisterInProcessModule(u"c:\\drivers\\qxus60.dll"), module);
    // The second registration passed no exports, and the earlier ones are replaced, not merged.
    EXPECT_EQ(GetProcAddress(module, "InProcessExport"), nullptr);
}

TEST_F(PlatformModules, TheHostProcessPathIsConfigurable)
{
    // A null module handle stands for the host process.
    EXPECT_EQ(FileNameOf(nullptr), standin::kDefaultHostProcessPath);
    standin::SetHostProcessPath(u"C:\\Windows\\splwow64.exe");
    EXPECT_EQ(FileNameOf(nullptr), u"C:\\Windows\\splwow64.exe");
    EXPECT_EQ(FileNameOf(GetModuleHandleW(nullptr)), u"C:\\Windows\\splwow64.exe");
}

TEST_F(PlatformModules, GetModuleFileNameTruncatesWithATerminatorAndReportsTheShortBuffer)
{
    HMODULE module = standin::RegisterInProcessModule(u"C:\\d\\abc.dll");  // 12 characters
    // The full path needs 13 units with its terminator. A size of 12 leaves room for 11 characters
    // and the terminator, and the result is then the size itself, 12, not the 11 characters
    // copied.
    struct Case {
        DWORD size;
        DWORD result;
        std::u16string text;
        bool shortBuffer;
    };
    for (const Case& c : {Case{13, 12, u"C:\\d\\abc.dll", false}, Case{12, 12, u"C:\\d\\abc.dl", true},
                          Case{5, 5, u"C:\\d", true}, Case{1, 1, u"", true}}) {
        // Longer than the largest size tried (13), so the unit just past the stated size can be
        // checked for an overrun.
        std::u16string buffer(20, u'#');
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetModuleFileNameW(module, buffer.data(), c.size), c.result) << c.size;
        EXPECT_EQ(std::u16string(buffer.c_str()), c.text) << c.size;
        EXPECT_EQ(buffer[c.size], u'#') << "wrote past the buffer of " << c.size;
        EXPECT_EQ(GetLastError(), c.shortBuffer ? static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER) : 0u) << c.size;
    }
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetModuleFileNameW(module, nullptr, 0), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST_F(PlatformModules, ForeignHandlesAreRefused)
{
    // The address of a local variable is a non-null handle that no module can have.
    int notAModule = 0;
    auto* bogus = reinterpret_cast<HMODULE>(&notAModule);
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameW(bogus, nullptr, 0), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(bogus, "x"), nullptr);
    EXPECT_FALSE(FreeLibrary(bogus));
    EXPECT_EQ(GetModuleHandleW(u"nothing.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

}  // namespace
