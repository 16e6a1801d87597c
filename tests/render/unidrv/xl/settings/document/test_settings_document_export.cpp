// Exports of the document settings: the words written for layouts, the lock words from the
// PrivateDevmode and from the lock document, the shape of the root tables, and a round trip of an
// exported document into a default DEVMODE.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "settings/devmode/feature_lock_state.h"
#include "settings/document/settings_handler_families.h"
#include "settings/forms/printer_form_list.h"
#include "settings/document/settings_root_tables.h"
#include "settings/document/settings_value_maps.h"
#include "settings/document/settings_walker.h"
#include "settings_import_fixture.h"

namespace {

using settingstest::AttributeOf;
using settingstest::CountTables;
using settingstest::ElementAt;
using settingstest::LoadDocumentElement;
using settingstest::SettingsImportTest;

struct PagesPerSheetCase {
    const char* name;
    const char* nUp;
    const char* binding;
    BYTE minimum;
    const char16_t* written;
};

void PrintTo(const PagesPerSheetCase& c, std::ostream* out) { *out << c.name; }

class PagesPerSheetExport : public SettingsImportTest, public ::testing::WithParamInterface<PagesPerSheetCase> {};

TEST_P(PagesPerSheetExport, WritesTheLayoutsWord)
{
    const PagesPerSheetCase& c = GetParam();
    Offer("JobNUpAllDocumentsContiguously", {"1", "2", "4", "16"}, c.nUp);
    Offer("JobBindAllDocuments", {"NONE", "Fold"}, c.binding);
    record->NUpLockIsMinimum = c.minimum;
    const auto root = LoadDocumentElement(Export());
    EXPECT_EQ(c.written, AttributeOf(ElementAt(root.get(), u"PageLayout/NUpSettings/PagesPerSheet").get(), u"value"));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PagesPerSheetExport,
    ::testing::Values(PagesPerSheetCase{"OneUpReadsTwo", "1", "NONE", 0, u"2"},
                      PagesPerSheetCase{"FourUpMinimum", "4", "NONE", 1, u"4+"},
                      PagesPerSheetCase{"OneUpMinimum", "1", "NONE", 1, u"2+"},
                      PagesPerSheetCase{"SixteenUp", "16", "NONE", 0, u"16"},
                      PagesPerSheetCase{"BookletIsNoTwoUp", "1", "Fold", 0, u"Booklet"},
                      PagesPerSheetCase{"BookletMinimum", "1", "Fold", 1, u"Booklet+"}),
    [](const ::testing::TestParamInfo<PagesPerSheetCase>& info) { return info.param.name; });

TEST_F(SettingsImportTest, OneTileIsWrittenAsTheSmallestPoster)
{
    Offer("PagePosterEnabled", {"OFF", "ON"}, "ON");
    Offer("PagePoster", {"1", "4", "9"}, "1");
    const auto root = LoadDocumentElement(Export());
    EXPECT_EQ(u"2X2", AttributeOf(ElementAt(root.get(), u"PageLayout/PosterSettings/PosterSize").get(), u"value"));
}

TEST_F(SettingsImportTest, LockWordsComeFromThePrivateDevmode)
{
    run.lockStatesFromDevmode = 1;
    Offer("Orientation", {"PORTRAIT", "LANDSCAPE_CC90"}, "LANDSCAPE_CC90");
    Offer("Collate", {"OFF", "ON"}, "ON");
    Offer("PageRotate180", {"OFF", "ON"}, "OFF");
    Offer("PaperSize", {"LETTER", "A4"}, "A4");
    SetFeatureLockState(record.get(), 0, u"global");  // the first bit of the maps
    SetFeatureLockState(record.get(), 19, u"global");
    SetFeatureLockState(record.get(), 57, u"local");
    SetFeatureLockState(record.get(), 56, u"global");
    const auto root = LoadDocumentElement(Export());
    const auto orientation = ElementAt(root.get(), u"PageOrientation/Orientation");
    EXPECT_EQ(u"Landscape", AttributeOf(orientation.get(), u"value"));
    EXPECT_EQ(u"global", AttributeOf(orientation.get(), u"locked"));
    EXPECT_EQ(u"local", AttributeOf(ElementAt(root.get(), u"Copies/Collate").get(), u"locked"));
    EXPECT_EQ(u"global", AttributeOf(ElementAt(root.get(), u"Copies/NumCopies").get(), u"locked"));
    EXPECT_EQ(u"unlocked", AttributeOf(ElementAt(root.get(), u"PageOrientation/Rotate180").get(), u"locked"));
    EXPECT_EQ(u"global", AttributeOf(ElementAt(root.get(), u"PaperSettings/PaperSize").get(), u"locked"));
}

TEST_F(SettingsImportTest, LockWordsComeFromTheLockDocumentByPath)
{
    // Rows with lock paths, as the device settings have them.
    const SettingSchemaEntry rows[] = {
        {u"Tray2", ProcessGpdOptionElement, "Tray2", OnOffMap, nullptr, kNoLockId, u"InstallableOptions/Trays/"},
        {u"Tray3", ProcessGpdOptionElement, "Tray3", OnOffMap, nullptr, kNoLockId, u"InstallableOptions/Trays/"},
        {u"PageProtect", ProcessGpdOptionElement, "PageProtect", OnOffMap, nullptr, kNoLockId, u""},
        {u"Collate", ProcessGpdOptionElement, "Collate", OnOffMap, nullptr, 57, nullptr},
        kSchemaTableEnd,
    };
    for (const char* feature : {"Tray2", "Tray3", "PageProtect", "Collate"}) {
        Offer(feature, {"OFF", "ON"}, "ON");
    }
    SetFeatureLockState(record.get(), 57, u"global");  // not where the words come from
    const auto locks = LoadDocumentElement(
        u"<Locks><InstallableOptions><Trays><Tray2 locked=\"global\"/><Tray3 locked=\"local\"/></Trays>"
        u"</InstallableOptions><PageProtect locked=\"Global\"/></Locks>");
    const auto document = LoadDocumentElement(u"<PrinterSettings/>");
    DevmodeContext devmode{&publicDevmode, record.get(), 0};
    SettingsXmlContext context;
    context.devmodeContext = &devmode;
    context.coreHelper = &helperContext;
    context.lockStatesFromLockDocument = 1;
    context.lockStatesFromDevmode = 1;
    for (const SettingSchemaEntry* row = rows; row->handler != nullptr; ++row) {
        row->handler(&context, document.get(), row->elementName, row->gpdKeyword, row->valueMap, row->childTable,
                     TRUE, row->lockId, FALSE, locks.get(), row->lockPath);
    }
    EXPECT_EQ(u"global", AttributeOf(ElementAt(document.get(), u"Tray2").get(), u"locked"));
    EXPECT_EQ(u"local", AttributeOf(ElementAt(document.get(), u"Tray3").get(), u"locked"));
    // A word the export does not know is written as no word; a row without a path reads unlocked.
    EXPECT_EQ(u"(none)", AttributeOf(ElementAt(document.get(), u"PageProtect").get(), u"locked"));
    EXPECT_EQ(u"unlocked", AttributeOf(ElementAt(document.get(), u"Collate").get(), u"locked"));
}

TEST(SettingsRootTables, ReachTheTablesAndRowsBuiltSoFar)
{
    std::set<const SettingSchemaEntry*> tables;
    size_t rows = 0;
    for (const SettingSchemaEntry* root :
         {DocumentSettingsSchema, PrinterSettingsSchema, LayoutDuplexSettingsSchema, QualitySettingsSchema}) {
        CountTables(root, tables, rows);
    }
    EXPECT_EQ(52u, tables.size());
    EXPECT_EQ(297u, rows);
}

// Fields that an exported document does not bring back as they were.
struct RoundTripException {
    const char* field;
    const char* why;
};

const RoundTripException kRoundTripExceptions[] = {
    {"NUpPagesPerSheetSetting", "one page per sheet is written as \"2\"; the normal layout then selects one page "
                                "again, but the count field keeps the 2 that the import read"},
    {"Watermark1, Watermark2", "a watermark name element clears its whole record before it loads the named one; "
                               "the unnamed default record (face, angle, size, shade) comes back zeroed"},
};

TEST_F(SettingsImportTest, AnExportedDocumentBringsTheSettingsBack)
{
    Offer("PaperSize", {"LETTER", "A4"}, "A4");
    Offer("InputBin", {"QndTray1", "QndTray2"}, "QndTray2");
    Offer("Orientation", {"PORTRAIT", "LANDSCAPE_CC90"}, "LANDSCAPE_CC90");
    Offer("JobNUpAllDocumentsContiguously", {"1", "2", "4"}, "1");
    Offer("JobBindAllDocuments", {"NONE", "Fold"}, "NONE");
    Offer("Mirror", {"OFF", "ON"}, "OFF");
    Offer("JobDuplexSupport", {"NONE", "AUTO"}, "AUTO");
    Offer("Duplex", {"NONE", "VERTICAL", "HORIZONTAL"}, "HORIZONTAL");
    Offer("Collate", {"OFF", "ON"}, "ON");
    Offer("JobRGBBrightness", {"-3", "0", "3"}, "3");
    Offer("JobColorCorrection", {"X"}, "X");
    Offer("JobImageCompression", {"X"}, "X");
    run.lockStatesFromDevmode = 1;
    publicDevmode.dmCopies = 7;
    publicDevmode.dmScale = 150;
    record->JobColorCorrection = 3;
    record->JobImageCompression = 1;
    record->JobImageCompressionQualityValue = 55;
    SetFeatureLockState(record.get(), 19, u"global");
    SetFeatureLockState(record.get(), 57, u"local");
    const auto exportedSelections = helper.selected;
    const auto exportedBytes = DevmodeBytes();
    const std::u16string document = Export();

    // A default DEVMODE and other selections.
    WritePrivateDevmodeDefaults(&publicDevmode, *record);
    publicDevmode.dmCopies = 1;
    publicDevmode.dmScale = 100;
    for (auto& [feature, option] : helper.selected) {
        option = helper.optionLists[feature].front();
    }
    const SettingsDocumentResult result = ImportSettingsDocument(run, document, TRUE);
    ASSERT_EQ(S_OK, result.status) << result.error;

    EXPECT_EQ(exportedSelections, helper.selected);
    auto expected = exportedBytes;
    const auto actual = DevmodeBytes();
    ASSERT_EQ(2u, std::size(kRoundTripExceptions));
    const size_t offset = sizeof(DEVMODEW) + offsetof(PrivateDevmode, NUpPagesPerSheetSetting);
    EXPECT_EQ(2, actual[offset]) << kRoundTripExceptions[0].why;
    expected[offset] = actual[offset];
    for (const size_t watermark : {offsetof(PrivateDevmode, Watermark1), offsetof(PrivateDevmode, Watermark2)}) {
        const WatermarkRecord cleared{};
        const BYTE* zero = reinterpret_cast<const BYTE*>(&cleared);
        const size_t at = sizeof(DEVMODEW) + watermark;
        EXPECT_TRUE(std::equal(zero, zero + sizeof(WatermarkRecord), actual.begin() + at))
            << kRoundTripExceptions[1].why;
        std::copy(zero, zero + sizeof(WatermarkRecord), expected.begin() + at);
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(expected[i], actual[i]) << "byte " << i;
    }
}

}  // namespace

