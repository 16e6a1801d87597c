// Checks that gate settings-document elements on what the printer offers: a feature's presence,
// the account-tracking options, and overlay storage by module variant.
#include <gtest/gtest.h>

#include <string>

#include "settings/document/settings_option_presence.h"
#include "settings_core_helper.h"
#include "settings_driver_fixture.h"

namespace {

using settingstest::OptionSnapshot;
using settingstest::TestCoreHelper;
using settingstest::TestCoreHelperContext;

// Runs the presence checks against a fake core helper and an option snapshot whose answers each
// test sets by hand. The fixture links context to helperContext and that to helper, so a changed
// answer in the helper is seen by the next call made through the context. The tests cover the
// result codes that count as present, the answers given when there is no helper to ask, the two
// sources of the account-tracking options, and the module names that settle overlay storage with
// or without the storage options.
class OptionPresence : public DriverFilesTest {
protected:
    void SetUp() override
    {
        DriverFilesTest::SetUp();
        helperContext.helper = &helper;
        context.coreHelper = &helperContext;
    }
    void TearDown() override
    {
        // Runs before the base teardown, so a check that took option texts from the helper and
        // kept them fails the test that did it.
        EXPECT_TRUE(helper.outstandingTexts.empty()) << "option texts not freed";
        DriverFilesTest::TearDown();
    }

    TestCoreHelper helper;
    TestCoreHelperContext helperContext;
    SettingsXmlContext context;
};

TEST_F(OptionPresence, AFeatureIsAvailableWhenGetOptionDoesNotFail)
{
    helper.selected = {{"Duplex", "NONE"}, {"Odd", "X"}};
    helper.getOptionAnswer = {{"Odd", S_FALSE}, {"Broken", E_INVALIDARG}};
    struct Case {
        const char* keyword;
        bool available;
    };
    // Duplex is selected and has no forced answer, Odd answers S_FALSE, which is a success code,
    // and Missing is in neither map.
    const Case cases[] = {
        {"Duplex", true}, {"Odd", true}, {"Broken", false}, {"Missing", false}, {"", true}, {nullptr, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.available, IsFeatureAvailable(&context, c.keyword)) << (c.keyword ? c.keyword : "null");
    }
    // The empty and the null keyword are not in this list: they are settled without asking the
    // helper.
    EXPECT_EQ((std::vector<std::string>{"Duplex", "Odd", "Broken", "Missing"}), helper.asked);
}

TEST_F(OptionPresence, NothingIsHiddenWhereNothingCanBeAsked)
{
    const SettingsXmlContext withoutHelper;
    TestCoreHelperContext emptyContext;  // a context whose owner has no core helper
    SettingsXmlContext withEmptyContext;
    withEmptyContext.coreHelper = &emptyContext;
    // The casts give the list one element type, which a null pointer and pointers of mixed
    // constness would not.
    for (const SettingsXmlContext* c : {static_cast<const SettingsXmlContext*>(nullptr), &withoutHelper,
                                        static_cast<const SettingsXmlContext*>(&withEmptyContext)}) {
        EXPECT_TRUE(IsFeatureAvailable(c, "Duplex"));
        EXPECT_FALSE(HasAccountTrackOption(c));
        EXPECT_FALSE(HasAccountTrackOptionB(c));
        // With a working helper this module gives false even when both storage options answer
        // S_OK; without one the answer is true.
        UseModulePath(u"C:\\Drivers\\QDXXXQ.DLL");
        EXPECT_TRUE(IsOverlayStorageAvailable(c));
    }
}

TEST_F(OptionPresence, AccountTrackingOptionsFromTheHelperAndTheSnapshot)
{
    EXPECT_FALSE(HasAccountTrackOption(&context));
    helper.optionLists["AccountTrackOption"] = {"AccountTrackOptionA", "AccountTrackOptionB"};
    EXPECT_TRUE(HasAccountTrackOption(&context));
    // S_FALSE counts as no options here, although it is a success code and the list still holds
    // both.
    helper.enumOptionsAnswer["AccountTrackOption"] = S_FALSE;
    EXPECT_FALSE(HasAccountTrackOption(&context));

    OptionSnapshot snapshot;
    EXPECT_FALSE(HasAccountTrackOptionB(&context));  // no snapshot
    helperContext.snapshot = &snapshot;
    EXPECT_FALSE(HasAccountTrackOptionB(&context));
    snapshot.options = {{"AccountTrackOption", "AccountTrackOptionA"}};
    EXPECT_FALSE(HasAccountTrackOptionB(&context));
    // The keyword now appears twice, once for each option; option A alone was not enough.
    snapshot.options.insert({"AccountTrackOption", "AccountTrackOptionB"});
    EXPECT_TRUE(HasAccountTrackOptionB(&context));
}

TEST_F(OptionPresence, OverlayStorageByModuleVariantAndStorageOptions)
{
    struct Case {
        const char16_t* module;
        HRESULT flash;
        HRESULT hardDisk;
        bool available;
    };
    // Q, I, J and N refuse whatever the options answer and L accepts; P and O need Flash or
    // HardDisk to answer something other than E_FAIL.
    const Case cases[] = {
        {u"C:\\Drivers\\QDXXXQ.DLL", S_OK, S_OK, false},
        {u"C:\\Drivers\\QDXXXI.DLL", S_OK, S_OK, false},
        {u"C:\\Drivers\\QDXXXJ.DLL", S_OK, S_OK, false},
        {u"C:\\Drivers\\QDXXXN.DLL", S_OK, S_OK, false},
        {u"C:\\Drivers\\QDXXXP.DLL", E_FAIL, E_FAIL, false},
        {u"C:\\Drivers\\QDXXXP.DLL", S_OK, E_FAIL, true},
        {u"C:\\Drivers\\QDXXXP.DLL", E_FAIL, S_FALSE, true},
        {u"C:\\Drivers\\QDXXXP.DLL", E_INVALIDARG, E_FAIL, true},  // another error counts as present
        {u"C:\\Drivers\\QDXXXO.DLL", E_FAIL, E_FAIL, false},
        {u"C:\\Drivers\\QDXXXO.DLL", E_FAIL, S_OK, true},
        {u"C:\\Drivers\\QDXXXL.DLL", E_FAIL, E_FAIL, true},
    };
    helper.selected = {{"Flash", "Installed"}, {"HardDisk", "NotInstalled"}};
    for (const Case& c : cases) {
        UseModulePath(c.module);
        helper.getOptionAnswer = {{"Flash", c.flash}, {"HardDisk", c.hardDisk}};
        // The folder part of each path is 11 characters long, so 11 to 17 cuts out the six-letter
        // module name, such as QDXXXP.
        EXPECT_EQ(c.available, IsOverlayStorageAvailable(&context))
            << std::string(c.module + 11, c.module + 17) << " " << std::hex << c.flash << " " << c.hardDisk;
    }
}

}  // namespace
