// The colour lines of the job settings: correction, manual colour, balance, colour saver, density,
// colour model with its image adjustments and their limits, the ink lines and the colour
// preference with profile names.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plugin/pjl/pjl_color_correction.h"
#include "plugin/pjl/pjl_colour_writers.h"
#include "plugin/pjl/pjl_job_settings.h"
#include "pjl_test_fixture.h"
#include "standin/spooler.h"
#include "support/case_names.h"

namespace {

using pjltest::PjlFixture;
using Lines_t = std::vector<std::string>;

// Each test sets features, options and devmode bytes in the state inherited from PjlFixture, calls
// one or more WritePjl functions, and compares what they wrote. Lines() compares line by line,
// Writes() compares one entry per write, and Text() gives the whole output for substring searches.
class Colour : public PjlFixture {};

// Zero stands for no choice and writes nothing. The row with 9 expects the same line as 3, so a
// value above the known ones falls back to MANUAL instead of being dropped.
TEST_F(Colour, CorrectionModes)
{
    snapshot.features.insert("JobColorCorrection");
    const struct {
        BYTE value;
        const char* line;
    } cases[] = {{0, nullptr},
                 {1, "@PJL SET LCOLORCORRECTION=OFF\n"},
                 {2, "@PJL SET LCOLORCORRECTION=AUTO\n"},
                 {3, "@PJL SET LCOLORCORRECTION=MANUAL\n"},
                 {9, "@PJL SET LCOLORCORRECTION=MANUAL\n"}};
    for (const auto& c : cases) {
        // Each row must see its own output only, or the line of the row before would still be in
        // the comparison.
        ClearOutput();
        pdm().JobColorCorrection = c.value;
        WritePjlColorCorrection(Writer());
        EXPECT_EQ(Lines(), c.line ? Lines_t{c.line} : Lines_t{}) << int(c.value);
    }
    ClearOutput();
    // The value 1 wrote OFF in the table above, so an empty result here can only come from the
    // missing feature.
    snapshot.features.clear();
    pdm().JobColorCorrection = 1;
    WritePjlColorCorrection(Writer());
    EXPECT_TRUE(Lines().empty());
}

// Each object type needs its own feature, and a value outside 1 to 5 writes no line for that type.
// The three rounds together show each of the five values once.
TEST_F(Colour, ManualColourForTheObjectTypesTheModelHas)
{
    snapshot.features = {"JobCcRgbText", "JobCcRgbImages"};
    pdm().JobCcRgbText = 5;
    pdm().JobCcRgbGraphics = 1;  // the model has no feature for it
    pdm().JobCcRgbImages = 3;
    WritePjlManualColor(Writer());
    EXPECT_EQ(Lines(), (Lines_t{"@PJL SET LMANUALCOLORRGBTEXT=DISPLAYREALBLACK\n",
                                "@PJL SET LMANUALCOLORRGBIMAGE=VIVID\n"}));

    ClearOutput();
    snapshot.features = {"JobCcRgbText", "JobCcRgbGraphics", "JobCcRgbImages"};
    // 0 and 6 lie just outside the accepted range. All three features are present, so the missing
    // text and image lines are due to the values, and only graphics is written.
    pdm().JobCcRgbText = 0;
    pdm().JobCcRgbGraphics = 2;
    pdm().JobCcRgbImages = 6;
    WritePjlManualColor(Writer());
    EXPECT_EQ(Lines(), Lines_t{"@PJL SET LMANUALCOLORRGBGRAPHICS=SRGBVIVID\n"});

    // Text keeps the 0 from the round before and so stays silent. This round covers 4 and 1, the
    // two values not yet seen.
    ClearOutput();
    pdm().JobCcRgbGraphics = 4;
    pdm().JobCcRgbImages = 1;
    WritePjlManualColor(Writer());
    EXPECT_EQ(Lines(), (Lines_t{"@PJL SET LMANUALCOLORRGBGRAPHICS=OFF\n", "@PJL SET LMANUALCOLORRGBIMAGE=SRGBDISPLAY\n"}));
}

// The number goes out as signed decimal, so -3 must not turn into 253. A balance of 0 is a real
// setting and is still written, unlike the manual colour values, where 0 means no line.
TEST_F(Colour, BalanceIsSigned)
{
    snapshot.features = {"JobCbRedCyn", "JobCbGrnMag", "JobCbWhtBlk"};
    pdm().JobCbRedCyn = -3;
    pdm().JobCbGrnMag = 5;
    pdm().JobCbBluYel = 2;  // no feature
    pdm().JobCbWhtBlk = 0;
    WritePjlColorBalance(Writer());
    EXPECT_EQ(Lines(), (Lines_t{"@PJL SET LCOLORBALANCECYAN=-3\n", "@PJL SET LCOLORBALANCEMAGENTA=5\n",
                                "@PJL SET LCOLORBALANCEBLACK=0\n"}));
}

// JobColorBalance is tested through WritePjlJobSettings, with the feature and the value -3 the
// same in both runs, so only the switch can explain the difference. The output is searched rather
// than compared whole because the job settings may write other lines too.
TEST_F(Colour, BalanceOnlyWhenSwitchedOnInTheJobSettings)
{
    snapshot.features = {"JobCbRedCyn"};
    pdm().JobCbRedCyn = -3;
    pdm().JobColorBalance = 0;
    WritePjlJobSettings(pdevobj(), adapter, &snapshot, &buffer);
    EXPECT_EQ(Text().find("LCOLORBALANCE"), std::string::npos);
    ClearOutput();
    pdm().JobColorBalance = 1;
    WritePjlJobSettings(pdevobj(), adapter, &snapshot, &buffer);
    EXPECT_NE(Text().find("@PJL SET LCOLORBALANCECYAN=-3\n"), std::string::npos);
}

// Writes() is used here instead of Lines() because the two lines must arrive as a single write. An
// option other than on or off, such as Auto, writes neither of them.
TEST_F(Colour, SaverWritesBothLinesInOneWrite)
{
    snapshot.features = {"JobColorSaver"};
    const struct {
        const char* option;
        const char* text;
    } cases[] = {{"On", "@PJL SET LCOLORSAVER=ON\n@PJL SET ECONOMODE=ON\n"},
                 {"OFF", "@PJL SET LCOLORSAVER=OFF\n@PJL SET ECONOMODE=OFF\n"},
                 {"Auto", nullptr}};
    for (const auto& c : cases) {
        ClearOutput();
        Select("JobColorSaver", c.option);
        WritePjlColorSaver(Writer());
        EXPECT_EQ(Writes(), c.text ? Lines_t{c.text} : Lines_t{}) << c.option;
    }
    ClearOutput();
    // The option is still set to On, which gave both lines above, so the feature alone decides
    // this result.
    snapshot.features.clear();
    Select("JobColorSaver", "On");
    WritePjlColorSaver(Writer());
    EXPECT_TRUE(Writes().empty());
}

// A null saver leaves JobColorSaver unselected. The expected lines are listed in the order in
// which they are written.
struct DensityCase {
    const char* name;
    BYTE mode;
    BYTE mono;
    BYTE colour;
    std::vector<std::string> features;
    const char* saver;
    Lines_t lines;
};
void PrintTo(const DensityCase& c, std::ostream* os) { *os << c.name; }

class Density : public PjlFixture, public ::testing::WithParamInterface<DensityCase> {};

// The features are added to those already in the snapshot, not put in their place. Both toner
// values are set in every row, so the expected density also shows which of the two was read.
TEST_P(Density, Lines)
{
    const DensityCase& c = GetParam();
    pdm().TonerDarknessMode = c.mode;
    pdm().MonoTonerDarknessValue = c.mono;
    pdm().ColorTonerDarknessValue = c.colour;
    for (const auto& f : c.features) {
        snapshot.features.insert(f);
    }
    if (c.saver != nullptr) {
        Select("JobColorSaver", c.saver);
    }
    WritePjlDensity(Writer());
    EXPECT_EQ(Lines(), c.lines);
}

// The mono value is translated, not copied: 8 gives density 3, 4 gives 4, 6 gives 1 and 5 gives 5,
// with ECONOMODE on for 4 and 5 only. With the colour feature the colour value 2 gives density 2
// and no ECONOMODE line. The colour saver suppresses everything, but only if the model has its
// feature as well as the selected option.
INSTANTIATE_TEST_SUITE_P(
    Table, Density,
    ::testing::Values(
        DensityCase{"MonoEight", 1, 8, 2, {"MonoTonerDarknessValue"}, nullptr,
                    {"@PJL SET DENSITY=3\n", "@PJL SET ECONOMODE=OFF\n"}},
        DensityCase{"MonoFour", 1, 4, 2, {"MonoTonerDarknessValue"}, nullptr,
                    {"@PJL SET DENSITY=4\n", "@PJL SET ECONOMODE=ON\n"}},
        DensityCase{"MonoSix", 1, 6, 2, {"MonoTonerDarknessValue"}, nullptr,
                    {"@PJL SET DENSITY=1\n", "@PJL SET ECONOMODE=OFF\n"}},
        DensityCase{"MonoFive", 1, 5, 2, {"MonoTonerDarknessValue"}, nullptr,
                    {"@PJL SET DENSITY=5\n", "@PJL SET ECONOMODE=ON\n"}},
        DensityCase{"ColourModelUsesColourValue", 1, 8, 2, {"ColorTonerDarknessValue", "PrintInBW"}, nullptr,
                    {"@PJL SET DENSITY=2\n"}},
        DensityCase{"AutoMode", 0, 8, 2, {"MonoTonerDarknessValue"}, nullptr, {}},
        DensityCase{"NoDarknessFeature", 1, 8, 2, {"PrintInBW"}, nullptr, {}},
        DensityCase{"ColourSaverOn", 1, 8, 2, {"MonoTonerDarknessValue", "JobColorSaver"}, "ON", {}},
        DensityCase{"ColourSaverOnWithoutItsFeature", 1, 4, 2, {"MonoTonerDarknessValue"}, "ON",
                    {"@PJL SET DENSITY=4\n", "@PJL SET ECONOMODE=ON\n"}}),
    testsupport::PrintedName());

class ColourModel : public PjlFixture {
protected:
    // Clearing first lets a test call this repeatedly while changing one setting at a time. The
    // output stays in place afterwards, so Lines() and Writes() can still be used on the same run.
    std::string Model()
    {
        ClearOutput();
        WritePjlColorModel(Writer());
        return Text();
    }
};

// Tests compare these strings with the complete output, so an unexpected adjustment line after the
// model makes them fail.
constexpr const char* kBlack = "@PJL SET LCOLORMODEL=BLACK\n@PJL SET RENDERMODE=GRAYSCALE\n";
constexpr const char* kCmyk = "@PJL SET LCOLORMODEL=CMYK\n@PJL SET RENDERMODE=COLOR\n";

// The steps build on each other: each one keeps the settings of those before and changes only what
// is named.
TEST_F(ColourModel, BlackOrColour)
{
    // A mono model: black.
    EXPECT_EQ(Model(), kBlack);
    // Printing in colour on a colour model.
    snapshot.features.insert("PrintInBW");
    Select("PrintInBW", "Off");
    EXPECT_EQ(Model(), kCmyk);
    // Monochrome asked for, and the model has a mono colour mode.
    dm().dmColor = DMCOLOR_MONOCHROME;
    // Asking for monochrome is not enough. Without a Grayscale option for ColorMode the job is
    // still sent as CMYK, and adding that option on the next line is what turns it black.
    EXPECT_EQ(Model(), kCmyk);
    snapshot.AddOption("ColorMode", "Grayscale");
    EXPECT_EQ(Model(), kBlack);
    // Both lines go in one write.
    EXPECT_EQ(Writes().size(), 1u);
}

// The correction is on and brightness 3 has its feature, yet the expected output is empty. With
// JobColorOutput present this writer sends neither the model nor the adjustments;
// WritePjlInkColorModel is the one that names the model in the ink tests.
TEST_F(ColourModel, ModelsWithAColourOutputChoiceStopAfterTheModelName)
{
    snapshot.features = {"JobColorOutput", "JobRGBBrightness"};
    pdm().JobRGBCorrection = 1;
    pdm().JobRGBBrightness = 3;
    EXPECT_EQ(Model(), "");
}

TEST_F(ColourModel, GenericMonoModelIsAlwaysBlack)
{
    // The printer data must be in place before the first call. If it could not be set, the rest
    // would run against an ordinary model, so the test stops here.
    ASSERT_TRUE(UseTestPrinter({standin::PrinterDataValue::Binary(u"PrinterSelection", {2}),
                                standin::PrinterDataValue::Binary(u"PrinterModel", {2})}));

    // On an ordinary model these settings would give other results: PrintInBW set to Off gives
    // CMYK, and JobColorOutput gives no output. The black pair therefore shows that the generic
    // mono check comes before both.
    snapshot.features = {"PrintInBW", "JobColorOutput"};
    Select("PrintInBW", "Off");
    EXPECT_EQ(Model(), kBlack);
    snapshot.features.erase("JobColorOutput");
    // Written once, not again as the job's own model.
    EXPECT_EQ(Model(), kBlack);
}

// Brightness is signed and can go below zero, while contrast and saturation are unsigned bytes.
struct AdjustmentCase {
    const char* name;
    signed char brightness;
    BYTE contrast;
    BYTE saturation;
    Lines_t lines;
};
void PrintTo(const AdjustmentCase& c, std::ostream* os) { *os << c.name; }

class ImageAdjustment : public ColourModel, public ::testing::WithParamInterface<AdjustmentCase> {};

TEST_P(ImageAdjustment, RgbLimits)
{
    const AdjustmentCase& c = GetParam();
    snapshot.features = {"PrintInBW", "JobRGBBrightness", "JobRGBContrast", "JobRGBSaturation"};
    Select("PrintInBW", "Off");
    // Saturation is written for colour jobs only, so without this the third expected line would be
    // missing.
    dm().dmColor = DMCOLOR_COLOR;
    pdm().JobRGBCorrection = 1;
    pdm().JobRGBBrightness = c.brightness;
    pdm().JobRGBContrast = c.contrast;
    pdm().JobRGBSaturation = c.saturation;
    Model();
    Lines_t lines = Lines();
    // The erase below moves two places from the start, which would be undefined behaviour on a
    // shorter vector.
    ASSERT_GE(lines.size(), 2u);
    lines.erase(lines.begin(), lines.begin() + 2);  // the colour model
    EXPECT_EQ(lines, c.lines);
}

// Brightness is accepted from -6 to 6, contrast and saturation up to 5. A value outside is
// replaced by 0, not cut to the nearest limit: -7 gives 0 and not -6, and a contrast of 6 gives 0
// and not 5. The line is still written in that case.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageAdjustment,
    ::testing::Values(AdjustmentCase{"InRange", -6, 5, 5,
                                     {"@PJL SET LIMAGEBRIGHTNESS=-6\n", "@PJL SET LIMAGECONTRAST=5\n",
                                      "@PJL SET LIMAGESATURATION=5\n"}},
                      AdjustmentCase{"UpperBrightness", 6, 0, 0,
                                     {"@PJL SET LIMAGEBRIGHTNESS=6\n", "@PJL SET LIMAGECONTRAST=0\n",
                                      "@PJL SET LIMAGESATURATION=0\n"}},
                      AdjustmentCase{"OutOfRangeSentAsZero", -7, 6, 6,
                                     {"@PJL SET LIMAGEBRIGHTNESS=0\n", "@PJL SET LIMAGECONTRAST=0\n",
                                      "@PJL SET LIMAGESATURATION=0\n"}},
                      AdjustmentCase{"BrightnessSeven", 7, 200, 255,
                                     {"@PJL SET LIMAGEBRIGHTNESS=0\n", "@PJL SET LIMAGECONTRAST=0\n",
                                      "@PJL SET LIMAGESATURATION=0\n"}}),
    testsupport::PrintedName());

