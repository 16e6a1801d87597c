// The patch steps one at a time, over small snapshots and databases: which features and options
// go, how values are chosen by the two listing rules, the quality presets and their settings.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "capability/model/printer_database.h"
#include "model_selection_fixture.h"
#include "settings_core_helper.h"

namespace {

using namespace modeltest;
using snapshottest::FeatureText;
using snapshottest::SnapshotText;

// Each test builds a small snapshot body and mostly a small database text, calls single
// PrinterDatabase steps on them and reads the patched document back through XPath. Arrange ties
// the parts together: it holds the snapshot, makes the PrinterDatabase over it, loads the text
// from this path and sets the model. The steps then change the held document in place, so a second
// step sees what the first one left. The path is apart from kDatabasePath, where SetUp puts the
// full database; the last test alone uses that one, through a complete Select.
constexpr const WCHAR* kTestDatabase = u"C:\\Drivers\\steps.xml";

// Name and value go in unescaped, so callers must pass text that is already valid XML.
std::u16string Attribute(const std::u16string& name, const std::u16string& value)
{
    return u"<GDL_ATTRIBUTE Name=\"" + name + u"\">" + value + u"</GDL_ATTRIBUTE>\n";
}

// A feature with attributes and empty options.
std::u16string FeatureWith(const std::u16string& feature, const std::u16string& attributes,
                           std::initializer_list<const char16_t*> options)
{
    // FeatureText closes the element itself, so the last 13 characters, the closing tag and its
    // newline, are cut off and written again after the attributes. This holds only while
    // FeatureText ends in exactly that text. The attributes therefore follow the options here,
    // while FeatureOf puts them in front.
    std::u16string text = FeatureText(feature, options);
    return text.substr(0, text.size() - std::u16string(u"</CONSTRUCT>\n").size()) + attributes + u"</CONSTRUCT>\n";
}

std::u16string OptionWith(const std::u16string& option, const std::u16string& attributes)
{
    return u"<CONSTRUCT Name=\"*Option\" Instance=\"" + option + u"\">" + attributes + u"</CONSTRUCT>\n";
}

// Takes the options as finished XML, so that they can carry attributes of their own; FeatureWith
// takes bare option names and leaves them empty.
std::u16string FeatureOf(const std::u16string& feature, const std::u16string& attributes,
                         const std::u16string& options)
{
    return u"<CONSTRUCT Name=\"*Feature\" Instance=\"" + feature + u"\">\n" + attributes + options + u"</CONSTRUCT>\n";
}

// Keeps one PrinterDatabase together with the snapshot of the base fixture. Arrange may run
// several times in a test: each call replaces both, so nothing removed in one round is missing in
// the next, and a reference from an earlier call must not be used any more.
class PatchSteps : public ModelSelection {
protected:
    // The snapshot body in a document, the database text loaded, the model set.
    PrinterDatabase& Arrange(const std::u16string& body, const std::string& database, const std::u16string& model)
    {
        // Hold uses the document layer by default. Text and Count need it, since they query the
        // snapshot's document and answer nullopt or -1 without one.
        Hold(Printer(), SnapshotText(body));
        database_ = std::make_unique<PrinterDatabase>(Current());
        // With an empty text no file is loaded at all, which is how the preset and resolution
        // tests run steps that work from the snapshot alone.
        if (!database.empty()) {
            WriteFile(kTestDatabase, database);
            EXPECT_EQ(database_->LoadDatabaseFile(kTestDatabase), S_OK);
        }
        // An empty model leaves modelName as the constructor set it.
        if (!model.empty()) {
            database_->modelName = model;
        }
        return *database_;
    }

