// The selections that a public DEVMODE field decides, on a small snapshot: which option a field
// selects (by number, by size, by dots per inch in either attribute form), what a value no option
// has leaves, and which fields a changed selection writes back.
#include <gtest/gtest.h>

#include <string>

#include "run/device_setup.h"
#include "driver/public_selections.h"

namespace {

host::SnapshotOption Option(const char* name, std::map<std::string, std::string> attributes = {})
{
    return host::SnapshotOption{name, std::move(attributes)};
}

host::SnapshotFeatures SmallSnapshot()
{
    host::SnapshotFeatures snapshot;
    snapshot.features["Orientation"] = {Option("PORTRAIT"), Option("LANDSCAPE_CC90"), Option("LANDSCAPE_CC270")};
    // Letter by number; a paper that only its size names (8.5 x 14 inches, 2159 x 3556 tenths of a mm).
    snapshot.features["PaperSize"] = {
        Option("LETTER", {{"*DMPAPERValue", "1"}, {"*PageWidth", "10200"}, {"*PageHeight", "13200"}}),
        Option("OWNLEGAL", {{"*PageWidth", "10200"}, {"*PageHeight", "16800"}})};
    // 1200 x 600 comes first, so that a swapped x and y would select it for 600 x 1200; a pair
    // whose closing mark is not ")" names no resolution.
    snapshot.features["Resolution"] = {Option("R300", {{"*DPIX", "300"}, {"*DPIY", "300"}}),
                                       Option("R1200x600", {{"*DPIX", "1200"}, {"*DPIY", "600"}}),
                                       Option("R600x1200", {{"*DPI", "PAIR(600, 1200)"}}),
                                       Option("R300x600", {{"*DPI", "PAIR(300, 600]"}})};
    snapshot.features["JobEnhancedPageResolution"] = {Option("E300", {{"*BaseResolution", "R300"}}),
                                                      Option("E600x1200", {{"*BaseResolution", "R600x1200"}})};
    snapshot.features["Duplex"] = {Option("NONE"), Option("VERTICAL"), Option("HORIZONTAL")};
    snapshot.features["JobDuplexSupport"] = {Option("USEPRINTER"), Option("NONE"), Option("AUTO"), Option("MANUAL")};
    snapshot.features["Collate"] = {Option("OFF"), Option("ON")};
    snapshot.features["InputBin"] = {Option("FORMSOURCE"), Option("USEPRINTER"), Option("QndTray1"),
                                     Option("QndMultipurpose")};
    return snapshot;
}

struct SeedCase {
    const char* name;
    void (*change)(DEVMODEW&);
    host::Selections before;
    host::Selections after;  // the selections the field makes, beyond the defaults' and `before`
};

void PrintTo(const SeedCase& c, std::ostream* os) { *os << c.name; }

class SelectFromDevmode : public ::testing::TestWithParam<SeedCase> {};

TEST_P(SelectFromDevmode, SelectsTheOptionTheFieldNames)
{
    const SeedCase& c = GetParam();
    DEVMODEW dm = host::DefaultPublicDevmode(0);
    c.change(dm);
    host::Selections selections = c.before;
    host::SelectFromDevmode(dm, SmallSnapshot(), selections);
    host::Selections expected = {{"Orientation", "PORTRAIT"}, {"PaperSize", "LETTER"}, {"Duplex", "NONE"},
                                 {"Collate", "OFF"},
                                 {"InputBin", "FORMSOURCE"}};  // the defaults' (600 dpi square: no option)
    for (const auto& [feature, option] : c.before) {
        expected[feature] = option;  // what the field leaves
    }
    for (const auto& [feature, option] : c.after) {
        expected[feature] = option;
    }
    EXPECT_EQ(expected, selections);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SelectFromDevmode,
    ::testing::Values(
        SeedCase{"Defaults", [](DEVMODEW&) {}, {}, {}},
        SeedCase{"LandscapeTakesCc90", [](DEVMODEW& dm) { dm.dmOrientation = 2; }, {}, {{"Orientation", "LANDSCAPE_CC90"}}},
        SeedCase{"LandscapeKeepsCc270", [](DEVMODEW& dm) { dm.dmOrientation = 2; }, {{"Orientation", "LANDSCAPE_CC270"}},
                 {}},
        SeedCase{"PaperBySizeWhenTheNumberNamesNone",
                 [](DEVMODEW& dm) {
                     dm.dmPaperSize = 256;
                     dm.dmPaperWidth = 2159;
                     dm.dmPaperLength = 3556;
                 },
                 {}, {{"PaperSize", "OWNLEGAL"}}},
        SeedCase{"PaperNoOptionHasStays", [](DEVMODEW& dm) { dm.dmPaperSize = 9; }, {{"PaperSize", "OWNLEGAL"}}, {}},
        SeedCase{"DotsPerInchAttributes", [](DEVMODEW& dm) { dm.dmPrintQuality = dm.dmYResolution = 300; }, {},
                 {{"Resolution", "R300"}, {"JobEnhancedPageResolution", "E300"}}},
        SeedCase{"DotsPerInchPair",
                 [](DEVMODEW& dm) {
                     dm.dmPrintQuality = 600;
                     dm.dmYResolution = 1200;
                 },
                 {{"Resolution", "R300"}, {"JobEnhancedPageResolution", "E300"}},
                 {{"Resolution", "R600x1200"}, {"JobEnhancedPageResolution", "E600x1200"}}},
        SeedCase{"DotsPerInchAcross",
                 [](DEVMODEW& dm) {
                     dm.dmPrintQuality = 1200;
                     dm.dmYResolution = 600;
                 },
                 {}, {{"Resolution", "R1200x600"}}},
        SeedCase{"DotsPerInchPairWithoutItsClosingMarkStays",
                 [](DEVMODEW& dm) {
                     dm.dmPrintQuality = 300;
                     dm.dmYResolution = 600;
                 },
                 {{"Resolution", "R300"}, {"JobEnhancedPageResolution", "E300"}}, {}},
        SeedCase{"ResolutionQualityWordStays", [](DEVMODEW& dm) { dm.dmPrintQuality = -4; },
                 {{"Resolution", "R300"}}, {}},
        SeedCase{"ShortEdge", [](DEVMODEW& dm) { dm.dmDuplex = 3; }, {}, {{"Duplex", "HORIZONTAL"}, {"JobDuplexSupport", "AUTO"}}},
        SeedCase{"ShortEdgeKeepsManualBothSides", [](DEVMODEW& dm) { dm.dmDuplex = 3; },
                 {{"JobDuplexSupport", "MANUAL"}}, {{"Duplex", "HORIZONTAL"}}},
        SeedCase{"ShortEdgeOverThePrintersSetting", [](DEVMODEW& dm) { dm.dmDuplex = 3; },
                 {{"JobDuplexSupport", "USEPRINTER"}}, {{"Duplex", "HORIZONTAL"}, {"JobDuplexSupport", "AUTO"}}},
        SeedCase{"OneSidedAsksForNoSecondSide", [](DEVMODEW&) {}, {{"JobDuplexSupport", "AUTO"}},
                 {{"JobDuplexSupport", "NONE"}}},
        SeedCase{"OneSidedKeepsThePrintersSetting", [](DEVMODEW&) {}, {{"JobDuplexSupport", "USEPRINTER"}}, {}},
        SeedCase{"DuplexOutOfRangeStays", [](DEVMODEW& dm) { dm.dmDuplex = 7; }, {{"Duplex", "VERTICAL"}}, {}},
        SeedCase{"Collated", [](DEVMODEW& dm) { dm.dmCollate = 1; }, {}, {{"Collate", "ON"}}},
        // Paper sources as the plug-in numbers them: 14 the multipurpose tray, 7 the printer's choice.
        SeedCase{"MultipurposeTray", [](DEVMODEW& dm) { dm.dmDefaultSource = 14; }, {},
                 {{"InputBin", "QndMultipurpose"}}},
        SeedCase{"ThePrintersOwnSource", [](DEVMODEW& dm) { dm.dmDefaultSource = 7; }, {},
                 {{"InputBin", "USEPRINTER"}}},
        SeedCase{"SourceNoOptionHasStays", [](DEVMODEW& dm) { dm.dmDefaultSource = 259; },
                 {{"InputBin", "QndTray1"}}, {}}),
    [](const ::testing::TestParamInfo<SeedCase>& info) { return std::string(info.param.name); });

TEST(WriteChangedSelections, WritesTheFieldsOfChangedSelectionsOnly)
{
    host::SnapshotFeatures snapshot = SmallSnapshot();
    snapshot.features["PaperSize"][1].attributes["*Name"] = "Own Legal";  // a paper without a form
    const std::vector<host::PrinterForm> forms = {{u"Letter", 1, 2159, 2794}};
    DEVMODEW dm = host::DefaultPublicDevmode(0);
    dm.dmCollate = 1;  // not in step, but its selection does not change
    const host::Selections before = {{"Orientation", "PORTRAIT"}, {"PaperSize", "LETTER"}, {"Resolution", "R300"},
                                     {"Duplex", "NONE"}, {"Collate", "OFF"}};
    host::Selections after = before;
    after["Orientation"] = "LANDSCAPE_CC270";
    after["PaperSize"] = "OWNLEGAL";
    after["Resolution"] = "R600x1200";
    after["Duplex"] = "VERTICAL";
    after["InputBin"] = "QndTray1";
    host::WriteChangedSelections(before, after, snapshot, forms, dm);
    EXPECT_EQ(2, dm.dmOrientation);
    EXPECT_EQ(1, dm.dmPaperSize);  // a paper without a number keeps the number; its size is the option's
    EXPECT_EQ(2159, dm.dmPaperWidth);
    EXPECT_EQ(3556, dm.dmPaperLength);
    EXPECT_EQ(600, dm.dmPrintQuality);
    EXPECT_EQ(1200, dm.dmYResolution);
    EXPECT_EQ(2, dm.dmDuplex);
    EXPECT_EQ(1, dm.dmCollate);
    EXPECT_NE(0u, dm.dmFields & DM_PAPERWIDTH);
    EXPECT_NE(0u, dm.dmFields & DM_PAPERLENGTH);
    EXPECT_EQ(std::u16string(u"Own Legal"), dm.dmFormName);  // a paper without a form: the option's name
    EXPECT_EQ(1, dm.dmDefaultSource);

    // Letter again: its size from the printer's form.
    host::WriteChangedSelections(after, before, snapshot, forms, dm);
    EXPECT_EQ(1, dm.dmOrientation);
    EXPECT_EQ(2159, dm.dmPaperWidth);
    EXPECT_EQ(2794, dm.dmPaperLength);
    EXPECT_EQ(300, dm.dmPrintQuality);
    EXPECT_EQ(1, dm.dmDuplex);
    EXPECT_EQ(std::u16string(u"Letter"), dm.dmFormName);  // the printer's form's name
    EXPECT_EQ(1, dm.dmDefaultSource);  // no paper source selected now: the field stays
}

}  // namespace
