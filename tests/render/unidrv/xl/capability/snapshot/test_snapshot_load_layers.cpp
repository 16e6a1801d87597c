// The operations that every load runs, in both layers: the stand-alone fax test, the removal of
// the large paper sizes and its use by the "A3Engine" printer data, and the renaming of the
// tree's print-quality feature.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capability/snapshot/snapshot_tree_load.h"
#include "snapshot_layer_fixture.h"
#include "standin/spooler.h"

namespace {

using snapshottest::FeatureText;
using snapshottest::HoldText;
using snapshottest::Layer;
using snapshottest::LayerHasFeature;
using snapshottest::LayerHasOption;
using snapshottest::LayerSnapshot;
using snapshottest::SnapshotText;

// The thirteen features that a small engine loses its large sizes in, and two that it keeps.
const char16_t* const kPrunedFeatures[] = {
    u"PaperSize",      u"FitToPageSize",    u"UsePrinterSettingsPaperSize", u"Tray1PaperSize",
    u"Tray2PaperSize", u"Tray3PaperSize",   u"Tray4PaperSize",              u"Tray5PaperSize",
    u"EnvelopePaperSize", u"ManualEnvelopePaperSize", u"ManualPaperSize", u"MPFeederPaperSize",
    u"ContinuousFeederPaperSize",
};
// These get the same options as the thirteen above, so they would show a pruning that went by the
// ending of the name instead of by a fixed list.
const char16_t* const kKeptFeatures[] = {u"Tray6PaperSize", u"Tray7PaperSize"};

// Builds a text of fifteen features, each with the three large sizes and LETTER. LETTER is the
// control: it has to survive even where the other three are removed.
std::u16string EveryPaperFeature()
{
    std::u16string body;
    for (const char16_t* feature : kPrunedFeatures) {
        body += FeatureText(feature, {u"LETTER", u"A3", u"B4", u"TABLOID"});
    }
    for (const char16_t* feature : kKeptFeatures) {
        body += FeatureText(feature, {u"LETTER", u"A3", u"B4", u"TABLOID"});
    }
    return SnapshotText(body);
}

class SnapshotLayers : public ::testing::TestWithParam<Layer> {
protected:
    void SetUp() override { standin::ResetSpooler(); }
    void TearDown() override { standin::ResetSpooler(); }

    // A printer whose data holds the given values.
    HANDLE OpenPrinter(std::vector<standin::PrinterDataValue> data)
    {
        standin::PrinterDefinition printer;
        printer.name = u"Layer Printer";
        printer.driver.name = u"Parvex Test Driver";
        printer.data = std::move(data);
        EXPECT_TRUE(standin::AddPrinter(printer));
        // OpenPrinterW takes a pointer to writable text, so it gets a copy of the name that can be
        // modified.
        std::u16string name = printer.name;
        HANDLE handle = nullptr;
        EXPECT_TRUE(OpenPrinterW(name.data(), &handle, nullptr));
        return handle;
    }