    void TearDown() override
    {
        // The database was made over the snapshot that the base TearDown destroys, so it has to go
        // first.
        database_.reset();
        ModelSelection::TearDown();
    }

private:
    std::unique_ptr<PrinterDatabase> database_;
};

// The section with the Printer and Except lists that decide which features and options stay; the
// quality presets sit in it too.
std::string Controls(const std::string& inner)
{
    return "<PrinterDatabase><PrinterControls>" + inner + "</PrinterControls></PrinterDatabase>";
}

// The section that values are taken from, such as flags, PIN limits and the duplex binding.
std::string AttributesDb(const std::string& inner)
{
    return "<PrinterDatabase><Attributes>" + inner + "</Attributes></PrinterDatabase>";
}

// --- Features and options by PrinterControls -------------------------------------------------

struct FilterCase {
    const char* name;
    std::string entry;  // the Feature element's children
    // When false, the two option fields below are not looked at, because the options go with their
    // feature.
    bool featureStays;
    bool shownStays;    // option "Shown"
    bool hiddenStays;   // option "Hidden"
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// Each case is one feature with the same three options and a different database entry, always
// patched for ModelA.
class FeatureFilter : public PatchSteps, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FeatureFilter, RemovesWhatTheModelLacks)
{
    const FilterCase& c = GetParam();
    PrinterDatabase& database = Arrange(FeatureText(u"Stapling", {u"Shown", u"Hidden", u"Bare"}),
                                        Controls("<Feature name=\"Stapling\">" + c.entry + "</Feature>"), u"ModelA");
    EXPECT_EQ(database.FilterFeatures(), S_OK);
    EXPECT_EQ(Has(Feature(u"Stapling")), c.featureStays);
    if (c.featureStays) {
        EXPECT_EQ(Has(Option(u"Stapling", u"Shown")), c.shownStays);
        EXPECT_EQ(Has(Option(u"Stapling", u"Hidden")), c.hiddenStays);
        // Bare has no list in any case, either because its Option element is empty or because the
        // database does not mention it. Both mean that the option stays, so it can be checked
        // whenever the feature does.
        EXPECT_TRUE(Has(Option(u"Stapling", u"Bare")));
    }
}

// For ModelA, Shown stays because it is listed, Hidden goes because it is excepted, and Bare stays
// because it has no list.
const std::string kOptions =
    "<Option name=\"Shown\"><Printer name=\"ModelA\"/></Option>"
    "<Option name=\"Hidden\"><Except><Printer name=\"ModelA\"/></Except></Option>"
    "<Option name=\"Bare\"/>";

// An Except that names the model removes the feature even when a Printer element lists the model
// as well. An Except that names somebody else keeps it: with ModelB listed and ModelC excepted,
// ModelA still has the feature. Without an Except, a Printer list that leaves the model out
// removes it, and with no lists at all it stays. Options follow the same listing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeatureFilter,
    ::testing::Values(
        FilterCase{"PrintersNotNamingTheModel", "<Printer name=\"ModelB\"/>", false, false, false},
        FilterCase{"PrinterNamingTheModel", "<Printer name=\"ModelA\"/>" + kOptions, true, true, false},
        FilterCase{"ExceptNotNamingTheModel", "<Printer name=\"ModelB\"/><Except><Printer name=\"ModelC\"/></Except>",
                   true, true, true},
        FilterCase{"ExceptNamingTheModel", "<Except><Printer name=\"ModelA\"/></Except>", false, false, false},
        FilterCase{"ListedAndExcepted", "<Printer name=\"ModelA\"/><Except><Printer name=\"ModelA\"/></Except>", false,
                   false, false},
        FilterCase{"NoListsAtAll", kOptions, true, true, false},
        FilterCase{"OptionListNotNamingTheModel", "<Option name=\"Shown\"><Printer name=\"ModelB\"/></Option>", true,
                   false, true},
        FilterCase{"ModelNameWithApostrophe", "<Printer name=\"Model'A\"/>", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An XPath 1.0 string literal has no escape for its own quote character, so a name holding both
// kinds of quote cannot be written as one literal. A name pasted in as it stands would also change
// the expression: @name='x' or '1'='1' is true for any Printer element. The last two cases would
// then keep the feature, though the database lists only Someone.
TEST_F(PatchSteps, ModelWithQuotesIsListedByItsExactName)
{
    const struct {
        const char* name;
        // Must be valid inside a double-quoted XML attribute: a&quot;b'c is read by the parser as
        // a"b'c, which is the model of that case.
        std::string listed;  // the Printer element's name attribute, as written in the database
        std::u16string model;
        bool stays;
    } cases[] = {
        {"apostrophe", "x' or '1'='1", u"x' or '1'='1", true},
        {"both quotes", "a&quot;b'c", u"a\"b'c", true},
        {"injection lists nothing else", "Someone", u"x' or '1'='1", false},
        {"injection with both quotes", "Someone", u"x\"] | //Printer[\"' or '1'='1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh snapshot for each case, since FilterFeatures removes nodes from the document it
        // is given.
        PrinterDatabase& database = Arrange(FeatureText(u"Stapling", {u"Shown"}),
                                            Controls("<Feature name=\"Stapling\"><Printer name=\"" + c.listed +
                                                     "\"/></Feature>"),
                                            c.model);
        database.FilterFeatures();
        EXPECT_EQ(Has(Feature(u"Stapling")), c.stays);
    }
}

TEST_F(PatchSteps, EveryEntryOfAFeatureNameCounts)
{
    // Three entries of one feature and two of another: the model is listed, and its options are
    // listed or excepted, in entries after the first.
    const std::string database = Controls(
        "<Feature name=\"ColorMode\"><Printer name=\"ModelB\"/></Feature>"
        "<Feature name=\"ColorMode\"><Printer name=\"ModelA\"/>"
        "<Option name=\"Mono\"><Printer name=\"ModelB\"/></Option></Feature>"
        "<Feature name=\"ColorMode\"><Option name=\"Mono\"><Printer name=\"ModelA\"/></Option>"
        "<Option name=\"Grey\"><Printer name=\"ModelB\"/></Option></Feature>"
        "<Feature name=\"Finisher\"><Except><Printer name=\"ModelC\"/></Except></Feature>"
        "<Feature name=\"Finisher\"><Except><Printer name=\"ModelA\"/></Except></Feature>");
    PrinterDatabase& patched = Arrange(FeatureText(u"ColorMode", {u"Color", u"Mono", u"Grey"}) +
                                           FeatureText(u"Finisher", {u"Installed"}),
                                       database, u"ModelA");
    // ModelA is listed by the second ColorMode entry, which is enough although the first lists
    // only ModelB. Mono is refused by the second entry and listed by the third, so it stays. Grey
    // is listed for ModelB alone and goes. Color stands in no entry and stays.
    patched.FilterFeatures();
    EXPECT_TRUE(Has(Feature(u"ColorMode")));
    EXPECT_TRUE(Has(Option(u"ColorMode", u"Color")));
    EXPECT_TRUE(Has(Option(u"ColorMode", u"Mono")));
    EXPECT_FALSE(Has(Option(u"ColorMode", u"Grey")));
    // The first Finisher entry excepts ModelC and would keep the feature for ModelA; the Except in
    // the second entry takes it away.
    EXPECT_FALSE(Has(Feature(u"Finisher")));
}

TEST_F(PatchSteps, PrintersListedInALaterEntryListTheFeature)
{
    // The first entry lists no printers, the second only ModelB: the feature's printers are
    // ModelB's, so ModelA lacks it.
    const std::string database = Controls("<Feature name=\"Stapling\"/>"
                                          "<Feature name=\"Stapling\"><Printer name=\"ModelB\"/></Feature>");
    const struct {
        const char16_t* model;
        bool stays;
    } cases[] = {{u"ModelA", false}, {u"ModelB", true}};
    // ModelB is the counterpart: with the same two entries it keeps the feature, so it is the
    // missing listing that removes it for ModelA and not the empty first entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stays ? "ModelB" : "ModelA");
        PrinterDatabase& patched = Arrange(FeatureText(u"Stapling", {u"ON"}), database, c.model);
        EXPECT_EQ(patched.FilterFeatures(), S_OK);
        EXPECT_EQ(Has(Feature(u"Stapling")), c.stays);
    }
}

TEST_F(PatchSteps, InstallOptionListLosesEveryOptionWhoseFeatureIsGone)
{
    // Gone1 and Gone2 have no feature from the start, while HardDisk loses its own during the step
    // because it is listed for ModelB only. The three stand side by side, so a walk that lost its
    // place after a removal would leave one of them behind.
    const std::u16string body = FeatureText(u"InstallOptionList", {u"Finisher", u"Gone1", u"HardDisk", u"Gone2"}) +
                                FeatureText(u"Finisher", {u"Installed"}) + FeatureText(u"HardDisk", {u"Installed"});
    PrinterDatabase& database = Arrange(
        body,
        Controls("<InstallableOptions><Feature name=\"HardDisk\"><Printer name=\"ModelB\"/></Feature>"
                 "</InstallableOptions>"),
        u"ModelA");
    // The path is taken below PrinterControls, where the test database has its InstallableOptions
    // element.
    EXPECT_EQ(database.FilterInstallableOptions(u"/InstallableOptions"), S_OK);
    EXPECT_FALSE(Has(Feature(u"HardDisk")));
    EXPECT_TRUE(Has(Option(u"InstallOptionList", u"Finisher")));
    // Counts the options of any name, so together with the check above it proves that Finisher is
    // the one left.
    EXPECT_EQ(Count(Feature(u"InstallOptionList") + u"/gdl:CONSTRUCT"), 1);
}

// --- Values by the two listing rules --------------------------------------------------------

struct ValueCase {
    const char* name;
    std::string database;
    std::u16string attribute;  // the expression read afterwards
    // Text gives nullopt for a missing attribute, so an empty expected text means that the
    // attribute is there and empty.
    std::u16string expected;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class ValueRules : public PatchSteps, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueRules, PickTheValueForTheModel)
{
    const ValueCase& c = GetParam();
    // The attributes all start as x, a value that no case expects; a step that left its attribute
    // alone would fail its case.
    const std::u16string body = Attribute(u"*QndPSDuplexCommand", u"x") + Attribute(u"*StringCodeSetSupported", u"x") +
                                Attribute(u"*DefaultToDuplex", u"x") +
                                FeatureWith(u"Collate", Attribute(u"*ConcealFromUI?", u"x"), {u"ON"});
    PrinterDatabase& database = Arrange(body, AttributesDb(c.database), u"ModelA");
    // A value applies here only to a model that the entry covers by a list. An entry without lists
    // covers nobody, so TRUE turns into the opposite, false, for ModelA.
    database.ApplyPsDuplexCommand();
    // Here an entry without lists covers all models. Its value is copied as written, FALSE in
    // capitals, while the opposite for an excepted model is written in lower case, true.
    database.ApplyStringCodeSet();
    // None is taken first, and an Except that leaves the model out is enough for it. Other
    // bindings must name the model: ShortEdge, which merely excepts ModelB, loses to LongEdge,
    // which lists ModelA. When nothing fits, the attribute is emptied and not left as it was.
    database.ApplyDuplexBinding();
    // The first path names the element below a Feature of the database, the second the attribute
    // below the feature of the same name in the snapshot.
    database.ApplyUiFlag(u"/ConcealFromUI", u"/gdl:GDL_ATTRIBUTE[@Name='*ConcealFromUI?']");
    EXPECT_EQ(Text(c.attribute), c.expected);
}

// The flag entries of one feature are judged together. With value false and ModelA excepted in the
// first entry, the result is true even if a second entry gives false without any list. A flag with
// no Except at all hands its own value to the model.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueRules,
    ::testing::Values(
        ValueCase{"FlagExceptingTheModelGetsTheOpposite",
                  "<Feature name=\"Collate\"><ConcealFromUI value=\"false\"><Except><Printer name=\"ModelA\"/>"
                  "</Except></ConcealFromUI></Feature>",
                  u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='Collate']/gdl:GDL_ATTRIBUTE[@Name='*ConcealFromUI?']",
                  u"true"},
        ValueCase{"FlagEntriesOfOneFeatureCountTogether",
                  "<Feature name=\"Collate\"><ConcealFromUI value=\"false\"><Except><Printer name=\"ModelA\"/>"
                  "</Except></ConcealFromUI></Feature><Feature name=\"Collate\"><ConcealFromUI value=\"false\"/>"
                  "</Feature>",
                  u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='Collate']/gdl:GDL_ATTRIBUTE[@Name='*ConcealFromUI?']",
                  u"true"},
        // The first flag's value decides which flags list the model: a later listing of the other
        // value does not count.
        ValueCase{"FlagOfTheOtherValueListingTheModelDoesNotCount",
                  "<Feature name=\"Collate\"><ConcealFromUI value=\"false\"><Except><Printer name=\"ModelA\"/>"
                  "</Except></ConcealFromUI></Feature><Feature name=\"Collate\"><ConcealFromUI value=\"true\">"
                  "<Printer name=\"ModelA\"/></ConcealFromUI></Feature>",
                  u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='Collate']/gdl:GDL_ATTRIBUTE[@Name='*ConcealFromUI?']",
                  u"true"},
        ValueCase{"FlagWithoutExceptGoesToEveryModel",
                  "<Feature name=\"Collate\"><ConcealFromUI value=\"false\"/></Feature>",
                  u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='Collate']/gdl:GDL_ATTRIBUTE[@Name='*ConcealFromUI?']",
                  u"false"},
        ValueCase{"DuplexCommandWithoutListsIsTheOpposite", "<QndPSDuplexCommand value=\"TRUE\"/>",
                  u"//gdl:SnapshotRoot/gdl:GDL_ATTRIBUTE[@Name='*QndPSDuplexCommand']", u"false"},
        ValueCase{"DuplexCommandListingTheModel",
                  "<QndPSDuplexCommand value=\"false\"><Printer name=\"ModelA\"/></QndPSDuplexCommand>",
                  u"//gdl:SnapshotRoot/gdl:GDL_ATTRIBUTE[@Name='*QndPSDuplexCommand']", u"false"},
        ValueCase{"StringCodeSetWithoutListsGoesToEveryModel", "<StringCodeSet value=\"FALSE\"/>",
                  u"//gdl:SnapshotRoot/gdl:GDL_ATTRIBUTE[@Name='*StringCodeSetSupported']", u"FALSE"},
        ValueCase{"StringCodeSetExceptingTheModel",
                  "<StringCodeSet value=\"FALSE\"><Except><Printer name=\"ModelA\"/></Except></StringCodeSet>",
                  u"//gdl:SnapshotRoot/gdl:GDL_ATTRIBUTE[@Name='*StringCodeSetSupported']", u"true"},
        ValueCase{"NoDuplexBindingNamesTheModel",
                  "<DuplexBinding value=\"LongEdge\"><Printer name=\"ModelB\"/></DuplexBinding>",
                  u"//gdl:SnapshotRoot/gdl:GDL_ATTRIBUTE[@Name='*DefaultToDuplex']", u""},
        ValueCase{"DuplexBindingNoneByExcept",
                  "<DuplexBinding value=\"None\"><Except><Printer name=\"ModelB\"/></Except></DuplexBinding>"
                  "<DuplexBinding value=\"LongEdge\"><Printer name=\"ModelA\"/></DuplexBinding>",
                  u"//gdl:SnapshotRoot/gdl:GDL_ATTRIBUTE[@Name='*DefaultToDuplex']", u"None"},
        ValueCase{"DuplexBindingNamingTheModel",
                  "<DuplexBinding value=\"None\"><Printer name=\"ModelB\"/></DuplexBinding>"
                  "<DuplexBinding value=\"ShortEdge\"><Except><Printer name=\"ModelB\"/></Except></DuplexBinding>"
                  "<DuplexBinding value=\"LongEdge\"><Printer name=\"ModelA\"/></DuplexBinding>",
                  u"//gdl:SnapshotRoot/gdl:GDL_ATTRIBUTE[@Name='*DefaultToDuplex']", u"LongEdge"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PatchSteps, TheFirstValueThatAppliesToTheModelWins)
{
    // Stops before the attribute's name, so that one prefix serves both limits; the predicate is
    // added where the text is read.
    const std::u16string pin = u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='HasPrintAndHold']/gdl:GDL_ATTRIBUTE";
    PrinterDatabase& database =
        Arrange(FeatureWith(u"HasPrintAndHold",
                            Attribute(u"*MinimumPINCharacter", u"0") + Attribute(u"*MaximumPINCharacter", u"9"), {}),
                AttributesDb("<Feature name=\"HasPrintAndHold\">"
                             "<PINMinCodePoint value=\"2\"><Printer name=\"ModelB\"/></PINMinCodePoint>"
                             "<PINMinCodePoint value=\"3\"><Printer name=\"ModelA\"/></PINMinCodePoint>"
                             "<PINMinCodePoint value=\"4\"><Except><Printer name=\"ModelB\"/></Except>"
                             "</PINMinCodePoint>"
                             "<PINMaxCodePoint value=\"7\"><Except><Printer name=\"ModelB\"/></Except>"
                             "</PINMaxCodePoint>"
                             "<PINMaxCodePoint value=\"8\"><Printer name=\"ModelA\"/></PINMaxCodePoint>"
                             "</Feature>"),
                u"ModelA");
    // Database order decides, not the kind of listing. For the minimum, 2 is for ModelB, 3 lists
    // ModelA and wins, and 4 would apply through its Except but comes later. For the maximum, 7
    // applies through its Except and comes before 8, although 8 names ModelA.
    EXPECT_EQ(database.ApplyPinLimits(), S_OK);
    EXPECT_EQ(Text(pin + u"[@Name='*MinimumPINCharacter']"), u"3");
    EXPECT_EQ(Text(pin + u"[@Name='*MaximumPINCharacter']"), u"7");
}

