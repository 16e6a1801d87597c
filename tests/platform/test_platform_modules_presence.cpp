/*
 * Switches a module's presence on and off and checks that loads by name or by path follow the
 * switch. A present module can be loaded and freed but has no DllMain to find, and a reset makes
 * it absent again.
 */
#include <gtest/gtest.h>

#include "standin/module_presence.h"
#include "standin/modules.h"
#include "win/errors.h"
#include "win/modules.h"

namespace {

class PlatformModulePresence : public ::testing::Test {
protected:
    void SetUp() override { standin::ResetModules(); }
    void TearDown() override { standin::ResetModules(); }
};

TEST_F(PlatformModulePresence, ThePresenceSwitchDecidesWhetherTheModuleLoads)
{
    // As the snapshot loader asks: by file name, as data only.
    const auto load = [] {
        return LoadLibraryExW(u"ctxprn64.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    };
    SetLastError(0);
    EXPECT_EQ(load(), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

    standin::SetModulePresent(standin::kCtxPrintModulePath, true);
    HMODULE module = load();
    ASSERT_NE(module, nullptr);
    // The full path in other letter case reaches the module loaded by bare name. Both loads are
    // freed below, before the switch goes off.
    EXPECT_EQ(LoadLibraryW(u"C:\\WINDOWS\\system32\\CTXPRN64.DLL"), module);
    EXPECT_EQ(GetProcAddress(module, "DllMain"), nullptr);  // nothing of it is there to run
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_TRUE(FreeLibrary(module));

    standin::SetModulePresent(standin::kCtxPrintModulePath, false);
    EXPECT_EQ(load(), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    standin::SetModulePresent(standin::kCtxPrintModulePath, true);
    // The handle survives an absence: off and on again does not make a new module.
    EXPECT_EQ(load(), module);  // the same module again
    standin::ResetModules();
    EXPECT_EQ(load(), nullptr);
}

}  // namespace