// Monochrome without a Grayscale ColorMode option still gives the CMYK model, so the first result
// shows that the saturation line depends on dmColor and not on the model line.
TEST_F(ColourModel, SaturationOnlyForColourJobsWithRgbCorrection)
{
    snapshot.features = {"PrintInBW", "JobRGBSaturation"};
    Select("PrintInBW", "Off");
    pdm().JobRGBCorrection = 1;
    pdm().JobRGBSaturation = 2;
    dm().dmColor = DMCOLOR_MONOCHROME;
    EXPECT_EQ(Model(), kCmyk);
    dm().dmColor = DMCOLOR_COLOR;
    EXPECT_EQ(Model(), std::string(kCmyk) + "@PJL SET LIMAGESATURATION=2\n");
}

// There is no PrintInBW feature here, so the model is black and the grey settings apply. Contrast
// 9 is out of range and goes out as 0, as in the RGB case.
TEST_F(ColourModel, GreyCorrection)
{
    snapshot.features = {"JobGreyBrightness", "JobGreyContrast", "JobGreyCorrection"};
    pdm().JobGreyBrightness = -2;
    pdm().JobGreyContrast = 9;
    pdm().JobGreyCorrection = 2;
    EXPECT_EQ(Model(), std::string(kBlack) +
                           "@PJL SET LIMAGEBRIGHTNESS=-2\n@PJL SET LIMAGECONTRAST=0\n@PJL SET LCOLORCORRECTION=AUTO\n");
    // Correction 1 writes only OFF. Brightness and contrast keep their values and features but are
    // left out, so they go with correction 2 and not with 1.
    pdm().JobGreyCorrection = 1;
    EXPECT_EQ(Model(), std::string(kBlack) + "@PJL SET LCOLORCORRECTION=OFF\n");
    snapshot.features.erase("JobGreyCorrection");
    EXPECT_EQ(Model(), kBlack);
}