TEST_F(PatchSteps, DeviceIdOfTheModelWithoutAReportedAlias)
{
    const std::string database =
        "<PrinterDatabase><PrinterAlias><Printer name=\"ModelA\"><Alias name=\"A series\" DeviceID=\"alias\"/>"
        "<DeviceID value=\"model\"/></Printer></PrinterAlias></PrinterDatabase>";
    PrinterDatabase& database1 = Arrange(Attribute(u"*DeviceID", u"x"), database, u"ModelA");
    // No alias has this name, so the DeviceID element of the model itself is used.
    database1.reportedName = u"Another series";
    database1.ApplyDeviceId();
    EXPECT_EQ(Text(RootAttribute(u"*DeviceID")), u"model");
    // Runs on the same document, whose attribute now holds model: the alias that matches the
    // reported name takes precedence and the value is written over.
    database1.reportedName = u"A series";
    database1.ApplyDeviceId();
    EXPECT_EQ(Text(RootAttribute(u"*DeviceID")), u"alias");
}

// --- Quality presets ------------------------------------------------------------------------

std::u16string QualityFeature(const std::u16string& feature, const std::u16string& marker)
{
    // The marker goes into the settings text, so that after the presets are built the text still
    // tells which quality feature they came from.
    return FeatureOf(feature, u"",
                     OptionWith(u"PQLEVEL1", Attribute(u"*Settings", u"PQLEVEL1(" + marker + u".ON)")));
}

