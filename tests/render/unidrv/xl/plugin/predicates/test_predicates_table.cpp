// The feature and option predicates: for GPD selections and model contents, the answer.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "plugin/predicates/colour_predicates.h"
#include "plugin/predicates/feature_predicates.h"
#include "plugin/predicates/finishing_predicates.h"
#include "plugin/predicates/layout_predicates.h"
#include "plugin/predicates/paper_predicates.h"
#include "plugin/callbacks/paper_size_info.h"
#include "pjl_test_fixture.h"
#include "standin/spooler_forms.h"
#include "support/case_names.h"

namespace {

using pjltest::PjlFixture;
using Options = std::vector<std::pair<std::string, std::string>>;

// One row is a question together with the whole world it is asked in. The test loads the
// selections into the helper, the features and options into the snapshot and the changes into the
// private DEVMODE, then calls ask and compares the answer. Yes-or-no predicates and those that
// return a number share the int result, so a single table serves both.
struct PredicateCase {
    const char* name;
    std::function<int(PDEVOBJ, DriverHelperAdapter*, GdlSnapshot*)> ask;
    std::map<std::string, std::string> selections;
    std::vector<std::string> features;
    Options options;
    std::function<void(PrivateDevmode&)> devmode;
    int expected;
};
// It must stay beside PredicateCase, because googletest looks it up through the argument's
// namespace; it makes a failing row show its name.
void PrintTo(const PredicateCase& c, std::ostream* os) { *os << c.name; }

class Predicates : public PjlFixture, public ::testing::WithParamInterface<PredicateCase> {};

TEST_P(Predicates, Answer)
{
    const PredicateCase& c = GetParam();
    // This replaces the whole map, so a setting that the row does not list cannot be read.
    helper.settings = c.selections;
    for (const auto& f : c.features) {
        snapshot.features.insert(f);
    }
    for (const auto& [feature, option] : c.options) {
        // The option's feature is added along with it, so a row that lists an option need not list
        // the feature as well.
        snapshot.AddOption(feature, option);
    }
    // Rows that pass {} hold an empty std::function, and calling one would throw
    // std::bad_function_call.
    if (c.devmode) {
        c.devmode(pdm());
    }
    EXPECT_EQ(c.ask(pdevobj(), adapter, &snapshot), c.expected);
}

// The wrappers from here on bring predicates with different parameters to the one signature that
// the table stores. Where the snapshot is left unnamed, the predicate does not take it, so the
// features and options of a row cannot affect its answer.
int PrintInBWOff(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot* s) { return IsPrintInBWOff(d, a, s); }
int FoldInstalled(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot*) { return IsFoldInstalled(d, a); }
int HolePunchInstalled(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot*) { return IsHolePunchInstalled(d, a); }
int OffsetInstalled(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot*) { return IsOffsetInstalled(d, a); }
int ColorSaverOn(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot*) { return IsColorSaverOn(d, a); }
int JobColorOutput(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot* s) { return HasJobColorOutput(d, a, s); }
int PosterSize(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot*) { return GetPosterSize(d, a); }
int CropMarks(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot*) { return IsPosterCropMarksOn(d, a); }
int FitToPaper(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot*) { return IsFitToPaper(d, a); }
int NUpDirection(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot*) { return GetNUpDirection(d, a); }
// This predicate takes the private DEVMODE rather than the device, so the wrapper fetches it from
// pOEMDM, the same record that the row's devmode step has changed.
int Booklet(PDEVOBJ d, DriverHelperAdapter*, GdlSnapshot*)
{
    return IsBookletActive(static_cast<const PrivateDevmode*>(d->pOEMDM));
}
int HolePunchActive(PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot* s) { return IsHolePunchActive(d, a, s); }
// The code is captured by value because the returned function runs long after this parameter is
// gone.
std::function<int(PDEVOBJ, DriverHelperAdapter*, GdlSnapshot*)> PaperCode(DWORD code)
{
    return [code](PDEVOBJ d, DriverHelperAdapter* a, GdlSnapshot* s) { return IsPaperCodeSupported(d, a, s, code); };
}

// Returns the DEVMODE step of a row, with the count captured by value for the later call.
auto Holes(BYTE n)
{
    return [n](PrivateDevmode& p) { p.NumberOfHolePunch = n; };
}
// Sets both fields that the booklet rows vary, so that each row changes just one of them from the
// positive case Bind(1, 0x01).
auto Bind(BYTE bind, BYTE layout)
{
    return [bind, layout](PrivateDevmode& p) {
        p.JobBindAllDocuments = bind;
        p.PageLayoutFlags = layout;
    };
}

// Poster size is the side of a square: 4, 9 and 16 pages give 2, 3 and 4, while 1 and 2 give 0. An
// unknown N-up direction gives 0, the same answer as RightBottom. Most selections match in either
// case, but FITTOPAPER must match exactly. JobColorOutput asks for the feature in the model, so a
// selection alone gives 0. Hole punching is active only with the feature, the installed option and
// a fitting count together: 1 passes, 0 and 4 do not. Paper code 5 gives 0 although the model has
// a paper size.
INSTANTIATE_TEST_SUITE_P(
    Table, Predicates,
    ::testing::Values(
        PredicateCase{"PrintInBWOff", PrintInBWOff, {{"PrintInBW", "Off"}}, {"PrintInBW"}, {}, {}, 1},
        PredicateCase{"PrintInBWOffLowerCase", PrintInBWOff, {{"PrintInBW", "off"}}, {"PrintInBW"}, {}, {}, 1},
        PredicateCase{"PrintInBWOn", PrintInBWOff, {{"PrintInBW", "On"}}, {"PrintInBW"}, {}, {}, 0},
        PredicateCase{"PrintInBWOffWithoutFeature", PrintInBWOff, {{"PrintInBW", "Off"}}, {}, {}, {}, 0},
        PredicateCase{"FoldInstalled", FoldInstalled, {{"Fold", "Installed"}}, {}, {}, {}, 1},
        PredicateCase{"FoldInstalledLowerCase", FoldInstalled, {{"Fold", "installed"}}, {}, {}, {}, 1},
        PredicateCase{"FoldTrue", FoldInstalled, {{"Fold", "True"}}, {}, {}, {}, 1},
        PredicateCase{"FoldNotInstalled", FoldInstalled, {{"Fold", "NotInstalled"}}, {}, {}, {}, 0},
        PredicateCase{"FoldUnreadable", FoldInstalled, {}, {}, {}, {}, 0},
        PredicateCase{"HolePunchTrue", HolePunchInstalled, {{"HolePunch", "True"}}, {}, {}, {}, 1},
        PredicateCase{"HolePunchFalse", HolePunchInstalled, {{"HolePunch", "False"}}, {}, {}, {}, 0},
        PredicateCase{"OffsetInstalled", OffsetInstalled, {{"Offset", "Installed"}}, {}, {}, {}, 1},
        PredicateCase{"OffsetEmpty", OffsetInstalled, {{"Offset", ""}}, {}, {}, {}, 0},
        PredicateCase{"ColorSaverOn", ColorSaverOn, {{"JobColorSaver", "on"}}, {}, {}, {}, 1},
        PredicateCase{"ColorSaverOff", ColorSaverOn, {{"JobColorSaver", "OFF"}}, {}, {}, {}, 0},
        PredicateCase{"JobColorOutputFeature", JobColorOutput, {}, {"JobColorOutput"}, {}, {}, 1},
        PredicateCase{"JobColorOutputSelectedOnly", JobColorOutput, {{"JobColorOutput", "Color"}}, {}, {}, {}, 0},
        PredicateCase{"PosterOnePage", PosterSize, {{"PagePoster", "1"}}, {}, {}, {}, 0},
        PredicateCase{"PosterFourPages", PosterSize, {{"PagePoster", "4"}}, {}, {}, {}, 2},
        PredicateCase{"PosterNinePages", PosterSize, {{"PagePoster", "9"}}, {}, {}, {}, 3},
        PredicateCase{"PosterSixteenPages", PosterSize, {{"PagePoster", "16"}}, {}, {}, {}, 4},
        PredicateCase{"PosterTwoPages", PosterSize, {{"PagePoster", "2"}}, {}, {}, {}, 0},
        PredicateCase{"CropMarksOn", CropMarks, {{"PagePosterCropMarks", "ON"}}, {}, {}, {}, 1},
        PredicateCase{"CropMarksOff", CropMarks, {{"PagePosterCropMarks", "Off"}}, {}, {}, {}, 0},
        PredicateCase{"FitToPaper", FitToPaper, {{"PageScaling", "FITTOPAPER"}}, {}, {}, {}, 1},
        PredicateCase{"FitToPaperOtherCase", FitToPaper, {{"PageScaling", "FitToPaper"}}, {}, {}, {}, 0},
        PredicateCase{"FitToPaperCustom", FitToPaper, {{"PageScaling", "CUSTOM"}}, {}, {}, {}, 0},
        PredicateCase{"NUpRightBottom", NUpDirection, {{"JobNUpPresentationDirection", "RightBottom"}}, {}, {}, {}, 0},
        PredicateCase{"NUpBottomRight", NUpDirection, {{"JobNUpPresentationDirection", "BottomRight"}}, {}, {}, {}, 1},
        PredicateCase{"NUpLeftBottom", NUpDirection, {{"JobNUpPresentationDirection", "leftbottom"}}, {}, {}, {}, 2},
        PredicateCase{"NUpBottomLeft", NUpDirection, {{"JobNUpPresentationDirection", "BottomLeft"}}, {}, {}, {}, 3},
        PredicateCase{"NUpOther", NUpDirection, {{"JobNUpPresentationDirection", "TopLeft"}}, {}, {}, {}, 0},
        PredicateCase{"BookletBound", Booklet, {}, {}, {}, Bind(1, 0x01), 1},
        PredicateCase{"BookletNUp", Booklet, {}, {}, {}, Bind(1, 0x02), 0},
        PredicateCase{"BookletNotBound", Booklet, {}, {}, {}, Bind(0, 0x01), 0},
        PredicateCase{"HolePunchActive", HolePunchActive, {{"HolePunch", "Installed"}}, {"HolePunch"}, {}, Holes(1),
                      1},
        PredicateCase{"HolePunchActiveOff", HolePunchActive, {{"HolePunch", "Installed"}}, {"HolePunch"}, {},
                      Holes(4), 0},
        PredicateCase{"HolePunchActiveNone", HolePunchActive, {{"HolePunch", "Installed"}}, {"HolePunch"}, {},
                      Holes(0), 0},
        PredicateCase{"HolePunchActiveNoFeature", HolePunchActive, {{"HolePunch", "Installed"}}, {}, {}, Holes(2), 0},
        PredicateCase{"HolePunchActiveNotInstalled", HolePunchActive, {{"HolePunch", "NotInstalled"}}, {"HolePunch"},
                      {}, Holes(2), 0},
        PredicateCase{"PaperCodeA4", PaperCode(9), {}, {}, {{"PaperSize", "A4"}}, {}, 1},
        PredicateCase{"PaperCodeA4Missing", PaperCode(9), {}, {}, {{"PaperSize", "A3"}}, {}, 0},
        PredicateCase{"PaperCodeNotInTable", PaperCode(5), {}, {}, {{"PaperSize", "A4"}}, {}, 0},
        PredicateCase{"PaperCodeLetter", PaperCode(1), {}, {}, {{"PaperSize", "LETTER"}}, {}, 1},
        // Snapshot lookups compare keywords exactly.
        PredicateCase{"PaperCodeLetterOtherCase", PaperCode(1), {}, {}, {{"PaperSize", "Letter"}}, {}, 0}),
    testsupport::PrintedName());

using PredicateGuards = PjlFixture;

// Everything a positive answer needs is set up first, as in the table rows that give 1, so the
// zeros for hole punching and for paper code 9 can only come from the record that is missing.
TEST_F(PredicateGuards, MissingRecordsGiveFalse)
{
    Select("HolePunch", "Installed");
    snapshot.AddOption("PaperSize", "A4");
    snapshot.features.insert("HolePunch");
    pdm().NumberOfHolePunch = 1;
    EXPECT_EQ(IsHolePunchActive(pdevobj(), adapter, nullptr), 0);
    EXPECT_FALSE(IsPaperCodeSupported(pdevobj(), adapter, nullptr, 9));
    EXPECT_FALSE(IsBookletActive(nullptr));
    // Only the device's pointer is cleared; pdm() still reaches the record itself. The paper code
    // check then fails too, although the snapshot still has A4.
    device.device.pOEMDM = nullptr;
    EXPECT_EQ(IsHolePunchActive(pdevobj(), adapter, &snapshot), 0);
    EXPECT_FALSE(IsPaperCodeSupported(pdevobj(), adapter, &snapshot, 9));
    EXPECT_FALSE(IsFoldInstalled(nullptr, adapter));
    // A missing adapter gives 0, the same value as for a poster of one page.
    EXPECT_EQ(GetPosterSize(pdevobj(), nullptr), 0);
}

using PaperSizeOption = PjlFixture;

TEST_F(PaperSizeOption, CopiesTheOptionCutTo255Bytes)
{
    char option[kFeatureOptionFixedSize];
    // Filling the buffer with a nonzero byte means the terminator after A4 has to come from the
    // call and cannot be left over from zeroed memory.
    std::memset(option, 'x', sizeof option);
    Select("PaperSize", "A4");
    ASSERT_TRUE(GetPaperSizeOption(pdevobj(), adapter, option));
    EXPECT_STREQ(option, "A4");

    // Of the 300 characters, 255 are kept and a terminator follows them. Cutting still counts as
    // success, so a caller is not told that the text was shortened.
    Select("PaperSize", std::string(300, 'P'));
    ASSERT_TRUE(GetPaperSizeOption(pdevobj(), adapter, option));
    EXPECT_EQ(std::string(option), std::string(255, 'P'));
}

// Nothing is selected, so the helper has no PaperSize to answer with. The old text must survive,
// which lets a caller put a default in the buffer before the call.
TEST_F(PaperSizeOption, UnreadableLeavesTheBuffer)
{
    char option[kFeatureOptionFixedSize] = "kept";
    EXPECT_FALSE(GetPaperSizeOption(pdevobj(), adapter, option));
    EXPECT_STREQ(option, "kept");
}

// Prepares the model's side of the lookup: the name in the DEVMODE leads through optionForName to
// a keyword, and the keyword leads to the sizes in paper. The units stay at zero, so each test
// that expects model sizes sets them itself.
class PaperInfo : public PjlFixture {
protected:
    PaperInfo()
    {
        pjltest::SetField(pdm().FitToPageSizeName, u"A4");
        // The key is the display name as wide text and the value is the option keyword, which is
        // also the key into paper below.
        snapshot.optionForName[u"A4"] = "A4";
        // Page 8.25 x 11.75 inches, imageable 8.0 x 11.5, in 1200 units per inch.
        snapshot.paper["A4"] = {9900, 14100, 9600, 13800};
    }
};

TEST_F(PaperInfo, SizesOfTheModelsPaperOption)
{
    snapshot.horizontalUnits = 1200;
    snapshot.verticalUnits = 1200;
    PaperSizeInfo info{};
    ASSERT_EQ(GetPaperSizeInfo(&info, pdevobj(), &snapshot, adapter), 148u);
    EXPECT_EQ(std::u16string(info.formName), u"A4");
    EXPECT_FLOAT_EQ(info.paperWidth, 8.25f);
    EXPECT_FLOAT_EQ(info.paperHeight, 11.75f);
    EXPECT_FLOAT_EQ(info.imageableWidth, 8.0f);
    EXPECT_FLOAT_EQ(info.imageableHeight, 11.5f);
}

TEST_F(PaperInfo, PrinterFormInInchesLessTheCustomPaperMargins)
{
    // Windows forms are measured in thousandths of a millimetre, 25400 to the inch, so this one is
    // 215900 / 25400 = 8.5 by 279400 / 25400 = 11 inches. The name is not in optionForName, so the
    // model has no option for it and the sizes come from the printer's form.
    standin::AddForm(standin::FormDefinition::Make(FORM_USER, u"Office Letter", 215900, 279400));
    pjltest::SetField(pdm().FitToPageSizeName, u"Office Letter");
    // The custom paper units apply to the offsets, and each offset is taken off twice, once for
    // each side: 150 / 1200 = 0.125 leaves 8.5 - 0.25 = 8.25, and 600 / 1200 = 0.5 leaves 11 - 1 =
    // 10. The horizontal and vertical units are still zero here, so a form does not depend on
    // them.
    snapshot.customPaperUnits = 1200;
    snapshot.customPaperXOffset = 150;  // 1/8 inch on each side
    snapshot.customPaperYOffset = 600;
    PaperSizeInfo info{};
    ASSERT_EQ(GetPaperSizeInfo(&info, pdevobj(), &snapshot, adapter), 148u);
    EXPECT_EQ(std::u16string(info.formName), u"Office Letter");
    EXPECT_FLOAT_EQ(info.paperWidth, 8.5f);
    EXPECT_FLOAT_EQ(info.paperHeight, 11.0f);
    EXPECT_FLOAT_EQ(info.imageableWidth, 8.25f);
    EXPECT_FLOAT_EQ(info.imageableHeight, 10.0f);
}

TEST_F(PaperInfo, UnitsOfZeroLeaveTheirSizesAtZero)
{
    // Only the vertical units stay at zero. The heights must then be 0 instead of the result of a
    // division by zero, while the width is still worked out and the call still succeeds.
    snapshot.horizontalUnits = 1200;
    PaperSizeInfo info{};
    ASSERT_EQ(GetPaperSizeInfo(&info, pdevobj(), &snapshot, adapter), 148u);
    EXPECT_FLOAT_EQ(info.paperWidth, 8.25f);
    EXPECT_FLOAT_EQ(info.paperHeight, 0.0f);
    EXPECT_FLOAT_EQ(info.imageableHeight, 0.0f);
}

TEST_F(PaperInfo, NameFillingItsFieldIsTerminatedInTheRecord)
{
    const std::u16string longName(65, u'N');
    // SetField would cut the text and end it with a terminator, so the 65 characters are copied
    // directly to leave the name without one. The record keeps 64 of them and ends with its own
    // terminator. The call returns 148 although the test gives this name neither a model option
    // nor a form.
    std::copy(longName.begin(), longName.end(), pdm().FitToPageSizeName);
    PaperSizeInfo info{};
    ASSERT_EQ(GetPaperSizeInfo(&info, pdevobj(), &snapshot, adapter), 148u);
    EXPECT_EQ(std::u16string(info.formName), std::u16string(64, u'N'));
}

TEST_F(PaperInfo, NothingWithoutANameOrRecords)
{
    PaperSizeInfo info{};
    // The value marks the record, so the last check shows that none of the refused calls wrote to
    // the width, not even to reset it.
    info.paperWidth = 1.5f;
    EXPECT_EQ(GetPaperSizeInfo(nullptr, pdevobj(), &snapshot, adapter), 0u);
    EXPECT_EQ(GetPaperSizeInfo(&info, pdevobj(), nullptr, adapter), 0u);
    // An empty name means that no paper was chosen, so the call returns 0 even though the snapshot
    // and the device are both present.
    pjltest::SetField(pdm().FitToPageSizeName, u"");
    EXPECT_EQ(GetPaperSizeInfo(&info, pdevobj(), &snapshot, adapter), 0u);
    device.device.pOEMDM = nullptr;
    EXPECT_EQ(GetPaperSizeInfo(&info, pdevobj(), &snapshot, adapter), 0u);
    EXPECT_FLOAT_EQ(info.paperWidth, 1.5f);
}

}  // namespace