// In wingdi.h a dmColor of 1 is monochrome and 2 is colour. The value 0 is neither, and then
// jobColorOutput decides.
struct InkCase {
    const char* name;
    SHORT dmColor;
    BYTE jobColorOutput;
    BYTE blackInk;
    BYTE colourInk;
    Lines_t lines;  // LCOLORMODEL and LINKSET
};
void PrintTo(const InkCase& c, std::ostream* os) { *os << c.name; }

class Ink : public PjlFixture, public ::testing::WithParamInterface<InkCase> {};

// Both writers run into the same buffer, model first, so a row also checks that they agree on
// whether the job is black or colour.
TEST_P(Ink, Lines)
{
    const InkCase& c = GetParam();
    snapshot.features = {"JobColorOutput", "JobBlackInkToUse", "JobColorInkToUse"};
    dm().dmColor = c.dmColor;
    pdm().JobColorOutput = c.jobColorOutput;
    pdm().JobBlackInkToUse = c.blackInk;
    pdm().JobColorInkToUse = c.colourInk;
    WritePjlInkColorModel(Writer());
    WritePjlInkSet(Writer());
    EXPECT_EQ(Lines(), c.lines);
}

// A black job reads the black ink value and a colour job the colour one: in UnsetAskingForBlack
// the inks are 1 and 2, and 1 gives COMPOSITEBLACK. The value 2 means BLACKONLY for black but
// COMPOSITEONLY for colour, and 7 falls back to AUTOMATIC. With dmColor 0, a jobColorOutput of 1
// means black and 0 means colour; 2 is neither, so both writers stay silent.
INSTANTIATE_TEST_SUITE_P(
    Table, Ink,
    ::testing::Values(
        InkCase{"Monochrome", 1, 0, 2, 2, {"@PJL SET LCOLORMODEL=BLACK\n", "@PJL SET LINKSET=BLACKONLY\n"}},
        InkCase{"Colour", 2, 1, 2, 2, {"@PJL SET LCOLORMODEL=CMYK\n", "@PJL SET LINKSET=COMPOSITEONLY\n"}},
        InkCase{"UnsetAskingForBlack", 0, 1, 1, 2, {"@PJL SET LCOLORMODEL=BLACK\n", "@PJL SET LINKSET=COMPOSITEBLACK\n"}},
        InkCase{"UnsetAskingForColour", 0, 0, 2, 1, {"@PJL SET LCOLORMODEL=CMYK\n", "@PJL SET LINKSET=COMPOSITEBLACK\n"}},
        InkCase{"OtherInkValues", 2, 0, 0, 7, {"@PJL SET LCOLORMODEL=CMYK\n", "@PJL SET LINKSET=AUTOMATIC\n"}},
        InkCase{"UnsetAndNeither", 0, 2, 1, 1, {}}),
    testsupport::PrintedName());