struct PresetCase {
    const char* name;
    bool color;
    bool mono;
    bool printInBw;
    // Whether the snapshot has JobPQPresets before the step runs.
    bool existing;
    std::optional<std::u16string> settings;  // JobPQPresets PQLEVEL1 *Settings afterwards; none: no feature
};

void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.name; }

class PresetBuild : public PatchSteps, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetBuild, TakesTheQualityFeatureAndRemovesBoth)
{
    const PresetCase& c = GetParam();
    // Both markers must exist as features with an ON option. FixPresetSettings drops a pair whose
    // feature the snapshot lacks, which would wipe out the very text the test reads.
    std::u16string body = FeatureText(u"ColorMarker", {u"ON"}) + FeatureText(u"MonoMarker", {u"ON"});
    if (c.color) {
        body += QualityFeature(u"ColorPrintQuality", u"ColorMarker");
    }
    if (c.mono) {
        body += QualityFeature(u"MonoPrintQuality", u"MonoMarker");
    }
    if (c.printInBw) {
        body += FeatureText(u"PrintInBW", {u"ON"});
    }
    if (c.existing) {
        // Carries the colour marker while its case has only the mono quality feature, so that the
        // text shows whether the existing presets were kept or replaced.
        body += QualityFeature(u"JobPQPresets", u"ColorMarker");
    }
    PrinterDatabase& database = Arrange(body, "", u"");
    EXPECT_EQ(database.BuildPrintQualityPresets(), S_OK);
    database.FixPresetSettings();
    EXPECT_FALSE(Has(Feature(u"ColorPrintQuality")));
    EXPECT_FALSE(Has(Feature(u"MonoPrintQuality")));
    // Counts the features and not just their presence, because a second JobPQPresets beside an
    // existing one would be an error too.
    EXPECT_EQ(Count(Feature(u"JobPQPresets")), c.settings ? 1 : 0);
    // Without the feature Text gives nullopt, which equals the empty optional of the case Neither.
    EXPECT_EQ(Text(Option(u"JobPQPresets", u"PQLEVEL1") + u"/gdl:GDL_ATTRIBUTE[@Name='*Settings']"), c.settings);
}