namespace {

// A printer form list with one built-in and one user form, as the context gives it.
struct TwoForms {
    TwoForms()
    {
        list.builtInCount = 1;
        list.builtInForms = new FORM_INFO_1W[1]{};
        list.builtInForms[0].pName = const_cast<WCHAR*>(u"Postcard Wide");
        list.builtInPaperIds = new WORD[1]{43};
        list.userCount = 1;
        list.userForms = new FORM_INFO_1W[1]{};
        list.userForms[0].pName = const_cast<WCHAR*>(u"Shop Label");
    }
    PrinterFormList list;
};

TEST_F(SettingsImportTest, PaperNamedOnlyByAFormGoesOutAndComesBackByTheFormsName)
{
    TwoForms forms;
    helperContext.forms = &forms.list;
    Offer("PaperSize", {"LETTER", "Shop Label", "Postcard Wide"}, "Shop Label");
    Offer("FitToPageSize", {"SelectedSize", "Postcard Wide"}, "SelectedSize");
    auto root = LoadDocumentElement(Export());
    EXPECT_EQ(u"Shop Label", AttributeOf(ElementAt(root.get(), u"PaperSettings/PaperSize").get(), u"value"));
    helper.selected["PaperSize"] = "postcard wide";  // the form list matches without regard to case
    root = LoadDocumentElement(Export());
    EXPECT_EQ(u"Postcard Wide", AttributeOf(ElementAt(root.get(), u"PaperSettings/PaperSize").get(), u"value"));

    helper.selected["PaperSize"] = "LETTER";
    const SettingsDocumentResult result =
        Import(u"<PaperSettings><PaperSize value=\"shop label\"/><Resizing><FitToPage value=\"Postcard wide\"/>"
               u"</Resizing></PaperSettings>");
    ASSERT_EQ(S_OK, result.status) << result.error;
    EXPECT_EQ("Shop Label", helper.selected["PaperSize"]);
    EXPECT_EQ("Postcard Wide", helper.selected["FitToPageSize"]);
    EXPECT_EQ(43, record->FitToPagePaperCode);
}

}  // namespace
