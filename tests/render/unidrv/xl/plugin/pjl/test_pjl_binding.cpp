// The binding lines: rows of the binding table as the printer's documentation gives them, and the
// jobs that get no binding lines.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plugin/pjl/pjl_binding.h"
#include "plugin/pjl/pjl_binding_table.h"
#include "pjl_test_fixture.h"
#include "support/case_names.h"

namespace {

// Sets up a print job in the fixture, has WritePjlBinding write its PJL lines, and compares them
// with the expected ones. The Binding suite does this for each BindingCase, where an empty list of
// lines means that the job must write nothing. The BindingTable test looks at the table itself,
// its size and the order of its rows. NoBinding starts from a job that does bind and changes
// settings until the lines disappear. Settings have to be in place before WritePjlBinding is
// called.
struct BindingCase {
    const char* paper;
    SHORT orientation;
    SHORT duplex;
    BYTE mixedMediaDuplex;
    std::vector<std::string> lines;
};
// GoogleTest finds this function by the argument's type and uses it to print the case. The mixed
// media value is cast because a BYTE would be printed as a character.
void PrintTo(const BindingCase& c, std::ostream* os)
{
    *os << c.paper << " orientation " << c.orientation << " duplex " << c.duplex << " mixed "
        << static_cast<int>(c.mixedMediaDuplex);
}

// The two commands in the order they must be written, each ended by its own newline.
std::vector<std::string> Lines2(const char* binding, const char* orientation)
{
    return {std::string("@PJL SET BINDING2=\"") + binding + "\"\n",
            std::string("@PJL SET LIMAGEORIENTATION2=\"") + orientation + "\"\n"};
}
// Same shape as Lines2, but with the commands that end in 3.
std::vector<std::string> Lines3(const char* binding, const char* orientation)
{
    return {std::string("@PJL SET BINDING3=\"") + binding + "\"\n",
            std::string("@PJL SET LIMAGEORIENTATION3=\"") + orientation + "\"\n"};
}

class Binding : public pjltest::PjlFixture, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(Binding, Lines)
{
    const BindingCase& c = GetParam();
    Select("PaperSize", c.paper);
    dm().dmOrientation = c.orientation;
    dm().dmDuplex = c.duplex;
    pdm().JobMixedMediaDuplex = c.mixedMediaDuplex;
    WritePjlBinding(Writer());
    EXPECT_EQ(Lines(), c.lines);
    // Each line must be one write of its own, and a job without binding lines must cause no write
    // at all, not even an empty one.
    EXPECT_EQ(Writes().size(), c.lines.size());
}

// Paper and mixed media value together pick the group: Letter with 5 gives the BINDING2 pair,
// Letter with 4 the BINDING3 pair. In these rows orientation decides FRONT or BACK within a group,
// duplex 2 gives LONGEDGE and duplex 3 SHORTEDGE. Duplex 1 follows the face: LONGEDGE with FRONT,
// SHORTEDGE with BACK.
INSTANTIATE_TEST_SUITE_P(
    Rows, Binding,
    ::testing::Values(
        // Letter, mixed media 5: portrait faces front.
        BindingCase{"Letter", 1, 1, 5, Lines2("LONGEDGE", "FRONT")},
        BindingCase{"Letter", 1, 2, 5, Lines2("LONGEDGE", "FRONT")},
        BindingCase{"Letter", 1, 3, 5, Lines2("SHORTEDGE", "FRONT")},
        BindingCase{"Letter", 2, 1, 5, Lines2("SHORTEDGE", "BACK")},
        BindingCase{"Letter", 2, 2, 5, Lines2("LONGEDGE", "BACK")},
        BindingCase{"Letter", 2, 3, 5, Lines2("SHORTEDGE", "BACK")},
        // Tabloid, mixed media 1: landscape faces front.
        BindingCase{"Tabloid", 2, 3, 1, Lines2("SHORTEDGE", "FRONT")},
        BindingCase{"Tabloid", 2, 1, 1, Lines2("LONGEDGE", "FRONT")},
        BindingCase{"Tabloid", 1, 2, 1, Lines2("LONGEDGE", "BACK")},
        BindingCase{"Tabloid", 1, 3, 1, Lines2("SHORTEDGE", "BACK")},
        // A4 comes in three groups.
        BindingCase{"A4", 1, 3, 3, Lines2("SHORTEDGE", "FRONT")},
        BindingCase{"A4", 2, 2, 6, Lines2("LONGEDGE", "BACK")},
        BindingCase{"A4", 1, 1, 7, Lines2("LONGEDGE", "FRONT")},
        BindingCase{"A3", 2, 2, 2, Lines2("LONGEDGE", "FRONT")},
        BindingCase{"QndSRA3", 1, 1, 2, Lines2("SHORTEDGE", "BACK")},
        BindingCase{"Qnd12x18in", 2, 3, 2, Lines2("SHORTEDGE", "FRONT")},
        // The last two groups use the third pair of commands.
        BindingCase{"Letter", 1, 2, 4, Lines3("LONGEDGE", "FRONT")},
        BindingCase{"Letter", 2, 3, 4, Lines3("SHORTEDGE", "BACK")},
        BindingCase{"Legal", 2, 2, 1, Lines3("LONGEDGE", "FRONT")},
        BindingCase{"Legal", 1, 1, 1, Lines3("SHORTEDGE", "BACK")},
        // Paper keywords compare without regard to case.
        BindingCase{"letter", 1, 3, 5, Lines2("SHORTEDGE", "FRONT")},
        // No row: A4 has no group with mixed media 5; Letter none with 1.
        BindingCase{"A4", 1, 1, 5, {}},
        BindingCase{"Letter", 1, 1, 1, {}},
        BindingCase{"Letter", 1, 1, 0, {}}),
    testsupport::PrintedName());

TEST(BindingTable, SixtyRowsInTenGroupsOfSix)
{
    const auto rows = BindingTable();
    // Fatal, since the lines below index up to row 59.
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_STREQ(rows[0].paper, "Letter");
    EXPECT_STREQ(rows[59].paper, "Legal");
    EXPECT_EQ(rows[6].mixedMediaDuplex, 1);  // Tabloid
    EXPECT_STREQ(rows[6].paper, "Tabloid");
    // A group of six is two orientations times three duplex values. Row 3 is where the first group
    // changes to orientation 2 and duplex starts again at 1.
    EXPECT_EQ(rows[3].orientation, 2);
    EXPECT_EQ(rows[3].duplex, 1);
}

class NoBinding : public pjltest::PjlFixture {
protected:
    // The same job as the Letter, 1, 3, 5 row above, which gives SHORTEDGE and FRONT. When a test
    // finds no lines, the cause is therefore the setting it changed and not a missing table row.
    NoBinding()
    {
        Select("PaperSize", "Letter");
        dm().dmOrientation = 1;
        dm().dmDuplex = 3;
        pdm().JobMixedMediaDuplex = 5;
    }
};

TEST_F(NoBinding, BookletKeptAtItsSize)
{
    pdm().JobBindAllDocuments = 1;
    pdm().MaintainOriginalBookletSize = 1;
    WritePjlBinding(Writer());
    EXPECT_TRUE(Lines().empty());
    // A booklet scaled to the paper still binds.
    pdm().MaintainOriginalBookletSize = 0;
    // The first call wrote nothing, so the lines compared next come from this call alone.
    WritePjlBinding(Writer());
    EXPECT_EQ(Lines(), Lines2("SHORTEDGE", "FRONT"));
}

TEST_F(NoBinding, FittedToAnotherPaper)
{
    Select("PageScaling", "FITTOPAPER");
    // Fitting to a named paper, here A5, suppresses the lines even though the Letter row still
    // matches.
    pjltest::SetField(pdm().FitToPageSizeName, u"A5");
    WritePjlBinding(Writer());
    EXPECT_TRUE(Lines().empty());
    // With this value in place of a paper name the job counts as staying on its own paper, so the
    // lines return although PageScaling is still FITTOPAPER.
    pjltest::SetField(pdm().FitToPageSizeName, u"usesamesize");
    WritePjlBinding(Writer());
    EXPECT_EQ(Lines(), Lines2("SHORTEDGE", "FRONT"));
}

TEST_F(NoBinding, UnreadablePaperOrNoPublicDevmode)
{
    helper.settings.erase("PaperSize");
    WritePjlBinding(Writer());
    EXPECT_TRUE(Lines().empty());
    // Puts the paper back so that the null public devmode is the only reason left for writing
    // nothing.
    Select("PaperSize", "Letter");
    device.device.pPublicDM = nullptr;
    WritePjlBinding(Writer());
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