// PrintInBW matters only when both quality features are there: with it the colour one becomes the
// presets, without it the mono one. A single quality feature is taken whatever PrintInBW says.
// Presets that exist already win over both, yet the quality features are still removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetBuild,
    ::testing::Values(
        PresetCase{"BothWithPrintInBwTakeColour", true, true, true, false, u"PQLEVEL1(ColorMarker.ON)"},
        PresetCase{"BothWithoutPrintInBwTakeMono", true, true, false, false, u"PQLEVEL1(MonoMarker.ON)"},
        PresetCase{"OnlyMono", false, true, true, false, u"PQLEVEL1(MonoMarker.ON)"},
        PresetCase{"OnlyColour", true, false, false, false, u"PQLEVEL1(ColorMarker.ON)"},
        PresetCase{"Neither", false, false, true, false, std::nullopt},
        PresetCase{"ExistingPresetsStayTheOnlyOnes", false, true, false, true, u"PQLEVEL1(ColorMarker.ON)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SettingsCase {
    const char* name;
    std::u16string text;
    // Written straight to hasEnhancedResolution. The snapshot body has the enhanced feature in
    // each case, so the field alone makes the difference.
    bool enhanced;
    std::u16string expected;
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class PresetSettingsRepair : public PatchSteps, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(PresetSettingsRepair, KeepsPairsTheSnapshotHas)
{
    const SettingsCase& c = GetParam();
    // Gives each feature a default that is among its own options, so a pair with an unknown option
    // has something to fall back to. PrintInBW and Gone are left out on purpose of the cases that
    // drop them.
    const std::u16string body =
        FeatureWith(u"Resolution", Attribute(u"*DefaultOption", u"Qnd600dpi"), {u"Qnd600dpi"}) +
        FeatureWith(u"JobEnhancedPageResolution", Attribute(u"*DefaultOption", u"Qnd1200IQ"), {u"Qnd1200IQ"}) +
        FeatureWith(u"ColorMode", Attribute(u"*DefaultOption", u"Color"), {u"Color", u"Mono"}) +
        FeatureOf(u"JobPQPresets", u"", OptionWith(u"PQLEVEL1", Attribute(u"*Settings", c.text)));
    PrinterDatabase& database = Arrange(body, "", u"");
    // With the field set, a Resolution pair is moved to JobEnhancedPageResolution. Qnd1200IQ is an
    // option there and is kept; Qnd9999 is not and becomes that feature's default, Qnd1200IQ. With
    // the field clear, Resolution.Qnd600dpi stays as it is.
    database.hasEnhancedResolution = c.enhanced;
    EXPECT_EQ(database.FixPresetSettings(), S_OK);
    EXPECT_EQ(Text(Option(u"JobPQPresets", u"PQLEVEL1") + u"/gdl:GDL_ATTRIBUTE[@Name='*Settings']"), c.expected);
}

// An unknown feature costs the whole pair, an unknown option only its value: Gone.X disappears,
// ColorMode.Grey becomes ColorMode.Color. The text before the opening parenthesis is kept, and a
// closing one is written in any event, so an empty text becomes a lone ")". A pair that no comma
// or parenthesis ends counts as having an unknown option: "(ColorMode.Mono" gives Color although
// Mono exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetSettingsRepair,
    ::testing::Values(
        SettingsCase{"EnhancedResolutionMissingFeatureTrailingComma", u"PQLEVEL1(Resolution.Qnd1200IQ,Gone.X,)", true,
                     u"PQLEVEL1(JobEnhancedPageResolution.Qnd1200IQ)"},
        SettingsCase{"MissingOptionTakesTheDefault", u"PQLEVEL1(Resolution.Qnd9999,ColorMode.Grey)", true,
                     u"PQLEVEL1(JobEnhancedPageResolution.Qnd1200IQ,ColorMode.Color)"},
        SettingsCase{"PlainResolutionWithoutEnhanced", u"(Resolution.Qnd600dpi,ColorMode.Mono)", false,
                     u"(Resolution.Qnd600dpi,ColorMode.Mono)"},
        SettingsCase{"NoOpeningParenthesis", u"ColorMode.Mono,PrintInBW.ON)", false, u"ColorMode.Mono)"},
        SettingsCase{"PairWithoutEndTakesTheDefault", u"(ColorMode.Mono", false, u"(ColorMode.Color)"},
        SettingsCase{"ApostropheInAFeatureDropsThePair", u"P(Color'Mode.Mono,ColorMode.Mono)", false,
                     u"P(ColorMode.Mono)"},
        SettingsCase{"ApostropheInAnOptionTakesTheDefault", u"P(ColorMode.Mo'no)", false, u"P(ColorMode.Color)"},
        SettingsCase{"Empty", u"", false, u")"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PatchSteps, PresetSettingsForTheModelOnly)
{
    const std::u16string body = QualityFeature(u"MonoPrintQuality", u"Old");
    // Preset Level1 belongs to option PQLEVEL1. The setting is the text in front of the Printer
    // element, which is empty and adds nothing to it.
    const std::string database = Controls(
        "<MonoPrintQuality><Preset name=\"Level1\"><Setting>PQLEVEL1(Other.X)<Printer name=\"ModelB\"/></Setting>"
        "<Setting>PQLEVEL1(Mine.Y)<Printer name=\"ModelA\"/></Setting></Preset></MonoPrintQuality>");
    PrinterDatabase& patched = Arrange(body, database, u"ModelA");
    // FixPresetSettings is not called, so Mine.Y survives although the snapshot has no feature
    // called Mine.
    patched.ApplyQualityPresets(u"/MonoPrintQuality", u"MonoPrintQuality");
    EXPECT_EQ(Text(Option(u"MonoPrintQuality", u"PQLEVEL1") + u"/gdl:GDL_ATTRIBUTE[@Name='*Settings']"),
              u"PQLEVEL1(Mine.Y)");
}

// --- Resolutions ----------------------------------------------------------------------------

TEST_F(PatchSteps, ResolutionsFollowTheEnhancedOnes)
{
    // The enhanced options build on Qnd600dpi once and on Qnd1200dpi twice, so two of the four
    // plain resolutions have a use and the other two go. The default Qnd300dpi is among those
    // removed; the enhanced default E1200 has the base Qnd1200dpi, which takes its place.
    const std::u16string body =
        FeatureWith(u"Resolution", Attribute(u"*DefaultOption", u"Qnd300dpi"),
                    {u"Qnd300dpi", u"Qnd600dpi", u"Qnd1200dpi", u"Qnd2400dpi"}) +
        FeatureOf(u"JobEnhancedPageResolution", Attribute(u"*DefaultOption", u"E1200"),
                  OptionWith(u"E600", Attribute(u"*BaseResolution", u"Qnd600dpi")) +
                      OptionWith(u"E1200", Attribute(u"*BaseResolution", u"Qnd1200dpi")) +
                      OptionWith(u"E1200b", Attribute(u"*BaseResolution", u"Qnd1200dpi")));
    PrinterDatabase& database = Arrange(body, "", u"");
    // HasEnhancedResolution answers from the snapshot, and the caller stores the answer in the
    // field of nearly the same name before the resolutions are filtered.
    database.hasEnhancedResolution = database.HasEnhancedResolution();
    ASSERT_TRUE(database.hasEnhancedResolution);
    database.FilterResolutions();
    EXPECT_EQ(Count(Feature(u"Resolution") + u"/gdl:CONSTRUCT"), 2);
    EXPECT_TRUE(Has(Option(u"Resolution", u"Qnd600dpi")));
    EXPECT_TRUE(Has(Option(u"Resolution", u"Qnd1200dpi")));
    EXPECT_EQ(Text(FeatureAttribute(u"Resolution", u"*DefaultOption")), u"Qnd1200dpi");
}

// --- The current option through an owner context ---------------------------------------------

struct RepairCase {
    const char* name;
    std::string feature;
    // The option that the owner's helper reports as selected before the step; it need not exist in
    // the snapshot.
    std::string current;
    std::string database;  // the PrinterControls Feature elements and the Attributes children
    // Feature and option of each selection expected from the step, in order; empty when the
    // owner's choice must be left alone.
    std::vector<std::pair<std::string, std::string>> selections;
    std::u16string defaultAfter;  // the feature's *DefaultOption afterwards
    bool exempt = false;          // what the owner's repair-exemption query answers
};

void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

class CurrentOptionRepair : public PatchSteps, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(CurrentOptionRepair, SelectsAnOptionThatIsLeft)
{
    const RepairCase& c = GetParam();
    // The defaults differ in kind: Staple's and PaperSize's are real options, while Finisher's
    // Gone and Resolution's Qnd9999 are not, which forces the step past the default to its next
    // choice.
    const std::u16string body =
        FeatureWith(u"Staple", Attribute(u"*DefaultOption", u"B"), {u"A", u"B"}) +
        FeatureWith(u"Finisher", Attribute(u"*DefaultOption", u"Gone"), {u"A", u"B"}) +
        FeatureWith(u"Resolution", Attribute(u"*DefaultOption", u"Qnd9999"), {u"Qnd300dpi", u"Qnd600dpi"}) +
        FeatureWith(u"PaperSize", Attribute(u"*DefaultOption", u"LETTER"), {u"LETTER", u"A4"});
    // The part before the bar goes into PrinterControls, the part after it into Attributes.
    // Without a bar find gives npos, for which substr(0, split) is the whole text, and Attributes
    // stays empty.
    const std::size_t split = c.database.find("|");
    const std::string database = "<PrinterDatabase><PrinterControls>" + c.database.substr(0, split) +
                                 "</PrinterControls><Attributes>" +
                                 (split == std::string::npos ? std::string() : c.database.substr(split + 1)) +
                                 "</Attributes></PrinterDatabase>";
    PrinterDatabase& patched = Arrange(body, database, u"ModelA");
    settingstest::TestCoreHelper helper;
    settingstest::TestCoreHelperContext owner;
    owner.helper = &helper;
    owner.repairExempt = c.exempt;
    helper.selected[c.feature] = c.current;
    // Set by hand after Arrange, because Arrange makes a new snapshot through Hold, and the
    // context given to AttachOwner is used by Load alone.
    Current().ownerContext = &owner;
    patched.FilterFeatures();
    // The owner and its helper are locals, while the snapshot lives until TearDown, so the pointer
    // must be taken back before they go out of scope.
    Current().ownerContext = nullptr;
    // Compares the whole list, so an extra or repeated selection fails as well as a missing one.
    EXPECT_EQ(helper.selections, c.selections);
    const std::u16string feature(c.feature.begin(), c.feature.end());
    EXPECT_EQ(Text(FeatureAttribute(feature, u"*DefaultOption")), c.defaultAfter);
    EXPECT_TRUE(helper.outstandingTexts.empty());
}

// The choices run from the default to the first option: Staple loses A and takes B, while
// Finisher, whose default Gone does not exist, takes A and has its default rewritten. Resolution
// goes by a candidate order of its own, since Qnd600dpi is taken although Qnd300dpi stands first
// in the snapshot. A PageResolutionDefault for the model comes before those candidates.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentOptionRepair,
    ::testing::Values(
        RepairCase{"RemovedOptionTakesTheDefault", "Staple", "A",
                   "<Feature name=\"Staple\"><Option name=\"A\"><Printer name=\"ModelB\"/></Option></Feature>",
                   {{"Staple", "B"}}, u"B"},
        RepairCase{"MissingDefaultTakesTheFirstOption", "Finisher", "X", "<Feature name=\"Finisher\"/>",
                   {{"Finisher", "A"}}, u"A"},
        RepairCase{"ResolutionTakesTheFirstCandidateLeft", "Resolution", "Qnd1200IQ",
                   "<Feature name=\"Resolution\"/>", {{"Resolution", "Qnd600dpi"}}, u"Qnd600dpi"},
        RepairCase{"ResolutionDefaultOfTheModelFirst", "Resolution", "Qnd1200IQ",
                   "<Feature name=\"Resolution\"/>|<PageResolutionDefault value=\"Qnd300dpi\">"
                   "<Printer name=\"ModelA\"/></PageResolutionDefault>",
                   {{"Resolution", "Qnd300dpi"}}, u"Qnd300dpi"},
        RepairCase{"CurrentOptionLeftChangesNothing", "Staple", "A", "<Feature name=\"Staple\"/>", {}, u"B"},
        RepairCase{"PaperSizeIsNeverRepaired", "PaperSize", "LEGAL", "<Feature name=\"PaperSize\"/>", {},
                   u"LETTER"},
        // An exempt owner keeps its option although the model lacks it; the model's page-resolution
        // default is still written.
        RepairCase{"ExemptOwnerKeepsARemovedOption", "Staple", "A",
                   "<Feature name=\"Staple\"><Option name=\"A\"><Printer name=\"ModelB\"/></Option></Feature>", {},
                   u"B", true},
        RepairCase{"ExemptOwnerStillGetsTheResolutionDefault", "Resolution", "Qnd1200IQ",
                   "<Feature name=\"Resolution\"/>|<PageResolutionDefault value=\"Qnd300dpi\">"
                   "<Printer name=\"ModelA\"/></PageResolutionDefault>",
                   {}, u"Qnd300dpi", true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Mono-only database ----------------------------------------------------------------------

TEST_F(PatchSteps, MonoOnlyDatabaseChoosesTheMonoGenericModel)
{
    std::string database = DatabaseText();
    // If the entry were renamed in the data file, find would give npos and erase would throw, so
    // the test cannot go on with the colour model still present.
    const size_t from = database.find("<Printer name=\"Universal Color Laser\">");
    // Ends just past the first closing tag after the start, which is right as long as no Printer
    // element with a closing tag of its own is nested in the entry.
    const size_t to = database.find("</Printer>", from) + std::string("</Printer>").size();
    database.erase(from, to - from);
    // Replaces the full database that SetUp put there, and must come before Select for the
    // selection to see it.
    WriteFile(kDatabasePath, database);
    HRESULT result = E_FAIL;
    // No scenario is written here, so the DLL has no series to give and answers 1 to
    // IsColorPrinter. The mono generic model is still the result, because the database has no
    // colour one left.
    GdlSnapshot& snapshot = Select(Printer(), &result);
    ASSERT_EQ(result, S_OK);
    EXPECT_EQ(snapshot.HasNoModelName(), 1);
    EXPECT_EQ(snapshot.IsColorModel(), 0);
    EXPECT_EQ(Number(u"DBPrinterModelNotSupported"), 2u);
    EXPECT_TRUE(Exists(CommonCacheFile(u"Rarezuvor Uruv Udera")));
}

}  // namespace
