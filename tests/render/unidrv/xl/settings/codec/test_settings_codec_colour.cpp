// The colour preference and advanced colour pairs: the private byte, and for a module of the ACT
// family the public DEVMODE's intent and method that follow from it.
#include <gtest/gtest.h>

#include "settings/codec/option_keyword_colour_pairs.h"
#include "settings/devmode/private_devmode.h"
#include "settings_driver_fixture.h"

namespace {

// Checks that setting a colour keyword stores the private byte and, when the running module
// belongs to the ACT family, also a matching public field: the preference drives dmICMIntent and
// the advanced options drive dmICMMethod. Each test picks the module by path before calling the
// setters, since the same call behaves differently by module name. The public fields start at 9, a
// value no keyword stores, so an unwanted write shows.
class ColourPairs : public DriverFilesTest {
protected:
    PrivateDevmode record{};
    DEVMODEW publicDm{};

    void SetUp() override
    {
        DriverFilesTest::SetUp();
        publicDm.dmICMIntent = 9;
        publicDm.dmICMMethod = 9;
    }
};

struct LinkCase {
    const char* keyword;
    int privateValue;  // -1: unchanged from 7
    DWORD publicValue;  // for the ACT family; 9: unchanged
};

// The public number is not the private one: "VIVID" stores 2 in the record but intent 1, which is
// DMICM_SATURATE. Wrong case or an unknown keyword changes neither.
const LinkCase kPreferenceCases[] = {
    {"AUTO", 0, 3}, {"NATURAL", 1, 2}, {"VIVID", 2, 1}, {"vivid", -1, 9}, {"BRIGHT", -1, 9},
};

const LinkCase kAdvancedCases[] = {
    {"AUTO", 0, 2}, {"ICC_TEST", 1, 1}, {"icc_test", -1, 9}, {"SYSTEM", -1, 9},
};

TEST_F(ColourPairs, PreferenceSetsTheIntentForTheActFamily)
{
    // Both file names must count as members of the family.
    for (const char16_t* path : {u"C:\\Drivers\\QDACTJ.DLL", u"C:\\Drivers\\QDACUO.DLL"}) {
        UseModulePath(path);
        for (const LinkCase& c : kPreferenceCases) {
            // Reset for each keyword, so a value left by the previous one cannot pass.
            record.JobColorPreference = 7;
            publicDm.dmICMIntent = 9;
            SetJobColorPreferenceFromKeyword(c.keyword, &publicDm, &record);
            EXPECT_EQ(record.JobColorPreference, c.privateValue < 0 ? 7 : c.privateValue) << c.keyword;
            EXPECT_EQ(publicDm.dmICMIntent, c.publicValue) << c.keyword;
            EXPECT_EQ(publicDm.dmICMMethod, 9u);
        }
    }
}

TEST_F(ColourPairs, AdvancedOptionsSetTheMethodForTheActFamily)
{
    UseModulePath(u"C:\\Drivers\\QDACTJ.DLL");
    for (const LinkCase& c : kAdvancedCases) {
        record.JobAdvancedColorOptions = 7;
        publicDm.dmICMMethod = 9;
        SetJobAdvancedColorOptionsFromKeyword(c.keyword, &publicDm, &record);
        EXPECT_EQ(record.JobAdvancedColorOptions, c.privateValue < 0 ? 7 : c.privateValue) << c.keyword;
        EXPECT_EQ(publicDm.dmICMMethod, c.publicValue) << c.keyword;
        EXPECT_EQ(publicDm.dmICMIntent, 9u);
    }
}

TEST_F(ColourPairs, OtherModulesLeaveThePublicDevmode)
{
    // The private bytes are still stored; only the link to the public fields is missing.
    UseModulePath(u"C:\\Drivers\\QDXLUI.DLL");
    SetJobColorPreferenceFromKeyword("VIVID", &publicDm, &record);
    SetJobAdvancedColorOptionsFromKeyword("ICC_TEST", &publicDm, &record);
    EXPECT_EQ(record.JobColorPreference, 2);
    EXPECT_EQ(record.JobAdvancedColorOptions, 1);
    EXPECT_EQ(publicDm.dmICMIntent, 9u);
    EXPECT_EQ(publicDm.dmICMMethod, 9u);
}

TEST_F(ColourPairs, WithoutPublicDevmodeOnlyThePrivateByteChanges)
{
    UseModulePath(u"C:\\Drivers\\QDACTJ.DLL");
    SetJobColorPreferenceFromKeyword("NATURAL", nullptr, &record);
    SetJobAdvancedColorOptionsFromKeyword("ICC_TEST", nullptr, &record);
    EXPECT_EQ(record.JobColorPreference, 1);
    EXPECT_EQ(record.JobAdvancedColorOptions, 1);

    record.JobColorPreference = 2;
    SetJobColorPreferenceFromKeyword(nullptr, &publicDm, &record);
    // "AUTO" would set intent 3, but without a private record the public field is left alone too.
    SetJobColorPreferenceFromKeyword("AUTO", &publicDm, nullptr);
    EXPECT_EQ(record.JobColorPreference, 2);
    EXPECT_EQ(publicDm.dmICMIntent, 9u);
}

}  // namespace
