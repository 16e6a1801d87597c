// The merge validation where the module family decides: the held-job user default of the I/J
// variant and the public ICM fields of the ACT family; and the plug-in's merge request running it.
#include <gtest/gtest.h>

#include "plugin/entry/xl_render_plugin.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_validation.h"
#include "settings_devmode_image.h"
#include "settings_driver_fixture.h"
#include "validation_test_support.h"
#include "win/printoem.h"

namespace {

using devmode_test::Bytes;
using devmode_test::DefaultImage;
using devmode_test::GetLe;
using devmode_test::PutLe;
using validation_test::Validated;

// Feeds private DEVMODE images holding out-of-range bytes through the merge validation and reads
// back what it leaves, using byte offsets instead of field names. The module path set by
// UseModulePath picks the variant, so it has to be set before Validated runs. The same stored
// image therefore gives different results per path. The last test takes the longer way, through
// the plug-in's DevMode, to show which request mode runs the validation.
constexpr size_t kUseLoggedInUser = 2449;
constexpr size_t kJobColorPreference = 6492;
constexpr size_t kJobAdvancedColorOptions = 6493;

class ValidationModule : public DriverFilesTest {};

TEST_F(ValidationModule, UseLoggedInUserFallsBackToTheVariantDefault)
{
    struct Case {
        const char16_t* module;
        int expected;
    };
    for (const Case& c : {Case{u"C:\\Drivers\\QDXLUI.DLL", 0}, Case{u"C:\\Drivers\\QDXLUJ.DLL", 0},
                          Case{u"C:\\Drivers\\QDSXXP.DLL", 1}}) {
        UseModulePath(c.module);
        Bytes stored = DefaultImage(0);
        // 2 is outside the 0 and 1 the field takes, so the result can only be the variant's
        // default: 0 for the first two modules, 1 for QDSXXP.
        PutLe(stored, kUseLoggedInUser, 1, 2);
        EXPECT_EQ(GetLe(Validated(stored), kUseLoggedInUser, 1), c.expected);
        PutLe(stored, kUseLoggedInUser, 1, 1 - c.expected);  // a valid choice stays
        EXPECT_EQ(GetLe(Validated(stored), kUseLoggedInUser, 1), 1 - c.expected);
    }
}

struct IcmCase {
    int preference;
    int advanced;
    DWORD intent;  // dmICMIntent afterwards, for the ACT family
    DWORD method;  // dmICMMethod afterwards
};

const IcmCase kIcmCases[] = {
    {0, 0, 3, 2},  // AUTO, AUTO
    {1, 1, 2, 1},  // NATURAL, ICC_TEST
    {2, 0, 1, 2},  // VIVID, AUTO
    {9, 5, 3, 2},  // out of range: both become AUTO
};

TEST_F(ValidationModule, ActFamilyTakesIntentAndMethodFromTheColourChoices)
{
    UseModulePath(u"C:\\Drivers\\QDACTJ.DLL");
    for (const IcmCase& c : kIcmCases) {
        Bytes stored = DefaultImage(0);
        PutLe(stored, kJobColorPreference, 1, c.preference);
        PutLe(stored, kJobAdvancedColorOptions, 1, c.advanced);
        DEVMODEW publicDm{};
        // 9 appears in no row of the table, so a field the validation skipped would still read 9
        // and fail the comparison.
        publicDm.dmICMIntent = 9;
        publicDm.dmICMMethod = 9;
        Validated(stored, &publicDm);
        EXPECT_EQ(publicDm.dmICMIntent, c.intent) << c.preference;
        EXPECT_EQ(publicDm.dmICMMethod, c.method) << c.advanced;
    }
}

TEST_F(ValidationModule, OtherFamiliesAndMissingPublicDevmodeLeaveIcmAlone)
{
    Bytes stored = DefaultImage(0);
    PutLe(stored, kJobColorPreference, 1, 2);
    // 7 is out of range and 2 above is valid. The private image must therefore come back with 0
    // and 2, which shows that validation ran even where the public ICM fields keep their 9.
    PutLe(stored, kJobAdvancedColorOptions, 1, 7);

    UseModulePath(u"C:\\Drivers\\QDXLUI.DLL");
    DEVMODEW publicDm{};
    publicDm.dmICMIntent = 9;
    publicDm.dmICMMethod = 9;
    const Bytes out = Validated(stored, &publicDm);
    EXPECT_EQ(publicDm.dmICMIntent, 9u);
    EXPECT_EQ(publicDm.dmICMMethod, 9u);
    EXPECT_EQ(GetLe(out, kJobColorPreference, 1), 2);
    EXPECT_EQ(GetLe(out, kJobAdvancedColorOptions, 1), 0);

    UseModulePath(u"C:\\Drivers\\QDACTJ.DLL");
    // Starts as FALSE so that TRUE can only come from the validation, which has to succeed without
    // a public DEVMODE even for the ACT module.
    BOOL result = FALSE;
    const Bytes withoutPublic = Validated(stored, nullptr, &result);
    EXPECT_EQ(result, TRUE);
    EXPECT_EQ(GetLe(withoutPublic, kJobAdvancedColorOptions, 1), 0);
}

TEST_F(ValidationModule, MergeRequestOfThePluginValidatesAndConvertDoesNot)
{
    constexpr size_t kJobPQPresets = 5978;
    // Index 9 of an array of 2-byte units that starts at 2428, so byte 2446. A merge puts 0 there,
    // which ends the text within its ten units.
    constexpr size_t kPinLastUnit = 2428 + 2 * 9;
    Bytes stored = DefaultImage(0);
    PutLe(stored, kJobPQPresets, 1, 7);
    PutLe(stored, kPinLastUnit, 2, u'9');

    auto* plugin = new XlRenderPlugin();
    struct Case {
        DWORD mode;
        int presets;
        int pinEnd;
    };
    // A merge turns preset 7 into 3 and the last unit into 0, while a convert hands both over as
    // stored.
    for (const auto& [mode, presets, pinEnd] : {Case{OEMDM_MERGE, 3, 0}, Case{OEMDM_CONVERT, 7, u'9'}}) {
        // A new zeroed buffer for each mode keeps the merge's result out of the convert's check.
        Bytes out(kPrivateDevmodeSize, 0);
        DEVMODEW publicDm{};
        OEMDMPARAM param{};
        param.cbSize = sizeof param;
        param.pPublicDMIn = &publicDm;
        param.pPublicDMOut = &publicDm;
        param.pOEMDMIn = stored.data();
        param.pOEMDMOut = out.data();
        param.cbBufSize = kPrivateDevmodeSize;
        EXPECT_EQ(plugin->DevMode(mode, &param), S_OK);
        EXPECT_EQ(GetLe(out, kJobPQPresets, 1), presets) << mode;
        EXPECT_EQ(GetLe(out, kPinLastUnit, 2), pinEnd) << mode;
    }
    // The object came from new but is given up through its reference count, not with delete.
    plugin->Release();
}

}  // namespace