// The ink set needs two things, JobColorOutput and an ink feature. Each half of the test supplies
// only one of them.
TEST_F(Colour, InkLinesNeedTheColourOutputChoice)
{
    snapshot.features = {"JobBlackInkToUse"};
    dm().dmColor = DMCOLOR_MONOCHROME;
    WritePjlInkColorModel(Writer());
    WritePjlInkSet(Writer());
    EXPECT_TRUE(Lines().empty());
    snapshot.features = {"JobColorOutput"};
    WritePjlInkSet(Writer());
    EXPECT_TRUE(Lines().empty());
}

struct PreferenceCase {
    const char* name;
    std::u16string profile;
    BYTE preference;
    const char* line;
};
void PrintTo(const PreferenceCase& c, std::ostream* os) { *os << c.name; }

class ColourPreference : public PjlFixture, public ::testing::WithParamInterface<PreferenceCase> {};

TEST_P(ColourPreference, Line)
{
    const PreferenceCase& c = GetParam();
    snapshot.features = {"JobColorPreference"};
    // A profile whose file name is in this list counts as the model's own. The name is found even
    // when the profile is given with its folder.
    snapshot.iccFiles = {u"QndPhoto.icc", u""};
    pdm().JobColorPreference = c.preference;
    WCHAR profile[260] = {};
    pjltest::SetField(profile, c.profile);
    WritePjlColorPreference(Writer(), profile);
    EXPECT_EQ(Lines(), c.line ? Lines_t{c.line} : Lines_t{});
}

