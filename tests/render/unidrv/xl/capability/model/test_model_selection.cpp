// The load with model selection: the printer data it records, the document patched for the
// model, the bidirectional DLL's calls, the cache file; and how each fallback ends.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "capability/model/snapshot_model_selection.h"
#include "capability/tree/gdl_tree.h"
#include "model_selection_fixture.h"
#include "settings/document/printer_lock_settings.h"
#include "settings_core_helper.h"

namespace {

using namespace modeltest;
using standin::PrinterDataValue;

const std::string A = "attach";
const std::string G = "GetBidiInstance printer 0 -> 4660";
const std::string S = "GetPrinterSeries 4660";
const std::string M = "GetPrinterModel 4660";
const std::string B = "IsBidiAvailable 4660";
const std::string C = "IsColorPrinter 4660";
const std::string F = "FreeBidiInstance 4660";
const std::string D = "detach";

// A local printer whose model was recorded automatically before, so that the printer is asked.
std::vector<PrinterDataValue> AskingData()
{
    return {PrinterDataValue::Binary(u"PrinterSelection", {0}),
            PrinterDataValue::String(u"AutomaticPrinterModelName", u"Quendal QL-4200 series", false)};
}

std::vector<BYTE> TextBytes(const std::u16string& text)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    return std::vector<BYTE>(bytes, bytes + text.size() * sizeof(char16_t));
}

TEST_F(ModelSelection, ReportedSeriesSelectsTheAliasedModelAndCachesIt)
{
    Scenario("series=Quendal QL-4200 series\nbidi=1\ncolor=1\n");
    std::vector<PrinterDataValue> data = AskingData();
    data.push_back(PrinterDataValue::Dword(u"DBPrinterModelNotSupported", 1));
    HRESULT result = E_FAIL;
    GdlSnapshot& snapshot = Select(Printer(data), &result);
    ASSERT_EQ(result, S_OK);
    ASSERT_NE(snapshot.document, nullptr);
    EXPECT_EQ(snapshot.HasNoModelName(), 0);

    // Printer data: types and bytes.
    const auto selection = Data(u"PrinterSelection");
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(selection->bytes, std::vector<BYTE>{1});
    const auto automatic = Data(u"AutomaticPrinterModel");
    ASSERT_TRUE(automatic);
    EXPECT_EQ(automatic->type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(automatic->bytes, std::vector<BYTE>{0});
    const auto name = Data(u"AutomaticPrinterModelName");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(name->bytes, TextBytes(u"Quendal QL-4200 series"));
    const auto model = Data(u"PrinterModel");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->bytes, std::vector<BYTE>{0});
    const auto notSupported = Data(u"DBPrinterModelNotSupported");
    ASSERT_TRUE(notSupported);
    EXPECT_EQ(notSupported->type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(Number(u"DBPrinterModelNotSupported"), 0u);

    // Features and options the model lacks are gone; an option without children stays.
    EXPECT_TRUE(Has(Feature(u"ColorMode")));
    EXPECT_TRUE(Has(Feature(u"Finisher")));
    EXPECT_TRUE(Has(Option(u"OutputBin", u"QndStandardOut")));
    EXPECT_TRUE(Has(Option(u"OutputBin", u"QndOutputBin1")));
    EXPECT_FALSE(Has(Option(u"OutputBin", u"QndOutputBin2")));

    // Presets from the colour quality feature (the printer answers colour), with the database's
    // preset for the model, the settings repaired for the enhanced resolution.
    EXPECT_FALSE(Has(Feature(u"ColorPrintQuality")));
    EXPECT_FALSE(Has(Feature(u"MonoPrintQuality")));
    EXPECT_EQ(Count(Feature(u"JobPQPresets")), 1);
    const std::u16string settings = u"/gdl:GDL_ATTRIBUTE[@Name='*Settings']";
    EXPECT_EQ(Text(Option(u"JobPQPresets", u"PQLEVEL2") + settings),
              u"PQLEVEL2(JobEnhancedPageResolution.Qnd2400IQ,ColorMode.Color)");
    EXPECT_EQ(Text(Option(u"JobPQPresets", u"PQLEVEL1") + settings),
              u"PQLEVEL1(JobEnhancedPageResolution.Qnd2400IQ,ColorMode.Color)");

    // Custom paper and envelope values: the first element that lists the model; one without
    // children never applies.
    EXPECT_EQ(Text(FeatureAttribute(u"PaperSize", u"*CustomPaperMinWidth")), u"1800");
    EXPECT_EQ(Text(FeatureAttribute(u"PaperSize", u"*CustomPaperMaxWidth")), u"7200");
    EXPECT_EQ(Text(FeatureAttribute(u"PaperSize", u"*CustomPaperMinHeight")), u"2500");
    EXPECT_EQ(Text(FeatureAttribute(u"PaperSize", u"*CustomPaperMaxHeight")), u"11400");
    EXPECT_EQ(Text(FeatureAttribute(u"PaperSize", u"*OtherEnvMaxWidth")), u"2500");
    EXPECT_EQ(Text(FeatureAttribute(u"PaperSize", u"*OtherEnvFeedType")), u"Left");
    EXPECT_EQ(Text(FeatureAttribute(u"PaperSize", u"*OtherEnvAdjLnWidth")), u"12");

    // Model values, the reported alias's device id, global flags, the duplex default.
    EXPECT_EQ(Text(RootAttribute(u"*WebID")), u"ql4200");
    EXPECT_EQ(Text(RootAttribute(u"*PrintRatePPM")), u"42");
    EXPECT_EQ(Text(RootAttribute(u"*DeviceID")), u"MFG:Quendal;MDL:QL-4200 series;");
    EXPECT_EQ(Text(RootAttribute(u"*StringCodeSetSupported")), u"FALSE");
    EXPECT_EQ(Text(RootAttribute(u"*QndPSDuplexCommand")), u"true");
    EXPECT_EQ(Text(RootAttribute(u"*DefaultToDuplex")), u"LongEdge");

    // User-interface flags and PIN limits.
    EXPECT_EQ(Text(FeatureAttribute(u"Collate", u"*ConcealFromUI?")), u"true");
    EXPECT_EQ(Text(FeatureAttribute(u"Collate", u"*DisableInUI?")), u"true");
    EXPECT_EQ(Text(FeatureAttribute(u"Tray2PaperSize", u"*ShowCustomForms")), u"FALSE");
    EXPECT_EQ(Text(FeatureAttribute(u"HasPrintAndHold", u"*MinimumPINCharacter")), u"6");
    EXPECT_EQ(Text(FeatureAttribute(u"HasPrintAndHold", u"*MaximumPINCharacter")), u"12");

    // Resolutions that no enhanced resolution is based on are gone; the default follows.
    EXPECT_FALSE(Has(Option(u"Resolution", u"Qnd300dpi")));
    EXPECT_TRUE(Has(Option(u"Resolution", u"Qnd600dpi")));
    EXPECT_TRUE(Has(Option(u"Resolution", u"Qnd1200dpi")));
    EXPECT_EQ(Text(FeatureAttribute(u"Resolution", u"*DefaultOption")), u"Qnd1200dpi");
    EXPECT_TRUE(Has(Option(u"JobEnhancedPageResolution", u"Qnd2400IQ")));

    // The install-option list keeps only options whose feature is there.
    EXPECT_TRUE(Has(Option(u"InstallOptionList", u"Finisher")));
    EXPECT_TRUE(Has(Option(u"InstallOptionList", u"HardDisk")));
    EXPECT_FALSE(Has(Option(u"InstallOptionList", u"Duplexer")));

    // The DLL's calls: every instance freed, then the unload.
    EXPECT_EQ(Calls(), (std::vector<std::string>{A, G, S, B, C, F, D}));

    // The cache file of the recorded model.
    const auto cached = ReadFile(CommonCacheFile(u"Quendal QL-4200 series"));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->rfind("Version-1.0,GDL-", 0), 0u);
    EXPECT_NE(cached->find("JobPQPresets"), std::string::npos);

    // A second load reads the cache and selects nothing.
    ClearCalls();
    GdlSnapshot& again = Select(Printer(), &result);
    ASSERT_EQ(result, S_OK);
    ASSERT_NE(again.document, nullptr);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Has(Feature(u"JobPQPresets")));
    EXPECT_FALSE(Has(Option(u"OutputBin", u"QndOutputBin2")));
    EXPECT_EQ(Text(RootAttribute(u"*WebID")), u"ql4200");
}

