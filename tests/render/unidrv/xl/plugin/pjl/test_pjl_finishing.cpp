// The finishing lines: the staple, fold, punch and offset tables, and which units are available.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plugin/pjl/pjl_finishing.h"
#include "pjl_test_fixture.h"
#include "support/case_names.h"

namespace {

using Texts = std::vector<std::string>;

// These two names are passed to WritePjlFinishing and are also the keys for Select and AddOption.
// Both uses must agree, or the writer would look up a selection that the test never made.
constexpr const char* kStaple = "JobStapleAllDocuments";
constexpr const char* kOffset = "JobJobOffset";

// Each test marks a unit as installed, gives the model its feature, makes a selection and compares
// the result of Run(). The defaults describe a page on which front and back staples keep their
// sides, so only the tests about the swap need to touch the page setup.
class Finishing : public pjltest::PjlFixture {
protected:
    Finishing()
    {
        dm().dmOrientation = DMORIENT_PORTRAIT;
        // Devmode lengths are in tenths of a millimetre, so this is 279.4 mm, below the 330.2 mm
        // at which front and back change places.
        dm().dmPaperLength = 2794;
        pdm().NUpPagesPerSheet = 1;
    }
    // The stapler counts only when it is both selected as installed and present as a feature. The
    // model's option for the selection is not added here, so that tests can check the result
    // without it.
    void InstallStapler(const char* selection)
    {
        Select("Staple", "Installed");
        snapshot.features.insert("Staple");
        Select(kStaple, selection);
    }
    // Returns one string for each write, so a two-line command is a single entry. The output is
    // cleared first, which lets a test call this after every change.
    Texts Run()
    {
        ClearOutput();
        WritePjlFinishing(pdevobj(), adapter, kStaple, kOffset, &snapshot, &buffer);
        return Writes();
    }
};

// The rows hold bare pointers, so the expected texts must outlive the table.
struct StapleCase {
    const char* selection;
    const char* requiredOption;  // null: none needed
    const char* text;            // null: nothing
};
void PrintTo(const StapleCase& c, std::ostream* os) { *os << c.selection; }

class Staple : public Finishing, public ::testing::WithParamInterface<StapleCase> {};

// Builds the pair that goes out as one write: stapling is switched on first, then the position is
// named.
std::string On(const char* value) { return std::string("@PJL SET LSTAPLE=ON\n@PJL SET LSTAPLE=") + value + "\n"; }

// A row with a required option runs twice with the same selection, first without the option and
// then with it. The first run shows that the option is really needed and does not merely happen to
// be present.
TEST_P(Staple, WrittenWhenTheModelHasTheOption)
{
    const StapleCase& c = GetParam();
    InstallStapler(c.selection);
    if (c.requiredOption != nullptr) {
        // Without the option nothing is written.
        EXPECT_TRUE(Run().empty());
        snapshot.AddOption(kStaple, c.requiredOption);
    }
    EXPECT_EQ(Run(), c.text ? Texts{c.text} : Texts{});
}

// These are named objects because the table stores only their c_str() pointers. The pointer of a
// temporary On() result would dangle once the table had been built.
const std::string kOnFront = On("FRONT");
const std::string kOnBack = On("BACK");
const std::string kOnDual = On("DUAL");
const std::string kOnDoubleDual = On("DOUBLEDUAL");
const std::string kOnLeft = On("LEFT");
const std::string kOnRight = On("RIGHT");
const std::string kOnTop = On("TOP");
const std::string kOnBottom = On("BOTTOM");
const std::string kOnLeftDual = On("LEFTDUAL");
const std::string kOnRightDual = On("RIGHTDUAL");
const std::string kOnTopDual = On("TOPDUAL");
const std::string kOnBottomDual = On("BOTTOMDUAL");
const std::string kOnDdLeft = On("DOUBLEDUALLEFT");
const std::string kOnDdRight = On("DOUBLEDUALRIGHT");
const std::string kOnDdTop = On("DOUBLEDUALTOP");
const std::string kOnDdBottom = On("DOUBLEDUALBOTTOM");

// Most positions come in two spellings that need the same option and give the same text. Printer
// default selections write nothing, while False and NONE write an explicit OFF. Corner staples are
// sent as sides: top left is LEFT, top right is TOP, bottom left is BOTTOM and bottom right is
// RIGHT.
INSTANTIATE_TEST_SUITE_P(
    Table, Staple,
    ::testing::Values(
        StapleCase{"PrinterSetting", nullptr, nullptr}, StapleCase{"USEPRINTER", nullptr, nullptr},
        StapleCase{"Unknown", nullptr, nullptr},
        StapleCase{"False", nullptr, "@PJL SET LSTAPLE=OFF\n"}, StapleCase{"NONE", nullptr, "@PJL SET LSTAPLE=OFF\n"},
        StapleCase{"True", "ON", "@PJL SET LSTAPLE=ON\n"}, StapleCase{"ON", "ON", "@PJL SET LSTAPLE=ON\n"},
        StapleCase{"FrontStaple", "FRONT", kOnFront.c_str()}, StapleCase{"FRONT", "FRONT", kOnFront.c_str()},
        StapleCase{"BackStaple", "BACK", kOnBack.c_str()}, StapleCase{"BACK", "BACK", kOnBack.c_str()},
        StapleCase{"DualStaple", "DUAL", kOnDual.c_str()}, StapleCase{"DUAL", "DUAL", kOnDual.c_str()},
        StapleCase{"DualDoubleStaple", "DOUBLEDUAL", kOnDoubleDual.c_str()},
        StapleCase{"DOUBLEDUAL", "DOUBLEDUAL", kOnDoubleDual.c_str()},
        StapleCase{"LeftStaple", "LEFT", kOnLeft.c_str()}, StapleCase{"LEFT", "LEFT", kOnLeft.c_str()},
        StapleCase{"RightStaple", "RIGHT", kOnRight.c_str()}, StapleCase{"RIGHT", "RIGHT", kOnRight.c_str()},
        StapleCase{"TopStaple", "TOP", kOnTop.c_str()}, StapleCase{"TOP", "TOP", kOnTop.c_str()},
        StapleCase{"BottomStaple", "BOTTOM", kOnBottom.c_str()}, StapleCase{"BOTTOM", "BOTTOM", kOnBottom.c_str()},
        StapleCase{"TopLeftStaple", "STAPLETOPLEFT", kOnLeft.c_str()},
        StapleCase{"STAPLETOPLEFT", "STAPLETOPLEFT", kOnLeft.c_str()},
        StapleCase{"TopRightStaple", "STAPLETOPRIGHT", kOnTop.c_str()},
        StapleCase{"STAPLETOPRIGHT", "STAPLETOPRIGHT", kOnTop.c_str()},
        StapleCase{"BottomLeftStaple", "STAPLEBOTTOMLEFT", kOnBottom.c_str()},
        StapleCase{"STAPLEBOTTOMLEFT", "STAPLEBOTTOMLEFT", kOnBottom.c_str()},
        StapleCase{"BottomRightStaple", "STAPLEBOTTOMRIGHT", kOnRight.c_str()},
        StapleCase{"STAPLEBOTTOMRIGHT", "STAPLEBOTTOMRIGHT", kOnRight.c_str()},
        StapleCase{"StapleDualLeft", "STAPLEDUALLEFT", kOnLeftDual.c_str()},
        StapleCase{"STAPLEDUALLEFT", "STAPLEDUALLEFT", kOnLeftDual.c_str()},
        StapleCase{"StapleDualRight", "STAPLEDUALRIGHT", kOnRightDual.c_str()},
        StapleCase{"STAPLEDUALRIGHT", "STAPLEDUALRIGHT", kOnRightDual.c_str()},
        StapleCase{"StapleDualTop", "STAPLEDUALTOP", kOnTopDual.c_str()},
        StapleCase{"STAPLEDUALTOP", "STAPLEDUALTOP", kOnTopDual.c_str()},
        StapleCase{"StapleDualBottom", "STAPLEDUALBOTTOM", kOnBottomDual.c_str()},
        StapleCase{"STAPLEDUALBOTTOM", "STAPLEDUALBOTTOM", kOnBottomDual.c_str()},
        StapleCase{"STAPLEDOUBLEDUALLEFT", "STAPLEDOUBLEDUALLEFT", kOnDdLeft.c_str()},
        StapleCase{"STAPLEDOUBLEDUALRIGHT", "STAPLEDOUBLEDUALRIGHT", kOnDdRight.c_str()},
        StapleCase{"STAPLEDOUBLEDUALTOP", "STAPLEDOUBLEDUALTOP", kOnDdTop.c_str()},
        StapleCase{"STAPLEDOUBLEDUALBOTTOM", "STAPLEDOUBLEDUALBOTTOM", kOnDdBottom.c_str()},
        // Selections compare exactly.
        StapleCase{"frontstaple", nullptr, nullptr}),
    testsupport::PrintedName());

// The swap needs a portrait page, a length of at least 3302 (330.2 mm, 13 inches) and one page per
// sheet. The required option follows the selection and not the line sent: only FRONT is offered in
// the first run, and BACK is written.
TEST_F(Finishing, FrontAndBackSwapOnLongPortraitPagesOnePerSheet)
{
    InstallStapler("FrontStaple");
    snapshot.AddOption(kStaple, "FRONT");
    dm().dmPaperLength = 3556;  // 355.6 mm
    EXPECT_EQ(Run(), Texts{kOnBack});
    // This is the exact limit and still swaps; 3301 below does not.
    dm().dmPaperLength = 3302;
    EXPECT_EQ(Run(), Texts{kOnBack});
    dm().dmPaperLength = 3301;
    EXPECT_EQ(Run(), Texts{kOnFront});
    // The length is put back above the limit, so that the orientation alone stops the swap.
    dm().dmPaperLength = 3556;
    dm().dmOrientation = DMORIENT_LANDSCAPE;
    EXPECT_EQ(Run(), Texts{kOnFront});
    dm().dmOrientation = DMORIENT_PORTRAIT;
    pdm().NUpPagesPerSheet = 2;
    EXPECT_EQ(Run(), Texts{kOnFront});

    // One page per sheet restores the swap, which must also work the other way round.
    pdm().NUpPagesPerSheet = 1;
    Select(kStaple, "BackStaple");
    snapshot.AddOption(kStaple, "BACK");
    EXPECT_EQ(Run(), Texts{kOnFront});
}

TEST_F(Finishing, StapleNeedsTheStaplerAndNoBooklet)
{
    // NONE writes its OFF line without needing a model option. Each empty result below is
    // therefore due to the condition just changed, not to a missing option.
    InstallStapler("NONE");
    EXPECT_EQ(Run(), Texts{"@PJL SET LSTAPLE=OFF\n"});
    pdm().JobBindAllDocuments = 1;
    pdm().PageLayoutFlags = 0x01;
    EXPECT_TRUE(Run().empty());
    // The booklet is ended first, so that the next check is about the stapler not being installed.
    pdm().JobBindAllDocuments = 0;
    Select("Staple", "NotInstalled");
    EXPECT_TRUE(Run().empty());
    // Installed, but the model has no stapler feature: the selection is not read.
    Select("Staple", "Installed");
    snapshot.features.erase("Staple");
    EXPECT_TRUE(Run().empty());
}

// The writes are held by value, so unlike the staple rows they can be built from temporaries.
struct FoldCase {
    BYTE value;
    const char* option;
    Texts writes;
};
void PrintTo(const FoldCase& c, std::ostream* os) { *os << "fold " << static_cast<int>(c.value); }

class Fold : public Finishing, public ::testing::WithParamInterface<FoldCase> {};

// Values that need an option must stay silent until the model offers it. A null option means that
// the row is checked once, as it stands.
TEST_P(Fold, Writes)
{
    const FoldCase& c = GetParam();
    Select("Fold", "Installed");
    snapshot.features.insert("Fold");
    pdm().JobFinisherFold = c.value;
    if (c.option != nullptr) {
        EXPECT_TRUE(Run().empty());
        snapshot.AddOption("JobFinisherFold", c.option);
    }
    EXPECT_EQ(Run(), c.writes);
}

// Value 2 makes two writes, the booklet fold and then a DUAL staple command, although this test
// installs no stapler. Value 0 writes OFF without any option, and 5 writes nothing even when an
// option is offered for it.
INSTANTIATE_TEST_SUITE_P(
    Table, Fold,
    ::testing::Values(FoldCase{0, nullptr, {"@PJL SET LFOLD=OFF\n"}},
                      FoldCase{1, "FOLD", {"@PJL SET LFOLD=BOOKLET\n"}},
                      FoldCase{2, "FOLDANDSTAPLE", {"@PJL SET LFOLD=BOOKLET\n", On("DUAL")}},
                      FoldCase{3, "FOLDINDIVIDUALPAGES", {"@PJL SET LFOLD=BIFOLD\n"}},
                      FoldCase{4, "TRIFOLD", {"@PJL SET LFOLD=TRIFOLD\n"}},
                      FoldCase{5, "OTHER", {}}),
    testsupport::PrintedName());

// The test walks through the conditions one after another, keeping earlier settings unless they
// are reset, so the order of its steps matters.
TEST_F(Finishing, FoldAvailability)
{
    Select("Fold", "Installed");
    pdm().JobFinisherFold = 1;
    snapshot.AddOption("JobFinisherFold", "FOLD");
    // No "Fold" feature: the value counts as 0.
    EXPECT_EQ(Run(), Texts{"@PJL SET LFOLD=OFF\n"});
    // With the feature back, value 1 and its FOLD option would give BOOKLET, so the empty result
    // below is due to the third-party feature.
    snapshot.features.insert("Fold");
    // A model of another vendor gets no fold lines.
    snapshot.features.insert("IsThirdPartyModel");
    EXPECT_TRUE(Run().empty());
    snapshot.features.erase("IsThirdPartyModel");
    // Folding single pages is not for a booklet.
    pdm().JobFinisherFold = 3;
    snapshot.AddOption("JobFinisherFold", "FOLDINDIVIDUALPAGES");
    pdm().JobBindAllDocuments = 1;
    pdm().PageLayoutFlags = 0x01;
    EXPECT_TRUE(Run().empty());
    // A unit that is not installed gives no line at all, whereas the missing feature at the start
    // of this test still gave OFF.
    Select("Fold", "NotInstalled");
    pdm().JobBindAllDocuments = 0;
    EXPECT_TRUE(Run().empty());
}

struct PunchCase {
    BYTE value;
    const char* option;
    const char* text;
};
void PrintTo(const PunchCase& c, std::ostream* os) { *os << "punch " << static_cast<int>(c.value); }

class Punch : public Finishing, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(Punch, Writes)
{
    const PunchCase& c = GetParam();
    Select("HolePunch", "Installed");
    snapshot.features.insert("HolePunch");
    pdm().NumberOfHolePunch = c.value;
    if (c.option != nullptr) {
        EXPECT_TRUE(Run().empty());
        snapshot.AddOption("NumberOfHolePunch", c.option);
    }
    EXPECT_EQ(Run(), c.text ? Texts{c.text} : Texts{});
}

// The stored value is an index and not the number of holes: 1 means four holes, 2 three and 3 two.
// The model option, on the other hand, is named by the number of holes, so value 1 needs option 4.
// Value 4 switches punching off without any option, and 0 writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Punch,
    ::testing::Values(PunchCase{0, nullptr, nullptr},
                      PunchCase{1, "4", "@PJL SET LPUNCH=ON\n@PJL SET LHOLEPUNCHMODE=4HOLE\n"},
                      PunchCase{2, "3", "@PJL SET LPUNCH=ON\n@PJL SET LHOLEPUNCHMODE=3HOLE\n"},
                      PunchCase{3, "2", "@PJL SET LPUNCH=ON\n@PJL SET LHOLEPUNCHMODE=2HOLE\n"},
                      PunchCase{4, nullptr, "@PJL SET LPUNCH=OFF\n"}, PunchCase{5, "5", nullptr}),
    testsupport::PrintedName());