    // For the tests that need one object. The table tests make their own in each row, so one row's
    // removals cannot reach the next.
    LayerSnapshot snapshot;
};

// Only a feature of exactly this name makes a stand-alone fax driver. The same word as an option
// of DriverKind does not count, nor does the name in lower case.
TEST_P(SnapshotLayers, StandaloneFaxDriverIsATopLevelConstruct)
{
    struct Case {
        const char* what;
        std::u16string body;
        BOOL expected;
    };
    const Case cases[] = {
        {"fax construct", FeatureText(u"StandaloneFaxDriver", {}) + FeatureText(u"PaperSize", {u"A4"}), 1},
        {"no fax construct", FeatureText(u"PaperSize", {u"A4"}), 0},
        {"fax only as an option", FeatureText(u"DriverKind", {u"StandaloneFaxDriver"}), 0},
        {"other case", FeatureText(u"standalonefaxdriver", {}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerSnapshot each;
        HoldText(each, GetParam(), SnapshotText(c.body));
        EXPECT_EQ(each.IsStandaloneFaxDriver(), c.expected);
    }
}

// The removal is limited twice over: to the feature that is named and to A3, B4 and TABLOID within
// it. LETTER and A4 stay, as do the large sizes of other features.
TEST_P(SnapshotLayers, RemovesOnlyTheLargeSizesOfTheNamedFeature)
{
    HoldText(snapshot, GetParam(),
             SnapshotText(FeatureText(u"PaperSize", {u"LETTER", u"A3", u"B4", u"TABLOID", u"A4"}) +
                          FeatureText(u"Tray1PaperSize", {u"B4", u"A4"}) +
                          FeatureText(u"Tray2PaperSize", {u"A3", u"TABLOID"})));
    snapshot.RemoveLargePaperOptions("PaperSize");
    for (const char16_t* gone : {u"A3", u"B4", u"TABLOID"}) {
        EXPECT_FALSE(LayerHasOption(snapshot, u"PaperSize", gone));
    }
    EXPECT_TRUE(LayerHasOption(snapshot, u"PaperSize", u"LETTER"));
    EXPECT_TRUE(LayerHasOption(snapshot, u"PaperSize", u"A4"));
    // Tray2PaperSize was not named in any call so far, so its A3 has to be there still.
    EXPECT_TRUE(LayerHasOption(snapshot, u"Tray2PaperSize", u"A3"));

    // A feature without A3 loses its B4 alone.
    snapshot.RemoveLargePaperOptions("Tray1PaperSize");
    // A missing A3 must not end the work early: B4 is looked for even though the feature has no A3
    // to remove.
    EXPECT_FALSE(LayerHasOption(snapshot, u"Tray1PaperSize", u"B4"));
    EXPECT_TRUE(LayerHasOption(snapshot, u"Tray1PaperSize", u"A4"));

    // Absent, null and unquotable feature names change nothing.
    snapshot.RemoveLargePaperOptions("Tray9PaperSize");
    snapshot.RemoveLargePaperOptions(nullptr);
    // Put between quotes in a query, this name would close the quotes and add a condition that is
    // true for every feature. The two checks that follow show that the sizes of Tray2PaperSize are
    // untouched.
    snapshot.RemoveLargePaperOptions("Tray2PaperSize' or '1'='1");
    EXPECT_TRUE(LayerHasOption(snapshot, u"Tray2PaperSize", u"A3"));
    EXPECT_TRUE(LayerHasOption(snapshot, u"Tray2PaperSize", u"TABLOID"));
}

// The large sizes go only when the printer's A3Engine data can be read and is 0. A missing value
// is not taken as 0. The type does not matter, as four zero bytes of binary data prune too, but
// eight zero bytes are too long to read and change nothing.
TEST_P(SnapshotLayers, A3EngineZeroPrunesThirteenPaperFeatures)
{
    struct Case {
        const char* what;
        std::vector<standin::PrinterDataValue> data;
        bool pruned;
    };
    const Case cases[] = {
        {"absent", {}, false},
        {"zero", {standin::PrinterDataValue::Dword(u"A3Engine", 0)}, true},
        {"zero of another type", {standin::PrinterDataValue::Binary(u"A3Engine", {0, 0, 0, 0})}, true},
        {"one", {standin::PrinterDataValue::Dword(u"A3Engine", 1)}, false},
        {"too large to read", {standin::PrinterDataValue::Binary(u"A3Engine", {0, 0, 0, 0, 0, 0, 0, 0})}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row adds a printer of the same name, so the one from the row before has to be gone
        // first.
        standin::ResetSpooler();
        LayerSnapshot each;
        HoldText(each, GetParam(), EveryPaperFeature());
        // The setting is read through the object's printer handle, so this has to be set before
        // ApplyA3EngineSetting, and the text has to be loaded by then as well.
        each.printer = OpenPrinter(c.data);
        each.ApplyA3EngineSetting();
        for (const char16_t* feature : kPrunedFeatures) {
            // Narrows the name character by character for the trace, which is enough because the
            // feature names are plain ASCII.
            SCOPED_TRACE(std::string(feature, feature + std::char_traits<char16_t>::length(feature)));
            EXPECT_EQ(LayerHasOption(each, feature, u"A3"), !c.pruned);
            EXPECT_EQ(LayerHasOption(each, feature, u"B4"), !c.pruned);
            EXPECT_EQ(LayerHasOption(each, feature, u"TABLOID"), !c.pruned);
            EXPECT_TRUE(LayerHasOption(each, feature, u"LETTER"));
        }
        // Checked in every row, including those that prune: trays 6 and 7 keep their large sizes
        // even with A3Engine at 0.
        for (const char16_t* feature : kKeptFeatures) {
            EXPECT_TRUE(LayerHasOption(each, feature, u"A3"));
            EXPECT_TRUE(LayerHasOption(each, feature, u"TABLOID"));
        }
    }
}

// The fixture's object has a text but no printer handle, so there is no A3Engine value to read and
// the result is the same as for a missing one.
TEST_P(SnapshotLayers, WithoutAPrinterNothingIsPruned)
{
    HoldText(snapshot, GetParam(), EveryPaperFeature());
    snapshot.ApplyA3EngineSetting();
    EXPECT_TRUE(LayerHasOption(snapshot, u"PaperSize", u"A3"));
}

// Gives the parameterised tests their two layers. The rename tests below stand outside, since they
// concern the tree alone.
INSTANTIATE_TEST_SUITE_P(BothLayers, SnapshotLayers, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const ::testing::TestParamInfo<Layer>& info) {
                             return std::string(snapshottest::LayerName(info.param));
                         });

// With neither tree nor document the calls have to return quietly. Only the rename reports the
// lack, as E_FAIL, because the other two operations return nothing.
TEST(SnapshotEmptyObject, AnswersNothingAndChangesNothing)
{
    GdlSnapshot snapshot;
    EXPECT_EQ(snapshot.IsStandaloneFaxDriver(), 0);
    snapshot.RemoveLargePaperOptions("PaperSize");
    snapshot.ApplyA3EngineSetting();
    EXPECT_EQ(RenameQualityFeature(snapshot), E_FAIL);
}

// The rename takes ColorPrintQuality if there is one and otherwise MonoPrintQuality. It fails if
// neither exists, and also if JobPQPresets is already there, so that name is never given to two
// features.
TEST(SnapshotQualityRename, TheTreesQualityFeatureBecomesJobPQPresets)
{
    struct Case {
        const char* what;
        std::u16string body;
        HRESULT result;
        // Features that must exist after the call. In the first row the colour feature turns into
        // JobPQPresets while MonoPrintQuality keeps its name, so just one of the two is renamed.
        std::vector<std::u16string> present;
        std::vector<std::u16string> absent;
    };
    const Case cases[] = {
        {"colour wins over mono",
         FeatureText(u"MonoPrintQuality", {u"PQLEVEL1"}) + FeatureText(u"ColorPrintQuality", {u"PQLEVEL2"}),
         S_OK,
         {u"JobPQPresets", u"MonoPrintQuality"},
         {u"ColorPrintQuality"}},
        {"mono alone", FeatureText(u"MonoPrintQuality", {u"PQLEVEL1"}), S_OK, {u"JobPQPresets"}, {u"MonoPrintQuality"}},
        {"neither", FeatureText(u"PaperSize", {u"A4"}), E_FAIL, {u"PaperSize"}, {u"JobPQPresets"}},
        {"presets already there",
         FeatureText(u"JobPQPresets", {u"PQLEVEL3"}) + FeatureText(u"ColorPrintQuality", {u"PQLEVEL2"}),
         E_FAIL,
         {u"JobPQPresets", u"ColorPrintQuality"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerSnapshot snapshot;
        HoldText(snapshot, Layer::Tree, SnapshotText(c.body));
        EXPECT_EQ(RenameQualityFeature(snapshot), c.result);
        for (const std::u16string& feature : c.present) {
            EXPECT_TRUE(LayerHasFeature(snapshot, feature));
        }
        // The refused rows matter here as well: with neither quality feature present, no empty
        // JobPQPresets may appear.
        for (const std::u16string& feature : c.absent) {
            EXPECT_FALSE(LayerHasFeature(snapshot, feature));
        }
    }
}

// Only the feature's name changes. Its options have to be found under the new name, so the entry
// is renamed and not replaced by an empty one.
TEST(SnapshotQualityRename, TheRenamedFeatureKeepsItsOptions)
{
    LayerSnapshot snapshot;
    HoldText(snapshot, Layer::Tree, SnapshotText(FeatureText(u"ColorPrintQuality", {u"PQLEVEL1", u"PQCUSTOM"})));
    ASSERT_EQ(RenameQualityFeature(snapshot), S_OK);
    EXPECT_TRUE(LayerHasOption(snapshot, u"JobPQPresets", u"PQLEVEL1"));
    EXPECT_TRUE(LayerHasOption(snapshot, u"JobPQPresets", u"PQCUSTOM"));
}

}  // namespace