// A snapshot that notes whether the cache file was there when the printer's locks were applied.
class LockProbeSnapshot : public GdlSnapshot {
public:
    HRESULT ApplyPrinterLockSettings() override
    {
        ++lockCalls;
        cacheWrittenFirst = AppDataEnvironment::Exists(CommonCacheFile(u"Quendal QL-4200 series"));
        return S_OK;
    }
    int lockCalls = 0;
    bool cacheWrittenFirst = false;
};

TEST_F(ModelSelection, PrinterLocksAreAppliedAfterTheSharedCacheIsWritten)
{
    Scenario("series=Quendal QL-4200 series\n");
    LockProbeSnapshot snapshot;
    snapshot.printer = Printer(AskingData());
    snapshot.cacheFile->printer = snapshot.printer;
    ASSERT_EQ(snapshot.LoadSnapshot(TRUE, FALSE, FALSE, FALSE, nullptr), S_OK);
    EXPECT_EQ(snapshot.lockCalls, 1);
    EXPECT_TRUE(snapshot.cacheWrittenFirst);
}

// The printer's lock document, locking the second tray for everyone.
const char16_t* const kTray2LockedGlobally =
    u"<?xml version='1.0' encoding='UTF-16'?><PrinterLocks><InstallableOptions><Trays>"
    u"<Tray2 locked='global'/></Trays></InstallableOptions></PrinterLocks>";

// The family snapshot with a second tray that the printer's locks can disable.
std::string SnapshotWithTray2()
{
    return Replaced(FamilySnapshotText(), "</SnapshotRoot>",
                    "<CONSTRUCT Name=\"*Feature\" Instance=\"Tray2\">"
                    "<GDL_ATTRIBUTE Name=\"*Name\">Tray2</GDL_ATTRIBUTE>"
                    "<GDL_ATTRIBUTE Name=\"*DefaultOption\">Installed</GDL_ATTRIBUTE>"
                    "<GDL_ATTRIBUTE Name=\"*DisableInUI?\">FALSE</GDL_ATTRIBUTE>"
                    "<CONSTRUCT Name=\"*Option\" Instance=\"Installed\">"
                    "<GDL_ATTRIBUTE Name=\"*Name\">Installed</GDL_ATTRIBUTE></CONSTRUCT>"
                    "</CONSTRUCT></SnapshotRoot>");
}

