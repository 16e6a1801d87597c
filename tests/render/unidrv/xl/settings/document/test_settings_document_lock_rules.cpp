// Lock rules of the settings-document handlers: locked against import, the `locked` word an
// export writes, and the lock words a lock-aware import stores.
#include <gtest/gtest.h>

#include <string>

#include "settings/devmode/feature_lock_state.h"
#include "settings/devmode/private_devmode.h"
#include "settings/document/settings_lock_rules.h"
#include "settings_document_fixture.h"
#include "standin/modules.h"

namespace {

using settingstest::AttributeOf;
using settingstest::ElementAt;
using settingstest::LoadDocumentElement;
using settingstest::Narrow;

// The tests store a state under this id and read it back. Id 0 is used where a test has to show
// that zero is a real id and not a mark for "none".
constexpr LONG kLockId = 46;

// Lock states are reached through a chain: the settings context points to the devmode context,
// which points to the private record. SetUp links the three, and tests cut the chain by setting
// one of the pointers to null. All three are members of the fixture, so each test starts with new
// ones.
class SettingsLockRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        devmode.privateDevmode = &record;
        context.devmodeContext = &devmode;
    }
    // The host process path set by a test outlives the fixture, so it is put back here.
    void TearDown() override { standin::ResetModules(); }

    PrivateDevmode record{};
    DevmodeContext devmode;
    SettingsXmlContext context;
};

TEST_F(SettingsLockRules, GlobalAlwaysLocksAndLocalLocksWhereItCounts)
{
    struct Case {
        const char16_t* state;
        BYTE contextFlags;
        DWORD devmodeFlags;
        const char16_t* host;
        bool locked;
    };
    const char16_t* kOtherHost = u"C:\\Program Files\\Editor\\editor.exe";
    const char16_t* kShell = u"C:\\Windows\\Explorer.exe";
    // With kSettingsFlagLocalLocksByProcess set, a local lock needs one more reason to count:
    // either the host is Explorer or the devmode carries kLocalLocksApplyFlag. The fourth row has
    // neither and is the only local one left unlocked. A global lock ignores all of this.
    const Case cases[] = {
        {u"global", 0, 0, kOtherHost, true},
        {u"global", kSettingsFlagLocalLocksByProcess, 0, kOtherHost, true},
        {u"local", 0, 0, kOtherHost, true},  // without the flag a local lock always counts
        {u"local", kSettingsFlagLocalLocksByProcess, 0, kOtherHost, false},
        {u"local", kSettingsFlagLocalLocksByProcess, 0, kShell, true},
        {u"local", kSettingsFlagLocalLocksByProcess, kLocalLocksApplyFlag, kOtherHost, true},
        {u"unlocked", 0, 0, kShell, false},
    };
    for (const Case& c : cases) {
        // Host, state and both flag fields are set anew for each row, since values from the row
        // before would otherwise carry over.
        standin::SetHostProcessPath(c.host);
        SetFeatureLockState(&record, kLockId, c.state);
        context.flags = c.contextFlags;
        devmode.flags = c.devmodeFlags;
        EXPECT_EQ(c.locked, IsSettingLocked(&context, kLockId))
            << Narrow(c.state) << " flags " << int(c.contextFlags) << "/" << c.devmodeFlags << " " << Narrow(c.host);
    }
}

TEST_F(SettingsLockRules, NothingIsLockedWithoutARecordOrALockId)
{
    SetFeatureLockState(&record, 0, u"global");
    // This first proves that id 0 is locked through the full chain. The later false results for
    // the same id therefore come from the missing link and not from an unlocked record.
    EXPECT_TRUE(IsSettingLocked(&context, 0));
    EXPECT_FALSE(IsSettingLocked(&context, kNoLockId));
    EXPECT_FALSE(IsSettingLocked(nullptr, 0));
    // The links are removed from the inside out, so each check meets exactly one new null pointer.
    devmode.privateDevmode = nullptr;
    EXPECT_FALSE(IsSettingLocked(&context, 0));
    context.devmodeContext = nullptr;
    EXPECT_FALSE(IsSettingLocked(&context, 0));
}

TEST_F(SettingsLockRules, AnImportTakesAValueWhenLockAwareWithALockSourceOrWhenNotLocked)
{
    struct Case {
        bool locked;
        BOOL lockAware;
        DWORD fromLockDocument;
        DWORD fromDevmode;
        bool taken;
    };
    // A locked setting is taken only when the import is lock-aware and at least one lock source is
    // on. The fourth row has both sources but is not lock-aware, and the third is lock-aware
    // without a source, so both are refused.
    const Case cases[] = {
        {false, FALSE, 0, 0, true}, {true, FALSE, 0, 0, false}, {true, TRUE, 0, 0, false},
        {true, FALSE, 1, 1, false}, {true, TRUE, 1, 0, true},   {true, TRUE, 0, 1, true},
    };
    for (const Case& c : cases) {
        // A global lock is used because it holds whatever the host process and flags are, which
        // leaves only the import conditions to decide.
        SetFeatureLockState(&record, kLockId, c.locked ? u"global" : u"unlocked");
        context.lockStatesFromLockDocument = c.fromLockDocument;
        context.lockStatesFromDevmode = c.fromDevmode;
        EXPECT_EQ(c.taken, MayImportSettingValue(&context, kLockId, c.lockAware))
            << c.locked << c.lockAware << c.fromLockDocument << c.fromDevmode;
    }
}