// An own profile gives CUSTOM whatever the preference byte says. No profile, a name containing
// sRGB or IEC, or the model's own file leaves the choice to the byte: 1 is IMAGE, 2 is GRAPHIC,
// and 0 and 3 both give OBJECT.
INSTANTIATE_TEST_SUITE_P(
    Table, ColourPreference,
    ::testing::Values(
        PreferenceCase{"NoProfileImage", u"", 1, "@PJL SET LCTPREFERENCE=IMAGE\n"},
        PreferenceCase{"NoProfileGraphic", u"", 2, "@PJL SET LCTPREFERENCE=GRAPHIC\n"},
        PreferenceCase{"NoProfileObject", u"", 0, "@PJL SET LCTPREFERENCE=OBJECT\n"},
        PreferenceCase{"OwnProfile", u"C:\\Profiles\\Studio.icm", 1, "@PJL SET LCTPREFERENCE=CUSTOM\n"},
        PreferenceCase{"StandardProfile", u"C:\\Profiles\\sRGB Color Space Profile.icm", 2,
                       "@PJL SET LCTPREFERENCE=GRAPHIC\n"},
        PreferenceCase{"ContainsSrgb", u"MysRGBvariant.icc", 1, "@PJL SET LCTPREFERENCE=IMAGE\n"},
        PreferenceCase{"ContainsIec", u"IEC61966-2.1.icc", 3, "@PJL SET LCTPREFERENCE=OBJECT\n"},
        // The substring tests count letter case.
        PreferenceCase{"SrgbOtherCase", u"srgb.icc", 1, "@PJL SET LCTPREFERENCE=CUSTOM\n"},
        PreferenceCase{"ModelsOwnIccFile", u"C:\\Color\\QndPhoto.icc", 1, "@PJL SET LCTPREFERENCE=IMAGE\n"}),
    testsupport::PrintedName());