// The word that the text gives Tray2's "*DisableInUI?"; empty when it has none.
std::string Tray2DisableWord(const std::string& text)
{
    const size_t feature = text.find("Instance=\"Tray2\"");
    const std::string attribute = "Name=\"*DisableInUI?\">";
    const size_t at = feature == std::string::npos ? feature : text.find(attribute, feature);
    if (at == std::string::npos) {
        return std::string();
    }
    const size_t from = at + attribute.size();
    return text.substr(from, text.find('<', from) - from);
}

// Tray2's "*DisableInUI?" in the tree of a tree-layer load for the printer; empty when the load
// gives no tree or the attribute is not there.
std::u16string Tray2DisableWordInTree(HANDLE printer)
{
    GdlSnapshot snapshot;
    snapshot.printer = printer;
    snapshot.cacheFile->printer = printer;
    if (snapshot.LoadSnapshot(FALSE, FALSE, TRUE, FALSE, nullptr) != S_OK || snapshot.tree == nullptr) {
        return std::u16string();
    }
    return snapshot.tree->FindFeatureAttribute(u"Tray2", u"*DisableInUI?").GetValueText();
}

TEST_F(ModelSelection, PrinterLocksReachTheSelectingLoadButNotTheSharedCache)
{
    WriteFile(kShippedSnapshot, SnapshotWithTray2());
    Scenario("series=Quendal QL-4200 series\n");
    std::vector<PrinterDataValue> data = AskingData();
    data.push_back(PrinterDataValue::String(kPrinterLockSettingsValueName, kTray2LockedGlobally));
    HRESULT result = E_FAIL;
    Select(Printer(data), &result);
    ASSERT_EQ(result, S_OK);
    EXPECT_EQ(Text(FeatureAttribute(u"Tray2", u"*DisableInUI?")), u"TRUE");

    const auto cached = ReadFile(CommonCacheFile(u"Quendal QL-4200 series"));
    ASSERT_TRUE(cached);
    EXPECT_EQ(Tray2DisableWord(*cached), "FALSE");

    // The printer's later loads read the shared cache as it is; its locks come back when they are
    // asked for (loads of the job code never apply locks).
    ClearCalls();
    Select(Printer(), &result);
    EXPECT_EQ(result, S_OK);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Text(FeatureAttribute(u"Tray2", u"*DisableInUI?")), u"FALSE");
    Current().ApplyPrinterLockSettings();
    EXPECT_EQ(Text(FeatureAttribute(u"Tray2", u"*DisableInUI?")), u"TRUE");

    // Another printer of the driver, with the same model and no lock document, reads that cache.
    standin::PrinterDefinition other;
    other.name = u"Quendal QL-4200dn (upstairs)";
    other.driver.name = kDriverName;
    other.driver.driverPath = u"C:\\Drivers\\unidrv.dll";
    other.driver.dataFile = u"C:\\Drivers\\QDXLGP.GPD";
    other.driver.configFile = u"C:\\Drivers\\unidrvui.dll";
    other.data = AskingData();
    ASSERT_TRUE(standin::AddPrinter(other));
    HANDLE second = nullptr;
    ASSERT_TRUE(OpenPrinterW(other.name.data(), &second, nullptr));
    Select(second, &result);
    EXPECT_EQ(result, S_OK);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Text(FeatureAttribute(u"Tray2", u"*DisableInUI?")), u"FALSE");
    EXPECT_EQ(Text(RootAttribute(u"*WebID")), u"ql4200");
    EXPECT_EQ(Tray2DisableWordInTree(second), u"FALSE");
    Select(Printer(), &result);  // lets go of the second printer's snapshot before its handle
    ClosePrinter(second);
}

// The custom-preset step of the selection, through the owner's current options: the printer's
// model gives PQLEVEL2 the members JobEnhancedPageResolution.Qnd2400IQ and ColorMode.Color.
struct CustomPresetCase {
    const char* name;
    std::string resolution;  // the owner's JobEnhancedPageResolution
    bool custom;             // PQCUSTOM selected
};

void PrintTo(const CustomPresetCase& c, std::ostream* os) { *os << c.name; }

class SelectionCustomPreset : public ModelSelection, public ::testing::WithParamInterface<CustomPresetCase> {};