TEST_F(Finishing, PunchNeedsThePunchAndNoBooklet)
{
    // Value 4 writes OFF without needing a model option, so each silence below comes from the
    // booklet or the missing feature.
    pdm().NumberOfHolePunch = 4;
    Select("HolePunch", "Installed");
    snapshot.features.insert("HolePunch");
    pdm().JobBindAllDocuments = 1;
    pdm().PageLayoutFlags = 0x01;
    EXPECT_TRUE(Run().empty());
    pdm().JobBindAllDocuments = 0;
    // A value of 0 is silent for punching, while for folding it writes OFF, so the same missing
    // feature shows up differently in the two sections.
    snapshot.features.erase("HolePunch");  // the value counts as 0
    EXPECT_TRUE(Run().empty());
}

// The flag says whether the model offers BetweenCopies, and it is part of the printed name because
// that selection appears both with and without it.
struct OffsetCase {
    const char* selection;
    bool betweenCopiesOption;
    const char* text;
};
void PrintTo(const OffsetCase& c, std::ostream* os)
{
    *os << c.selection << (c.betweenCopiesOption ? "" : " without BetweenCopies");
}

class Offset : public Finishing, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(Offset, Writes)
{
    const OffsetCase& c = GetParam();
    Select("Offset", "True");
    snapshot.features.insert("Offset");
    Select(kOffset, c.selection);
    if (c.betweenCopiesOption) {
        snapshot.AddOption(kOffset, "BetweenCopies");
    }
    EXPECT_EQ(Run(), c.text ? Texts{c.text} : Texts{});
}