TEST_F(Colour, PreferenceRulesBeforeTheProfile)
{
    WCHAR profile[260] = {};
    pjltest::SetField(profile, u"Studio.icm");
    // Black job on a model with a colour output choice.
    snapshot.features = {"JobColorOutput", "JobColorPreference", "JobAdvancedColorOptions"};
    dm().dmColor = DMCOLOR_MONOCHROME;
    // Set before the first call on purpose: the black job must give IMAGE even with advanced
    // options on and an own profile present. The second call changes only dmColor and then gets
    // CUSTOM.
    pdm().JobAdvancedColorOptions = 1;
    WritePjlColorPreference(Writer(), profile);
    EXPECT_EQ(Lines(), Lines_t{"@PJL SET LCTPREFERENCE=IMAGE\n"});
    // Advanced colour options.
    ClearOutput();
    dm().dmColor = DMCOLOR_COLOR;
    WritePjlColorPreference(Writer(), profile);
    EXPECT_EQ(Lines(), Lines_t{"@PJL SET LCTPREFERENCE=CUSTOM\n"});
    // Neither feature: nothing.
    ClearOutput();
    snapshot.features = {};
    WritePjlColorPreference(Writer(), profile);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Colour, ProfileNameFillingItsFieldIsReadWithinIt)
{
    snapshot.features = {"JobColorPreference"};
    pdm().JobColorPreference = 2;
    // 260 characters without a terminator, then "sRGB" in memory that is not part of the name.
    struct {
        // The two arrays have the same element type and lie next to each other, so a read past the
        // end of the name runs straight into the next one. It would find sRGB there and answer
        // GRAPHIC from the preference 2 instead of CUSTOM.
        WCHAR name[260];
        WCHAR after[8];
    } escape{};
    std::fill(std::begin(escape.name), std::end(escape.name), u'p');
    pjltest::SetField(escape.after, u"sRGB");
    WritePjlColorPreference(Writer(), escape.name);
    EXPECT_EQ(Lines(), Lines_t{"@PJL SET LCTPREFERENCE=CUSTOM\n"});
}

}  // namespace