TEST_F(SettingsLockRules, ALockAwareImportStoresTheExactWordsAndUnlocksForAnythingElse)
{
    struct Case {
        const char16_t* attributes;
        LockState stored;
    };
    // The attribute name is matched without regard to case, but its value is not: LOCKED='local'
    // stores Local, while locked='Global' stores Unlocked.
    const Case cases[] = {
        {u"locked='global'", LockState::Global},   {u"locked='local'", LockState::Local},
        {u"LOCKED='local'", LockState::Local},     {u"locked='Global'", LockState::Unlocked},
        {u"locked='unlocked'", LockState::Unlocked}, {u"value='x'", LockState::Unlocked},
    };
    context.lockStatesFromDevmode = 1;
    for (const Case& c : cases) {
        DomRef<IXMLDOMElement> element = LoadDocumentElement(std::u16string(u"<E ") + c.attributes + u"/>");
        ASSERT_TRUE(element);
        // Starting from each state shows that the import overwrites. An element without the
        // attribute turns a stored "global" into Unlocked and does not keep it.
        for (const char16_t* before : {u"global", u"local", u"unlocked"}) {
            SetFeatureLockState(&record, kLockId, before);
            ImportLockedAttribute(&context, element.get(), kLockId, TRUE);
            EXPECT_EQ(c.stored, GetFeatureLockState(&record, kLockId)) << Narrow(c.attributes) << " over "
                                                                       << Narrow(before);
        }
    }
}

TEST_F(SettingsLockRules, OtherImportsLeaveTheLockStatesAlone)
{
    DomRef<IXMLDOMElement> element = LoadDocumentElement(u"<E locked='unlocked'/>");
    ASSERT_TRUE(element);
    // The record starts as global and the element says unlocked, so any call that wrongly stored
    // its word would change the record. Nothing sets it back in between, which lets the single
    // check at the end cover all four calls.
    SetFeatureLockState(&record, kLockId, u"global");
    context.lockStatesFromDevmode = 1;
    ImportLockedAttribute(&context, element.get(), kLockId, FALSE);      // not lock-aware
    ImportLockedAttribute(&context, nullptr, kLockId, TRUE);             // no element
    ImportLockedAttribute(&context, element.get(), kNoLockId, TRUE);     // no lock id
    context.lockStatesFromDevmode = 0;
    context.lockStatesFromLockDocument = 1;
    ImportLockedAttribute(&context, element.get(), kLockId, TRUE);       // locks not kept in the record
    EXPECT_EQ(LockState::Global, GetFeatureLockState(&record, kLockId));
}

TEST_F(SettingsLockRules, AnExportWritesTheWordOfItsLockSource)
{
    DomRef<IXMLDOMElement> lockDocument = LoadDocumentElement(
        u"<Locks><InstallableOptions><Trays><Tray2 locked='global'/><Tray3 locked='Global'/><Tray4/></Trays>"
        u"</InstallableOptions></Locks>");
    ASSERT_TRUE(lockDocument);
    struct Case {
        const char* name;
        DWORD fromLockDocument;
        DWORD fromDevmode;
        const char16_t* element;
        LONG lockId;
        const char16_t* devmodeState;
        const char16_t* written;
    };
    // The lock document is looked up by path and name, so it answers even with kNoLockId, whereas
    // the devmode source needs an id. With both sources on, Tray2 gives the document's "global"
    // over the record's "local". An inexact word such as "Global" is not exported at all, while a
    // missing attribute or element is exported as "unlocked".
    const Case cases[] = {
        {"devmode global", 0, 1, u"Tray2", kLockId, u"global", u"global"},
        {"devmode local", 0, 1, u"Tray2", kLockId, u"local", u"local"},
        {"devmode unlocked", 0, 1, u"Tray2", kLockId, u"unlocked", u"unlocked"},
        {"devmode, no lock id", 0, 1, u"Tray2", kNoLockId, u"global", u"(none)"},
        {"lock document", 1, 0, u"Tray2", kNoLockId, u"unlocked", u"global"},
        {"lock document wins", 1, 1, u"Tray2", kLockId, u"local", u"global"},
        {"lock document, inexact word", 1, 0, u"Tray3", kLockId, u"unlocked", u"(none)"},
        {"lock document, no attribute", 1, 0, u"Tray4", kLockId, u"unlocked", u"unlocked"},
        {"lock document, absent", 1, 0, u"Tray9", kLockId, u"unlocked", u"unlocked"},
        {"no lock source", 0, 0, u"Tray2", kLockId, u"global", u"(none)"},
    };
    for (const Case& c : cases) {
        // A new element for each row keeps a word written by an earlier row from passing as this
        // row's result.
        DomRef<IXMLDOMElement> element = LoadDocumentElement(u"<E/>");
        ASSERT_TRUE(element);
        context.lockStatesFromLockDocument = c.fromLockDocument;
        context.lockStatesFromDevmode = c.fromDevmode;
        SetFeatureLockState(&record, kLockId, c.devmodeState);
        ExportLockedAttribute(&context, element.get(), c.element, c.lockId, lockDocument.get(),
                              u"InstallableOptions/Trays/");
        EXPECT_EQ(std::u16string(c.written), AttributeOf(element.get(), u"locked")) << c.name;
    }
}

TEST_F(SettingsLockRules, AnExportWithoutADevmodeContextWritesNoLockWord)
{
    DomRef<IXMLDOMElement> element = LoadDocumentElement(u"<E/>");
    ASSERT_TRUE(element);
    context.devmodeContext = nullptr;
    // Both sources are on and id 0 is a real id, so the missing context is what has to stop the
    // export. One element serves both calls, and a word written by either would show in the final
    // check.
    context.lockStatesFromLockDocument = 1;
    context.lockStatesFromDevmode = 1;
    ExportLockedAttribute(&context, element.get(), u"E", 0, nullptr, u"");
    ExportLockedAttribute(nullptr, element.get(), u"E", 0, nullptr, u"");
    EXPECT_EQ(u"(none)", AttributeOf(element.get(), u"locked"));
}

}  // namespace