TEST_P(SelectionCustomPreset, FollowsTheOwnersMembers)
{
    const CustomPresetCase& c = GetParam();
    Scenario("series=Quendal QL-4200 series\n");
    settingstest::TestCoreHelper helper;
    settingstest::TestCoreHelperContext owner;
    owner.helper = &helper;
    helper.selected = {{"JobPQPresets", "PQLEVEL2"}, {"JobEnhancedPageResolution", c.resolution},
                       {"ColorMode", "Color"}};
    AttachOwner(&owner);
    HRESULT result = E_FAIL;
    Select(Printer(AskingData()), &result);
    ASSERT_EQ(result, S_OK);
    AttachOwner(nullptr);
    EXPECT_EQ(Text(Option(u"JobPQPresets", u"PQLEVEL2") + u"/gdl:GDL_ATTRIBUTE[@Name='*Settings']"),
              u"PQLEVEL2(JobEnhancedPageResolution.Qnd2400IQ,ColorMode.Color)");
    using Selections = std::vector<std::pair<std::string, std::string>>;
    const Selections expected = c.custom ? Selections{{"JobPQPresets", "PQCUSTOM"}} : Selections();
    EXPECT_EQ(helper.selections, expected);
    EXPECT_EQ(helper.selected["JobPQPresets"], c.custom ? "PQCUSTOM" : "PQLEVEL2");
    EXPECT_TRUE(helper.outstandingTexts.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionCustomPreset,
                         ::testing::Values(CustomPresetCase{"ChangedMemberSelectsCustom", "Qnd1200IQ", true},
                                           CustomPresetCase{"UnchangedMembersKeepThePreset", "Qnd2400IQ", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The name recorded for a first detection is the printer's answer that decided the model, also
// when the DLL would answer something else when asked again.
class RecordedDetection : public ModelSelection, public ::testing::WithParamInterface<const char*> {};

TEST_P(RecordedDetection, IsTheNameThatDecidedTheModel)
{
    Scenario(std::string("series=Quendal QL-4200 series\nseries-later=") + GetParam() + "\n");
    HRESULT result = E_FAIL;
    // Recorded before, so that the printer is asked; the first detection then records anew.
    Select(Printer({PrinterDataValue::Binary(u"PrinterSelection", {0}),
                    PrinterDataValue::String(u"AutomaticPrinterModelName", u"Quendal QL-2100 series", false)}),
           &result);
    ASSERT_EQ(result, S_OK);
    EXPECT_EQ(Text(RootAttribute(u"*WebID")), u"ql4200");
    const auto name = Data(u"AutomaticPrinterModelName");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->bytes, TextBytes(u"Quendal QL-4200 series"));
    EXPECT_TRUE(Exists(CommonCacheFile(u"Quendal QL-4200 series")));
    EXPECT_EQ(Number(u"DBPrinterModelNotSupported"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(LaterAnswers, RecordedDetection,
                         ::testing::Values("..\\..\\x", "a'b", "Quendal QL-2100 series"),
                         [](const auto& info) { return std::to_string(info.index); });

// The presets of a generic model come from the quality feature of the model decided, by the one
// rule of whether the printer answers (IsBidiAvailable exactly 1).
struct PresetSourceCase {
    const char* name;
    std::string scenario;
    bool monoOnlyDatabase;
    DWORD notSupported;  // 1 generic colour, 2 generic mono
    bool monoPresets;
};

void PrintTo(const PresetSourceCase& c, std::ostream* os) { *os << c.name; }

class GenericPresetSource : public ModelSelection, public ::testing::WithParamInterface<PresetSourceCase> {};

TEST_P(GenericPresetSource, FollowsTheModelDecided)
{
    const PresetSourceCase& c = GetParam();
    Scenario("series=Unknown Printer 9000\n" + c.scenario);
    if (c.monoOnlyDatabase) {
        std::string database = DatabaseText();
        const size_t from = database.find("<Printer name=\"Universal Color Laser\">");
        database.erase(from, database.find("</Printer>", from) + std::string("</Printer>").size() - from);
        WriteFile(kDatabasePath, database);
    }
    HRESULT result = E_FAIL;
    Select(Printer(AskingData()), &result);
    ASSERT_EQ(result, S_OK);
    EXPECT_EQ(Number(u"DBPrinterModelNotSupported"), c.notSupported);
    const std::optional<std::u16string> settings =
        Text(Option(u"JobPQPresets", u"PQLEVEL1") + u"/gdl:GDL_ATTRIBUTE[@Name='*Settings']");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->find(u"PrintInBW.ON") != std::u16string::npos, c.monoPresets) << std::string(settings->begin(), settings->end());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GenericPresetSource,
    ::testing::Values(PresetSourceCase{"BidiTwoCountsAsNoAnswer", "bidi=2\ncolor=0\n", false, 1, false},
                      PresetSourceCase{"MonoPrinterAnswers", "bidi=1\ncolor=0\n", false, 2, true},
                      PresetSourceCase{"ColourPrinterOfAMonoOnlyDatabase", "bidi=1\ncolor=1\n", true, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelSelection, TheGenericColourModelUnderItsDatabaseNameTakesTheColourPresets)
{
    // A connection whose recorded model the database lacks: the generic colour model, which the
    // database names "Universal Color Laser".
    HANDLE printer = Printer({PrinterDataValue::Binary(u"PrinterSelection", {1}),
                              PrinterDataValue::String(u"AutomaticPrinterModelName", u"Nobody", false)});
    standin::PrinterDetails details;
    details.serverName = u"\\\\printserver";
    ASSERT_TRUE(standin::SetPrinterDetails(kPrinterName, details));
    HRESULT result = E_FAIL;
    Select(printer, &result);
    ASSERT_EQ(result, S_OK);
    EXPECT_EQ(Text(RootAttribute(u"*WebID")), u"generic-color");
    const std::optional<std::u16string> settings =
        Text(Option(u"JobPQPresets", u"PQLEVEL1") + u"/gdl:GDL_ATTRIBUTE[@Name='*Settings']");
    ASSERT_TRUE(settings);
    EXPECT_NE(settings->find(u"ColorMode.Color"), std::u16string::npos)
        << std::string(settings->begin(), settings->end());
}

TEST_F(ModelSelection, FreshLoadFromTheShippedFileBuildsThePresetsOnly)
{
    Scenario("series=Quendal QL-4200 series\n");
    HRESULT result = E_FAIL;
    GdlSnapshot& snapshot = Load(Printer(AskingData()), FALSE, TRUE, &result);
    ASSERT_EQ(result, S_OK);
    ASSERT_NE(snapshot.document, nullptr);
    // The preset step alone: presets from the colour feature (PrintInBW is there), no model patch,
    // no printer asked, no printer data and no cache written.
    EXPECT_EQ(Text(Option(u"JobPQPresets", u"PQLEVEL2") + u"/gdl:GDL_ATTRIBUTE[@Name='*Settings']"),
              u"PQLEVEL2(Resolution.Qnd600dpi,ColorMode.Color)");
    EXPECT_TRUE(Has(Option(u"OutputBin", u"QndOutputBin2")));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Data(u"PrinterSelection")->bytes, std::vector<BYTE>{0});
    EXPECT_TRUE(Entries(kCommonDriverFolder).empty());
}

TEST_F(ModelSelection, WithoutADocumentNothingIsSelected)
{
    GdlSnapshot snapshot;
    snapshot.printer = Printer(AskingData());
    EXPECT_EQ(SelectPrinterModel(snapshot), E_FAIL);
    EXPECT_EQ(ApplyPrintQualityPresets(snapshot), E_FAIL);
    EXPECT_TRUE(Calls().empty());
}

// OtherRoot: well-formed XML whose root is no printer database; PortNamedModel: the sample with a
// model whose name is a reserved port name.
enum class Database { Sample, Missing, Malformed, DocumentType, Empty, OtherRoot, PortNamedModel };

// The quality feature that the presets come from, read in PQLEVEL1's settings.
enum class Presets { Any, Mono, Color };

struct FallbackCase {
    const char* name;
    const char* bidi;  // the DLL build mapped beside Parvex; null: none
    std::string scenario;
    std::function<std::vector<PrinterDataValue>()> data;
    Database database = Database::Sample;
    bool withCollection = true;
    bool serverConnection = false;
    bool failWrites = false;
    // Expected.
    std::u16string webId;
    std::optional<DWORD> notSupported;
    std::optional<std::u16string> cacheModel;  // the cache file's model name; none: no file
    std::vector<std::string> calls;
    Presets presets = Presets::Any;  // in the patched document and in the cache file
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

std::vector<PrinterDataValue> NoData() { return {}; }

std::vector<PrinterDataValue> AskingWith(std::vector<PrinterDataValue> more)
{
    std::vector<PrinterDataValue> data = AskingData();
    data.insert(data.end(), more.begin(), more.end());
    return data;
}

const std::u16string kColor = u"Universal Color Laser";
const std::u16string kMono = u"Rarezuvor Uruv Udera";
const std::u16string kPortModel = u"COM\u00B9";

std::vector<PrinterDataValue> ChosenByHand(const std::u16string& name)
{
    return {PrinterDataValue::Binary(u"PrinterSelection", {2}), PrinterDataValue::String(u"PrinterModelName", name)};
}

std::vector<FallbackCase> FallbackCases()
{
    const char* full = BIDI_STANDIN_FULL;
    const std::string unknown = "series=Unknown Printer 9000\n";
    // A generic model's presets follow the model decided: the printer is asked for its colour once.
    const std::vector<std::string> genericAsked = {A, G, S, B, C, F, D};
    const std::vector<std::string> noDatabase = {A, G, B, C, F, D};
    // A detected model is named by the printer's first answer; the DLL is not asked again.
    const std::vector<std::string> detected = {A, G, S, B, C, F, D};
    // A detected generic model: its presets are its own, the printer is not asked for its colour.
    const std::vector<std::string> detectedGeneric = {A, G, S, F, D};
    const std::string longSeries = "series=" + std::string(300, 'L') + "\nmodel=Quendal QL-2100\n";
    return {
        {"NoPrinterData", full, "series=Quendal QL-4200 series\n", NoData, Database::Sample, true, false, false,
         u"family", 1u, kColor, {}},
        {"UnknownColorModel", full, unknown, AskingData, Database::Sample, true, false, false, u"family", 1u, kColor,
         genericAsked},
        {"UnknownMonoModel", full, unknown + "color=0\n", AskingData, Database::Sample, true, false, false, u"family",
         2u, kMono, genericAsked},
        {"BidiUnavailableCountsAsColor", full, unknown + "bidi=2\ncolor=0\n", AskingData, Database::Sample, true,
         false, false, u"family", 1u, kColor, {A, G, S, B, F, D}},
        {"DllMissing", nullptr, "", AskingData, Database::Sample, true, false, false, u"family", 1u, kColor, {}},
        {"DllRefusesToLoad", full, "dllmain=refuse\nseries=Quendal QL-4200 series\n", AskingData, Database::Sample,
         true, false, false, u"family", 1u, kColor, {A, D}},
        {"DllWithoutFreeBidiInstance", BIDI_STANDIN_WITHOUT_FREE, "series=Quendal QL-4200 series\n", AskingData,
         Database::Sample, true, false, false, u"ql4200", std::nullopt, u"Quendal QL-4200 series",
         {A, G, S, B, C, D}},
        {"DllWithoutGetPrinterSeries", BIDI_STANDIN_WITHOUT_SERIES, "model=Quendal QL-2100\n", AskingData,
         Database::Sample, true, false, false, u"ql2100", std::nullopt, u"Quendal QL-2100", {A, G, M, B, C, F, D}},
        {"DllWithoutGetBidiInstance", BIDI_STANDIN_WITHOUT_INSTANCE, "series=Quendal QL-4200 series\n", AskingData,
         Database::Sample, true, false, false, u"family", 1u, kColor, {A, D}},
        {"InstanceZero", full, "instance=0\nseries=Quendal QL-4200 series\n", AskingData, Database::Sample, true,
         false, false, u"family", 1u, kColor, {A, "GetBidiInstance printer 0 -> 0", D}},
        // Without a database nothing is patched for a model: no cache file, and the flag as it was.
        {"DatabaseMissing", full, "series=Quendal QL-4200 series\n", AskingData, Database::Missing, true, false,
         false, u"family", std::nullopt, std::nullopt, noDatabase},
        {"DatabaseMalformed", full, "series=Quendal QL-4200 series\n", AskingData, Database::Malformed, true, false,
         false, u"family", std::nullopt, std::nullopt, noDatabase},
        {"DatabaseWithDocumentType", full, "series=Quendal QL-4200 series\n", AskingData, Database::DocumentType,
         true, false, false, u"family", std::nullopt, std::nullopt, noDatabase},
        {"DatabaseEmpty", full, "series=Quendal QL-4200 series\n", AskingData, Database::Empty, true, false, false,
         u"family", std::nullopt, std::nullopt, noDatabase},
        {"DatabaseMalformedWithARecordedModel", full, "series=Quendal QL-4200 series\n",
         [] {
             return std::vector<PrinterDataValue>{
                 PrinterDataValue::Binary(u"PrinterSelection", {1}),
                 PrinterDataValue::String(u"AutomaticPrinterModelName", u"Quendal QL-2100 series", false),
                 PrinterDataValue::Dword(u"UpdateConfigurationFromPrinter", 0),
                 PrinterDataValue::Dword(u"DBPrinterModelNotSupported", 1)};
         },
         Database::Malformed, true, false, false, u"family", 1u, std::nullopt, {}},
        {"ServerConnectionWithRecordedModel", full, "series=Quendal QL-4200 series\n",
         [] {
             return std::vector<PrinterDataValue>{
                 PrinterDataValue::Binary(u"PrinterSelection", {1}),
                 PrinterDataValue::String(u"AutomaticPrinterModelName", u"Quendal QL-2100 series", false)};
         },
         Database::Sample, true, true, false, u"ql2100", std::nullopt, u"Quendal QL-2100 series", {}},
        {"ServerConnectionUnknownModelNotSupportedMono", full, "series=Quendal QL-4200 series\n",
         [] {
             return std::vector<PrinterDataValue>{
                 PrinterDataValue::Binary(u"PrinterSelection", {1}),
                 PrinterDataValue::String(u"AutomaticPrinterModelName", u"Nobody", false),
                 PrinterDataValue::Dword(u"DBPrinterModelNotSupported", 2)};
         },
         Database::Sample, true, true, false, u"generic-mono", 2u, std::nullopt, {}},
        {"NoDriverCollection", full, "series=Quendal QL-4200 series\n", AskingData, Database::Sample, false, false,
         false, u"family", std::nullopt, std::nullopt, {}},
        {"PrinterDataWritesFail", full, "series=Quendal QL-4200 series\n",
         [] { return AskingWith({PrinterDataValue::Dword(u"DBPrinterModelNotSupported", 1)}); }, Database::Sample,
         true, false, true, u"ql4200", 1u, std::nullopt, detected},
        {"ReportedNameWithApostrophe", full, "series=Nobody' or '1'='1\n", AskingData, Database::Sample, true, false,
         false, u"family", 1u, kColor, genericAsked},
        {"ReportedNameWithPath", full, "series=..\\..\\Quendal QL-4200dn\n", AskingData, Database::Sample, true,
         false, false, u"family", 1u, kColor, genericAsked},
        {"DetectedAgainRecordsNothingNew", full, "series=Quendal QL-4200dn\n",
         [] {
             return std::vector<PrinterDataValue>{
                 PrinterDataValue::Binary(u"PrinterSelection", {1}),
                 PrinterDataValue::String(u"AutomaticPrinterModelName", u"Quendal QL-4200 series", false)};
         },
         Database::Sample, true, false, false, u"ql4200", std::nullopt, u"Quendal QL-4200 series", detected},
        {"RecordedNameWithApostrophe", full, "series=Quendal QL-4200 series\n",
         [] {
             return std::vector<PrinterDataValue>{
                 PrinterDataValue::Binary(u"PrinterSelection", {1}),
                 PrinterDataValue::String(u"AutomaticPrinterModelName", u"Nobody' or '1'='1", false),
                 PrinterDataValue::Dword(u"UpdateConfigurationFromPrinter", 0)};
         },
         Database::Sample, true, false, false, u"family", 1u, kColor, {}},
        {"ManualChoiceWithPath", full, "",
         [] {
             return std::vector<PrinterDataValue>{PrinterDataValue::Binary(u"PrinterSelection", {2}),
                                                  PrinterDataValue::String(u"PrinterModelName", u"C:\\Evil\\x")};
         },
         Database::Sample, true, false, false, u"family", std::nullopt, std::nullopt, {}},
        // A model whose name is no file name is selected and patched like any other.
        {"ModelNamedNoFileNameReportedByAPlainAlias", full, "series=Quendal QL-4250 series\n", AskingData,
         Database::Sample, true, false, false, u"ql4250", std::nullopt, u"Quendal QL-4250 series", detected},
        {"ModelNamedNoFileNameChosenByHand", full, "series=Quendal QL-4200 series\n",
         [] {
             return std::vector<PrinterDataValue>{
                 PrinterDataValue::Binary(u"PrinterSelection", {2}),
                 PrinterDataValue::String(u"PrinterModelName", u"Quendal QL-4200/4250")};
         },
         Database::Sample, true, false, false, u"ql4250", std::nullopt, std::nullopt, {}},
        {"ManualGenericColor", full, "series=Quendal QL-2100 series\n",
         [] {
             return std::vector<PrinterDataValue>{PrinterDataValue::Binary(u"PrinterSelection", {2}),
                                                  PrinterDataValue::Binary(u"PrinterModel", {1})};
         },
         Database::Sample, true, false, false, u"generic-color", std::nullopt, kColor, {}, Presets::Color},
        // A generic model however it is reached gets its own presets in the file that every printer
        // of that kind reads, whatever this printer is or answers.
        {"ManualGenericMono", full, "series=Quendal QL-2100 series\n",
         [] {
             return std::vector<PrinterDataValue>{PrinterDataValue::Binary(u"PrinterSelection", {2}),
                                                  PrinterDataValue::Binary(u"PrinterModel", {2})};
         },
         Database::Sample, true, false, false, u"generic-mono", std::nullopt, kMono, {}, Presets::Mono},
        {"GenericMonoChosenByHandByName", full, "", [] { return ChosenByHand(kMono); }, Database::Sample, true,
         false, false, u"generic-mono", std::nullopt, kMono, {}, Presets::Mono},
        {"ReportedGenericMonoOfAColourPrinter", full, "series=Rarezuvor Uruv Udera\ncolor=1\n", AskingData,
         Database::Sample, true, false, false, u"generic-mono", std::nullopt, kMono, detectedGeneric,
         Presets::Mono},
        {"ReportedGenericColourOfAMonoPrinter", full, "series=Universal Color Laser\ncolor=0\n", AskingData,
         Database::Sample, true, false, false, u"generic-color", std::nullopt, kColor, detectedGeneric,
         Presets::Color},
        // XML that is no printer database is a database that could not be read.
        {"DatabaseOfAnotherRoot", full, "series=Quendal QL-4200 series\n",
         [] { return AskingWith({PrinterDataValue::Dword(u"DBPrinterModelNotSupported", 7)}); },
         Database::OtherRoot, true, false, false, u"family", 7u, std::nullopt, noDatabase},
        // A model named as a port is selected and patched, but names no cache file.
        {"ModelNamedAsASuperscriptPortChosenByHand", full, "", [] { return ChosenByHand(kPortModel); },
         Database::PortNamedModel, true, false, false, u"port-model", std::nullopt, std::nullopt, {}},
        {"RecordedModelWithoutAskingThePrinter", full, "series=Quendal QL-4200 series\n",
         [] {
             return std::vector<PrinterDataValue>{
                 PrinterDataValue::Binary(u"PrinterSelection", {1}),
                 PrinterDataValue::String(u"AutomaticPrinterModelName", u"Quendal QL-2100 series", false),
                 PrinterDataValue::Dword(u"UpdateConfigurationFromPrinter", 0)};
         },
         Database::Sample, true, false, false, u"ql2100", std::nullopt, u"Quendal QL-2100 series", {}},
        // A setting shorter than its 4 bytes reads as none: the printer is asked.
        {"NoAskingSettingOfOneByteAsksThePrinter", full, "series=Quendal QL-4200 series\n",
         [] {
             return std::vector<PrinterDataValue>{
                 PrinterDataValue::Binary(u"PrinterSelection", {1}),
                 PrinterDataValue::String(u"AutomaticPrinterModelName", u"Quendal QL-2100 series", false),
                 PrinterDataValue::Binary(u"UpdateConfigurationFromPrinter", {0})};
         },
         Database::Sample, true, false, false, u"ql4200", std::nullopt, std::nullopt, {A, G, S, B, C, F, D}},
        {"EmptySeriesIsAName", full, "series=\nmodel=Quendal QL-2100\n", AskingData, Database::Sample, true, false,
         false, u"family", 1u, kColor, genericAsked},
        {"OverlongSeriesCountsAsNone", full, longSeries, AskingData, Database::Sample, true, false, false, u"ql2100",
         std::nullopt, u"Quendal QL-2100", {A, G, S, M, B, C, F, D}},
        // The longest text taken has 259 characters.
        {"SeriesOf259CharactersIsAName", full, "series=" + std::string(259, 'L') + "\nmodel=Quendal QL-2100\n",
         AskingData, Database::Sample, true, false, false, u"family", 1u, kColor, genericAsked},
        {"SeriesOf260CharactersCountsAsNone", full, "series=" + std::string(260, 'L') + "\nmodel=Quendal QL-2100\n",
         AskingData, Database::Sample, true, false, false, u"ql2100", std::nullopt, u"Quendal QL-2100",
         {A, G, S, M, B, C, F, D}},
        {"UnterminatedSeriesCountsAsNone", full, "series-unterminated=260\nmodel=Quendal QL-2100\n", AskingData,
         Database::Sample, true, false, false, u"ql2100", std::nullopt, u"Quendal QL-2100",
         {A, G, S, M, B, C, F, D}},
    };
}

class ModelSelectionFallbacks : public ModelSelection, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(ModelSelectionFallbacks, EndsAsDecided)
{
    const FallbackCase& c = GetParam();
    if (c.bidi != nullptr) {
        MapBidi(c.bidi);
    } else {
        standin::MapLibrary(kBidiPath, "/nonexistent/bidi.so");
    }
    Scenario(c.scenario);
    switch (c.database) {
    case Database::Sample: break;
    case Database::Missing: std::filesystem::remove(Host(kDatabasePath)); break;
    case Database::Malformed: WriteFile(kDatabasePath, DatabaseText().substr(0, 900)); break;
    case Database::DocumentType:
        WriteFile(kDatabasePath, Replaced(DatabaseText(), "<PrinterDatabase>",
                                          "<!DOCTYPE PrinterDatabase [<!ENTITY x \"y\">]>\n<PrinterDatabase>"));
        break;
    case Database::Empty: WriteFile(kDatabasePath, ""); break;
    case Database::OtherRoot:
        WriteFile(kDatabasePath, "<?xml version=\"1.0\"?>\n<SomethingElse><PrinterAlias><Printer name=\"Quendal "
                                 "QL-4200dn\"/></PrinterAlias></SomethingElse>\n");
        break;
    case Database::PortNamedModel:
        WriteFile(kDatabasePath, Replaced(DatabaseText(), "<PrinterAlias>",
                                          "<PrinterAlias><Printer name=\"COM\xC2\xB9\"><WebID value=\"port-model\"/>"
                                          "</Printer>"));
        break;
    }
    if (!c.withCollection) {
        WriteFile(kShippedSnapshot, Replaced(FamilySnapshotText(), "Instance=\"DriverCollection\"",
                                             "Instance=\"NoCollection\""));
    }
    HANDLE printer = Printer(c.data());
    if (c.serverConnection) {
        standin::PrinterDetails details;
        details.serverName = u"\\\\printserver";
        ASSERT_TRUE(standin::SetPrinterDetails(kPrinterName, details));
    }
    const std::vector<PrinterDataValue> before = c.data();
    if (c.failWrites) {
        standin::SetPrinterDataFailure(ERROR_ACCESS_DENIED);
    }
    HRESULT result = E_FAIL;
    GdlSnapshot& snapshot = Select(printer, &result);
    standin::SetPrinterDataFailure(0);

    ASSERT_EQ(result, S_OK);
    ASSERT_NE(snapshot.document, nullptr);
    EXPECT_EQ(Text(RootAttribute(u"*WebID")), c.webId);
    EXPECT_EQ(Number(u"DBPrinterModelNotSupported"), c.notSupported);
    // Presets are built whatever the model.
    EXPECT_TRUE(Has(Feature(u"JobPQPresets")));
    if (c.presets != Presets::Any) {
        // Only the mono quality feature's presets print in black and white; only the colour
        // one's set the colour mode.
        const bool mono = c.presets == Presets::Mono;
        const std::optional<std::u16string> settings =
            Text(Option(u"JobPQPresets", u"PQLEVEL1") + u"/gdl:GDL_ATTRIBUTE[@Name='*Settings']");
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->find(u"PrintInBW.ON") != std::u16string::npos, mono);
        EXPECT_EQ(settings->find(u"ColorMode.Color") != std::u16string::npos, !mono);
        if (c.cacheModel) {
            const std::optional<std::string> cached = ReadFile(CommonCacheFile(*c.cacheModel));
            ASSERT_TRUE(cached);
            EXPECT_EQ(cached->find("PrintInBW.ON") != std::string::npos, mono);
            EXPECT_EQ(cached->find("ColorMode.Color") != std::string::npos, !mono);
        }
    }
    std::vector<std::string> cacheFiles;
    for (const std::string& entry : Entries(kCommonDriverFolder)) {
        if (entry.size() > 4 && entry.substr(entry.size() - 4) == ".gdl") {
            cacheFiles.push_back(entry);
        }
    }
    if (c.cacheModel) {
        const std::u16string& model = *c.cacheModel;
        EXPECT_EQ(cacheFiles, std::vector<std::string>{std::string(model.begin(), model.end()) + ".gdl"});
    } else {
        EXPECT_TRUE(cacheFiles.empty());
    }
    EXPECT_EQ(Calls(), c.calls);
    if (c.failWrites) {
        EXPECT_EQ(Data(u"PrinterSelection")->bytes, before[0].bytes);
    }
    EXPECT_FALSE(Exists(u"C:\\Evil"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelSelectionFallbacks, ::testing::ValuesIn(FallbackCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
