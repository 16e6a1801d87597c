// The host's core helper over the bundled sample printer's snapshot: selections seeded from the
// description's settings or the snapshot's defaults, option lists in snapshot order, and
// selections that a feature cannot take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/core_helper.h"
#include "descriptions/json_fields.h"

namespace {

// Checks the core helper against the sample snapshot in the source tree, through the calls a
// plug-in would make: GetOption, EnumOptions and SetOptions. Each test builds its own helper from
// the file and a map of settings, so changed selections do not carry over from one test to the
// next.
const std::filesystem::path kSampleSnapshot =
    std::filesystem::path(PARVEX_SOURCE_DIR) / "samples" / "snapshot" / "quendal_ql4200dn.gdl";

// Turns a failed query into "(none)", so that a missing selection can be compared as text like any
// other and the null pointer is never made into a string.
std::string Selected(host::CoreHelper& helper, const char* feature)
{
    PCSTR option = nullptr;
    return helper.GetOption(nullptr, 0, feature, &option) == S_OK ? option : "(none)";
}

TEST(HostCoreHelper, SelectionsComeFromTheSettingsElseTheDefaultOption)
{
    host::CoreHelper helper =
        host::CoreHelper::FromSnapshot(kSampleSnapshot, {{"InputBin", "QndTray1"}, {"NotInSnapshot", "X"}});
    EXPECT_EQ("QndTray1", Selected(helper, "InputBin"));
    EXPECT_EQ("ON", Selected(helper, "Collate"));          // *DefaultOption
    EXPECT_EQ("PORTRAIT", Selected(helper, "Orientation"));
    EXPECT_EQ("X", Selected(helper, "NotInSnapshot"));     // answered, but cannot change
    EXPECT_EQ("(none)", Selected(helper, "Mirror"));
}

TEST(HostCoreHelper, OptionsAreListedInSnapshotOrder)
{
    host::CoreHelper helper = host::CoreHelper::FromSnapshot(kSampleSnapshot, {});
    PCSTR* options = nullptr;
    DWORD count = 0;
    ASSERT_EQ(S_OK, helper.EnumOptions(nullptr, 0, "Orientation", &options, &count));
    EXPECT_EQ((std::vector<std::string>{"PORTRAIT", "LANDSCAPE_CC90"}), std::vector<std::string>(options, options + count));
    EXPECT_EQ(E_FAIL, helper.EnumOptions(nullptr, 0, "Mirror", &options, &count));
    EXPECT_EQ(0u, count);
}

TEST(HostCoreHelper, SelectionsTheFeatureLacksAreRefused)
{
    host::CoreHelper helper = host::CoreHelper::FromSnapshot(kSampleSnapshot, {{"NotInSnapshot", "X"}});
    // Of the five pairs the first and the last are taken. Orientation has no LANDSCAPE_CC270,
    // Mirror is not in the snapshot, and NotInSnapshot has a selection but no options to change
    // to.
    const PRINT_FEATURE_OPTION pairs[] = {
        {"Orientation", "LANDSCAPE_CC90"}, {"Orientation", "LANDSCAPE_CC270"}, {"Mirror", "ON"}, {"NotInSnapshot", "Y"},
        {"Collate", "OFF"},
    };
    DWORD written = 0;
    // A refused pair does not stop the later ones: the call fails as a whole, yet reports 2
    // written and Collate, the fifth pair, is OFF afterwards.
    EXPECT_EQ(E_INVALIDARG, helper.SetOptions(nullptr, 0, TRUE, pairs, 5, &written, nullptr));
    EXPECT_EQ(2u, written);
    EXPECT_EQ("LANDSCAPE_CC90", Selected(helper, "Orientation"));
    EXPECT_EQ("OFF", Selected(helper, "Collate"));
    EXPECT_EQ("X", Selected(helper, "NotInSnapshot"));
    EXPECT_EQ("(none)", Selected(helper, "Mirror"));
    EXPECT_EQ(S_OK, helper.SetOptions(nullptr, 0, TRUE, pairs, 1, &written, nullptr));
}

TEST(HostCoreHelper, ASnapshotThatCannotBeReadIsReportedByFile)
{
    // Two kinds of failure: a file that does not exist, and one that exists but holds no snapshot.
    // Both must throw an error containing the path.
    for (const std::filesystem::path& file :
         {std::filesystem::path("/nonexistent/x.gdl"), std::filesystem::path(PARVEX_SOURCE_DIR) / "README.md"}) {
        try {
            host::CoreHelper::FromSnapshot(file, {});
            ADD_FAILURE() << file;
        } catch (const host::DescriptionError& error) {
            EXPECT_NE(std::string::npos, std::string(error.what()).find(file.string())) << error.what();
        }
    }
}

}  // namespace