// BetweenCopies is dropped when the model does not offer it, while False and Off need no option.
// The comparison is exact, so off in small letters writes nothing, and On is not a known selection
// either.
INSTANTIATE_TEST_SUITE_P(Table, Offset,
                         ::testing::Values(OffsetCase{"PrinterSetting", true, nullptr},
                                           OffsetCase{"USEPRINTER", true, nullptr},
                                           OffsetCase{"False", false, "@PJL SET JOBOFFSET=OFF\n"},
                                           OffsetCase{"Off", false, "@PJL SET JOBOFFSET=OFF\n"},
                                           OffsetCase{"EndOfSet", true, "@PJL SET JOBOFFSET=ON\n"},
                                           OffsetCase{"BetweenCopies", true, "@PJL SET JOBOFFSET=ON\n"},
                                           OffsetCase{"BetweenCopies", false, nullptr},
                                           OffsetCase{"off", true, nullptr}, OffsetCase{"On", true, nullptr}),
                         testsupport::PrintedName());

// The order is staple, fold, punch, offset, with a separate write for each section. Fold 0, punch
// 4 and offset Off are used because they produce a line without a model option.
TEST_F(Finishing, SectionsInOrderEachInItsOwnWrite)
{
    InstallStapler("DualStaple");
    snapshot.AddOption(kStaple, "DUAL");
    Select("Fold", "Installed");
    snapshot.features.insert("Fold");
    pdm().JobFinisherFold = 0;
    Select("HolePunch", "Installed");
    snapshot.features.insert("HolePunch");
    pdm().NumberOfHolePunch = 4;
    Select("Offset", "Installed");
    snapshot.features.insert("Offset");
    Select(kOffset, "Off");
    EXPECT_EQ(Run(), (Texts{kOnDual, "@PJL SET LFOLD=OFF\n", "@PJL SET LPUNCH=OFF\n", "@PJL SET JOBOFFSET=OFF\n"}));
}

TEST_F(Finishing, NothingWithoutAPublicDevmode)
{
    // With a public devmode this selection would write the OFF line, so the empty result shows
    // that the null pointer stops the writer before any output.
    InstallStapler("NONE");
    device.device.pPublicDM = nullptr;
    EXPECT_TRUE(Run().empty());
}

}  // namespace
