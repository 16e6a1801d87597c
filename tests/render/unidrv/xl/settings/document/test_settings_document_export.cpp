// Exports of the document settings: the words written for layouts, the lock words from the
// PrivateDevmode and from the lock document, the shape of the root tables, and a round trip of an
// exported document into a default DEVMODE.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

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

// Exports document settings from a DEVMODE pair and a core helper set up by the fixture, and
// checks the words found at element paths. Offer gives a feature its options and the selected one,
// while numbers and flags are put straight into record and publicDevmode. Export turns that state
// into a document, and an import writes a document back into the same objects. The round trip
// tests therefore take copies of the selections and of the DEVMODE bytes before importing and
// compare them afterwards. Forms and lock states reach the handlers through the same shared
// contexts.
struct PagesPerSheetCase {
    const char* name;
    const char* nUp;
    // "Fold" makes the layout a booklet, and its word then replaces the page count.
    const char* binding;
    // Goes into NUpLockIsMinimum. A nonzero value adds "+" to the written word, as in "4+" or
    // "Booklet+".
    BYTE minimum;
    BYTE layoutFlags;  // PageLayoutFlags: 0x01 normal, 0x02 n-up
    const char16_t* written;
};

// GoogleTest finds this overload by argument lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const PagesPerSheetCase& c, std::ostream* out) { *out << c.name; }

class PagesPerSheetExport : public SettingsImportTest, public ::testing::WithParamInterface<PagesPerSheetCase> {};

TEST_P(PagesPerSheetExport, WritesTheLayoutsWord)
{
    const PagesPerSheetCase& c = GetParam();
    Offer("JobNUpAllDocumentsContiguously", {"1", "2", "4", "16"}, c.nUp);
    Offer("JobBindAllDocuments", {"NONE", "Fold"}, c.binding);
    record->NUpLockIsMinimum = c.minimum;
    record->PageLayoutFlags = c.layoutFlags;
    const auto root = LoadDocumentElement(Export());
    EXPECT_EQ(c.written, AttributeOf(ElementAt(root.get(), u"PageLayout/NUpSettings/PagesPerSheet").get(), u"value"));
}

// One page per sheet depends on the flags: with 0x02 the selection "1" is written as "2", or "2+"
// as a minimum, while with 0x01 or 0x00 it stays "1". A selected "Fold" is looked at before the
// page count, so "1" with "Fold" gives "Booklet" and not "1".
INSTANTIATE_TEST_SUITE_P(
    Layouts, PagesPerSheetExport,
    ::testing::Values(PagesPerSheetCase{"OneUpInTheNUpLayoutReadsTwo", "1", "NONE", 0, 0x02, u"2"},
                      // Outside the n-up layout one page per sheet is written as it is, so it comes back.
                      PagesPerSheetCase{"OneUpInTheNormalLayout", "1", "NONE", 0, 0x01, u"1"},
                      PagesPerSheetCase{"OneUpWithoutLayoutFlags", "1", "NONE", 0, 0x00, u"1"},
                      PagesPerSheetCase{"FourUpMinimum", "4", "NONE", 1, 0x02, u"4+"},
                      PagesPerSheetCase{"OneUpMinimum", "1", "NONE", 1, 0x02, u"2+"},
                      PagesPerSheetCase{"SixteenUp", "16", "NONE", 0, 0x02, u"16"},
                      PagesPerSheetCase{"BookletIsNoTwoUp", "1", "Fold", 0, 0x00, u"Booklet"},
                      PagesPerSheetCase{"BookletMinimum", "1", "Fold", 1, 0x00, u"Booklet+"}),
    [](const ::testing::TestParamInfo<PagesPerSheetCase>& info) { return info.param.name; });

// Every page layout of pages per sheet comes back as it was from its own export, in every root
// that carries it: the layout-duplex root has no layout selection to put one page back.
TEST_F(SettingsImportTest, EveryPagesPerSheetLayoutComesBackInEveryRoot)
{
    struct Case {
        const char* what;
        BYTE layoutFlags;
        const char* nUp;
        const char* binding;
        // The page count stored in the record beside the selection. It is part of the compared
        // bytes, so the import must leave it matching the layout; a booklet keeps 1 here.
        BYTE pagesPerSheetSetting;
    };
    const Case cases[] = {
        {"one up", 0x01, "1", "NONE", 1},
        {"two up", 0x02, "2", "NONE", 2},
        {"four up", 0x02, "4", "NONE", 4},
        {"booklet", 0x00, "1", "Fold", 1},
    };
    for (const SettingsRoot root : {SettingsRoot::Document, SettingsRoot::LayoutDuplex}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (root == SettingsRoot::Document ? " (document)" : " (layout-duplex)"));
            // The export and the import below both take the root from run, so it has to be set
            // before either of them.
            run.root = root;
            Offer("JobNUpAllDocumentsContiguously", {"1", "2", "4", "6", "9", "16"}, c.nUp);
            Offer("JobBindAllDocuments", {"NONE", "Fold"}, c.binding);
            // The poster and mirror features are offered but switched off, so the layout under
            // test is the only one in effect.
            Offer("PagePosterEnabled", {"OFF", "ON"}, "OFF");
            Offer("PagePoster", {"1", "4", "9"}, "1");
            Offer("Mirror", {"OFF", "ON"}, "OFF");
            record->PageLayoutFlags = c.layoutFlags;
            record->NUpPagesPerSheetSetting = c.pagesPerSheetSetting;
            // Unnamed watermark records come back cleared (see kRoundTripExceptions).
            record->Watermark1 = WatermarkRecord{};
            record->Watermark2 = WatermarkRecord{};
            // These copies are taken after the watermarks are cleared. Taken earlier, they would
            // hold the default records, which the import zeroes, and the byte comparison would
            // fail.
            const auto selections = helper.selected;
            const auto bytes = DevmodeBytes();
            std::u16string text;
            ASSERT_EQ(S_OK, ExportSettingsDocument(run, text).status);
            const SettingsDocumentResult result = ImportSettingsDocument(run, text, FALSE);
            ASSERT_EQ(S_OK, result.status) << result.error;
            EXPECT_EQ(selections, helper.selected);
            // The comparison sits inside EXPECT_TRUE so that a failure shows the exported document
            // rather than a dump of two byte vectors.
            EXPECT_TRUE(bytes == DevmodeBytes()) << settingstest::Narrow(text.c_str());
        }
    }
}

TEST_F(SettingsImportTest, OneTileIsWrittenAsTheSmallestPosterInThePosterLayoutOnly)
{
    // With the switch on, the selected "1" is written as "2X2", since a poster of one tile is not
    // in the element's words.
    Offer("PagePosterEnabled", {"OFF", "ON"}, "ON");
    Offer("PagePoster", {"1", "4", "9"}, "1");
    auto root = LoadDocumentElement(Export());
    EXPECT_EQ(u"2X2", AttributeOf(ElementAt(root.get(), u"PageLayout/PosterSettings/PosterSize").get(), u"value"));
    // Outside the poster layout one tile has no word: the import leaves the count at one.
    helper.selected["PagePosterEnabled"] = "OFF";
    root = LoadDocumentElement(Export());
    EXPECT_EQ(u"(none)", AttributeOf(ElementAt(root.get(), u"PageLayout/PosterSettings/PosterSize").get(), u"value"));
}

// A printer without the poster switch has no poster layout: one tile has no word there either,
// and the export comes back without a change.
TEST_F(SettingsImportTest, OneTileWithoutThePosterSwitchHasNoWordAndComesBack)
{
    // Only the tile count is offered. PagePosterEnabled is left out on purpose, which must read
    // like a switch that is off and not like one that is on.
    Offer("PagePoster", {"1", "4", "9"}, "1");
    // Unnamed watermark records come back cleared (see kRoundTripExceptions).
    record->Watermark1 = WatermarkRecord{};
    record->Watermark2 = WatermarkRecord{};
    const auto selections = helper.selected;
    const auto bytes = DevmodeBytes();
    const std::u16string text = Export();
    const auto root = LoadDocumentElement(text);
    EXPECT_EQ(u"(none)", AttributeOf(ElementAt(root.get(), u"PageLayout/PosterSettings/PosterSize").get(), u"value"));
    const SettingsDocumentResult result = ImportSettingsDocument(run, text, FALSE);
    ASSERT_EQ(S_OK, result.status) << result.error;
    EXPECT_EQ(selections, helper.selected);
    EXPECT_TRUE(bytes == DevmodeBytes());
}

TEST_F(SettingsImportTest, LockWordsComeFromThePrivateDevmode)
{
    // Makes the export take its lock words from the lock states in the record, which are set
    // further down.
    run.lockStatesFromDevmode = 1;
    Offer("Orientation", {"PORTRAIT", "LANDSCAPE_CC90"}, "LANDSCAPE_CC90");
    Offer("Collate", {"OFF", "ON"}, "ON");
    Offer("PageRotate180", {"OFF", "ON"}, "OFF");
    Offer("PaperSize", {"LETTER", "A4"}, "A4");
    SetFeatureLockState(record.get(), 0, u"global");  // the first bit of the maps
    SetFeatureLockState(record.get(), 19, u"global");
    // 57 is the lock id of Collate; the table row in the next test carries the same number.
    SetFeatureLockState(record.get(), 57, u"local");
    SetFeatureLockState(record.get(), 56, u"global");
    const auto root = LoadDocumentElement(Export());
    const auto orientation = ElementAt(root.get(), u"PageOrientation/Orientation");
    EXPECT_EQ(u"Landscape", AttributeOf(orientation.get(), u"value"));
    EXPECT_EQ(u"global", AttributeOf(orientation.get(), u"locked"));
    EXPECT_EQ(u"local", AttributeOf(ElementAt(root.get(), u"Copies/Collate").get(), u"locked"));
    EXPECT_EQ(u"global", AttributeOf(ElementAt(root.get(), u"Copies/NumCopies").get(), u"locked"));
    // No lock state was set for this element. It still gets an attribute, with the word
    // "unlocked", rather than none.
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
    // All four features have the same options and selection, so the differences between the
    // written elements can come only from their lock sources.
    for (const char* feature : {"Tray2", "Tray3", "PageProtect", "Collate"}) {
        Offer(feature, {"OFF", "ON"}, "ON");
    }
    SetFeatureLockState(record.get(), 57, u"global");  // not where the words come from
    // A row's lock path is followed by its element name, so Tray2 is looked up at
    // InstallableOptions/Trays/Tray2. The empty path of PageProtect means directly below the root.
    // Its word is "Global" with a capital, which is not one of the exact lock words.
    const auto locks = LoadDocumentElement(
        u"<Locks><InstallableOptions><Trays><Tray2 locked=\"global\"/><Tray3 locked=\"local\"/></Trays>"
        u"</InstallableOptions><PageProtect locked=\"Global\"/></Locks>");
    const auto document = LoadDocumentElement(u"<PrinterSettings/>");
    DevmodeContext devmode{&publicDevmode, record.get(), 0};
    SettingsXmlContext context;
    context.devmodeContext = &devmode;
    context.coreHelper = &helperContext;
    // Both sources are switched on, to show that the lock document takes precedence over the
    // record.
    context.lockStatesFromLockDocument = 1;
    context.lockStatesFromDevmode = 1;
    // The table has no stored length: the closing kSchemaTableEnd row is recognised by its null
    // handler, so a table without it would be read past its end.
    for (const SettingSchemaEntry* row = rows; row->handler != nullptr; ++row) {
        // The handlers are called directly with the fields of their row, which lets the test use
        // rows of its own instead of a root table. Each one adds its element to the document
        // passed in.
        row->handler(&context, document.get(), row->elementName, row->gpdKeyword, row->valueMap, row->childTable,
                     TRUE, row->lockId, FALSE, locks.get(), row->lockPath);
    }
    EXPECT_EQ(u"global", AttributeOf(ElementAt(document.get(), u"Tray2").get(), u"locked"));
    EXPECT_EQ(u"local", AttributeOf(ElementAt(document.get(), u"Tray3").get(), u"locked"));
    // A word the export does not know is written as no word; a row without a path reads unlocked.
    EXPECT_EQ(u"(none)", AttributeOf(ElementAt(document.get(), u"PageProtect").get(), u"locked"));
    // The record says "global" for id 57, yet the word is "unlocked": with the lock document in
    // use, a row whose path is null has no place to look and does not fall back to the record.
    EXPECT_EQ(u"unlocked", AttributeOf(ElementAt(document.get(), u"Collate").get(), u"locked"));
}

TEST(SettingsRootTables, ReachTheTablesAndRowsBuiltSoFar)
{
    // A set, because a child table can be reached from more than one root and must be counted
    // once. The set and the row count are carried through all four roots.
    std::set<const SettingSchemaEntry*> tables;
    size_t rows = 0;
    for (const SettingSchemaEntry* root :
         {DocumentSettingsSchema, PrinterSettingsSchema, LayoutDuplexSettingsSchema, QualitySettingsSchema}) {
        CountTables(root, tables, rows);
    }
    // Both totals are exact, so adding or removing a table or a row means changing these numbers
    // too.
    EXPECT_EQ(52u, tables.size());
    EXPECT_EQ(297u, rows);
}

// Fields that an exported document does not bring back as they were.
struct RoundTripException {
    // Text for the reader only. The byte offsets to leave out are written by hand in the round
    // trip test, so an entry here excuses nothing by itself.
    const char* field;
    const char* why;
};

const RoundTripException kRoundTripExceptions[] = {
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
    // This feature needs to be offered, but its single option carries no setting. The value that
    // has to survive is the number put into the record below.
    Offer("JobColorCorrection", {"X"}, "X");
    Offer("JobImageCompression", {"X"}, "X");
    run.lockStatesFromDevmode = 1;
    // The numbers set here differ from what is restored before the import, so a match at the end
    // can come only from the document.
    publicDevmode.dmCopies = 7;
    publicDevmode.dmScale = 150;
    record->JobColorCorrection = 3;
    record->JobImageCompression = 1;
    record->JobImageCompressionQualityValue = 55;
    // The lock states are kept in the record, so the byte comparison at the end covers them as
    // well.
    SetFeatureLockState(record.get(), 19, u"global");
    SetFeatureLockState(record.get(), 57, u"local");
    // The selections, the bytes and the document must all be taken before the defaults below
    // overwrite the state they describe.
    const auto exportedSelections = helper.selected;
    const auto exportedBytes = DevmodeBytes();
    const std::u16string document = Export();

    // A default DEVMODE and other selections.
    WritePrivateDevmodeDefaults(&publicDevmode, *record);
    publicDevmode.dmCopies = 1;
    publicDevmode.dmScale = 100;
    // Each feature falls back to the first option in its list, for example PaperSize from "A4" to
    // "LETTER". The loop binds by reference, so the helper's own map is changed.
    for (auto& [feature, option] : helper.selected) {
        option = helper.optionLists[feature].front();
    }
    const SettingsDocumentResult result = ImportSettingsDocument(run, document, TRUE);
    ASSERT_EQ(S_OK, result.status) << result.error;

    EXPECT_EQ(exportedSelections, helper.selected);
    // A copy of the exported bytes, in which the ranges known to come back differently are
    // replaced before the comparison.
    auto expected = exportedBytes;
    const auto actual = DevmodeBytes();
    // Fails when an entry is added to the list of exceptions, as a reminder that the loop below
    // must then handle that field too.
    ASSERT_EQ(1u, std::size(kRoundTripExceptions));
    for (const size_t watermark : {offsetof(PrivateDevmode, Watermark1), offsetof(PrivateDevmode, Watermark2)}) {
        const WatermarkRecord cleared{};
        const BYTE* zero = reinterpret_cast<const BYTE*>(&cleared);
        // The private record follows the public DEVMODEW in the byte image, so an offset inside
        // the record is moved up by sizeof(DEVMODEW).
        const size_t at = sizeof(DEVMODEW) + watermark;
        // The imported bytes are first shown to be zero, and only then is the same range zeroed in
        // the expected ones. An exception is thus checked for its exact outcome and not merely
        // skipped.
        EXPECT_TRUE(std::equal(zero, zero + sizeof(WatermarkRecord), actual.begin() + at))
            << kRoundTripExceptions[0].why;
        std::copy(zero, zero + sizeof(WatermarkRecord), expected.begin() + at);
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        // Stops at the first difference. An index below sizeof(DEVMODEW) lies in the public part;
        // for a larger one, subtracting that size gives the offset in PrivateDevmode.
        ASSERT_EQ(expected[i], actual[i]) << "byte " << i;
    }
}

// A stored number its element's import would refuse leaves the element without a value, and the
// document the export wrote imports and keeps the number; a number in range is written.
enum class Number { Quality, Copies, Scale, Cyan };

struct StoredNumber {
    const char* name;
    Number number;
    // Held as int for all the fields and narrowed when stored. The values in the table fit their
    // fields, so reading one back gives the same number.
    int value;
    const char16_t* exported;  // "(none)": no value
};

// The rows sit at the edges of the ranges: quality 100 and cyan -5 are still written, while 101
// and -6, one step further, are not. 32767 is the largest value a SHORT can hold.
const StoredNumber kStoredNumbers[] = {
    {"QualityAbove100", Number::Quality, 101, u"(none)"}, {"QualityNegative", Number::Quality, -1, u"(none)"},
    {"Quality32767", Number::Quality, 32767, u"(none)"},  {"Quality100", Number::Quality, 100, u"100"},
    {"Copies1000", Number::Copies, 1000, u"(none)"},      {"Copies0", Number::Copies, 0, u"(none)"},
    {"Scale401", Number::Scale, 401, u"(none)"},          {"CyanMinus6", Number::Cyan, -6, u"(none)"},
    {"CyanMinus5", Number::Cyan, -5, u"-5"},
};

TEST_F(SettingsImportTest, ANumberTheImportWouldRefuseIsNeverExported)
{
    Offer("JobImageCompression", {"X"}, "X");
    Offer("JobCbRedCyn", {"X"}, "X");
    // Gives the path of the element that carries the number. Cyan leaves the switch and uses the
    // return after it, so the function returns a path on every way through.
    const auto element = [](Number number) {
        switch (number) {
        case Number::Quality:
            return u"ImageCompression/JobImageCompressionQualityValue";
        case Number::Copies:
            return u"Copies/NumCopies";
        case Number::Scale:
            return u"PaperSettings/Resizing/Scaling";
        case Number::Cyan:
            break;
        }
        return u"Quality/ColorInformation/ColorBalance/CyanAdjustment";
    };
    // Reads the same field that the loop below writes, so the check after the import sees whether
    // the stored number was touched.
    const auto stored = [&](Number number) -> int {
        switch (number) {
        case Number::Quality:
            return record->JobImageCompressionQualityValue;
        case Number::Copies:
            return publicDevmode.dmCopies;
        case Number::Scale:
            return publicDevmode.dmScale;
        case Number::Cyan:
            break;
        }
        return record->JobCbRedCyn;
    };
    // The state is not reset between cases: copies stay at 0 while the scale and cyan rows run,
    // and the scale then stays at 401. Those later documents therefore hold several elements
    // without a value and must still import.
    for (const StoredNumber& c : kStoredNumbers) {
        SCOPED_TRACE(c.name);
        switch (c.number) {
        case Number::Quality:
            record->JobImageCompressionQualityValue = static_cast<SHORT>(c.value);
            break;
        case Number::Copies:
            publicDevmode.dmCopies = static_cast<SHORT>(c.value);
            break;
        case Number::Scale:
            publicDevmode.dmScale = static_cast<SHORT>(c.value);
            break;
        case Number::Cyan:
            record->JobCbRedCyn = static_cast<signed char>(c.value);
            break;
        }
        const std::u16string document = Export();
        EXPECT_EQ(c.exported,
                  AttributeOf(ElementAt(LoadDocumentElement(document).get(), element(c.number)).get(), u"value"));
        const SettingsDocumentResult result = ImportSettingsDocument(run, document, FALSE);
        ASSERT_EQ(S_OK, result.status) << result.error;
        // The status alone would not show a single rejected element, so the list of refusals has
        // to be empty as well.
        EXPECT_TRUE(result.refused.empty());
        // An element without a value leaves its field alone. For 101 the document says nothing
        // about the quality, and 101 is still stored after the import.
        EXPECT_EQ(c.value, stored(c.number));
    }
}

}  // namespace

namespace {

// A printer form list with one built-in and one user form, as the context gives it.
struct TwoForms {
    // The built-in names and paper codes are parallel arrays: index 0 of both belongs to "Postcard
    // Wide", which gives it code 43. Each count must match the length of its arrays. The braces
    // after new zero the form fields that are not set here.
    TwoForms()
    {
        list.builtInCount = 1;
        list.builtInForms = new FORM_INFO_1W[1]{};
        // The names point at string literals, and the cast is there only because pName is not
        // const. Nothing may write through these pointers.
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
    // The context holds a pointer to the list, so forms has to outlive every export and import in
    // this test.
    helperContext.forms = &forms.list;
    Offer("PaperSize", {"LETTER", "Shop Label", "Postcard Wide"}, "Shop Label");
    Offer("FitToPageSize", {"SelectedSize", "Postcard Wide"}, "SelectedSize");
    auto root = LoadDocumentElement(Export());
    EXPECT_EQ(u"Shop Label", AttributeOf(ElementAt(root.get(), u"PaperSettings/PaperSize").get(), u"value"));
    helper.selected["PaperSize"] = "postcard wide";  // the form list matches without regard to case
    root = LoadDocumentElement(Export());
    // The written name is spelled as in the form list, "Postcard Wide", and not as in the lower
    // case selection.
    EXPECT_EQ(u"Postcard Wide", AttributeOf(ElementAt(root.get(), u"PaperSettings/PaperSize").get(), u"value"));

    // Moves the selection away from both forms, so that the name found after the import must have
    // come from the document.
    helper.selected["PaperSize"] = "LETTER";
    const SettingsDocumentResult result =
        Import(u"<PaperSettings><PaperSize value=\"shop label\"/><Resizing><FitToPage value=\"Postcard wide\"/>"
               u"</Resizing></PaperSettings>");
    ASSERT_EQ(S_OK, result.status) << result.error;
    // The document says "shop label", but the selection takes the spelling of the form, which is
    // also that of the offered option.
    EXPECT_EQ("Shop Label", helper.selected["PaperSize"]);
    EXPECT_EQ("Postcard Wide", helper.selected["FitToPageSize"]);
    // The code stands at index 0 of the built-in paper ids, beside the form of that name.
    EXPECT_EQ(43, record->FitToPagePaperCode);
}

// The fit-to-page name and paper code go with the selection: a map word sets both, and nothing is
// stored for a selection the core helper refused.
TEST_F(SettingsImportTest, FitToPageStoresTheNameAndCodeOfTheSelectionThatTook)
{
    TwoForms forms;
    helperContext.forms = &forms.list;
    // Lets a selection fail: an option missing from the offered list is then turned down, which
    // the two refused cases below depend on.
    helper.refuseUnlistedOptions = true;
    struct Case {
        const char* what;
        std::vector<const char*> offered;
        const char16_t* word;
        const char* selected;
        // The expected FitToPageSizeName. It stays at the preset "UseSameSize" unless the import
        // stores a name.
        const char16_t* name;
        WORD code;
    };
    // Name and code move separately. A form that took sets only the code, from 7 to 43. The map
    // word A4 sets the name but leaves 7, as no form in the list is called A4 yet. After a
    // refusal, both the name and the code keep their preset values.
    const Case cases[] = {
        {"a form taken", {"SelectedSize", "Postcard Wide"}, u"postcard wide", "Postcard Wide", u"UseSameSize", 43},
        {"a form refused", {"SelectedSize"}, u"Postcard Wide", "SelectedSize", u"UseSameSize", 7},
        {"a map word of a form", {"SelectedSize", "Postcard Wide", "A4"}, u"A4", "A4", u"A4", 7},
        {"the same size", {"SelectedSize", "A4"}, u"SameSize", "SelectedSize", u"UseSameSize", 7},
        {"a map word refused", {"SelectedSize"}, u"A4", "SelectedSize", u"UseSameSize", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        helper.optionLists["FitToPageSize"].assign(c.offered.begin(), c.offered.end());
        helper.selected["FitToPageSize"] = "SelectedSize";
        // 7 is a marker: it differs from the form codes 43 and 9 used in this test, so a code that
        // was left alone can be recognised.
        record->FitToPagePaperCode = 7;
        // Copies 12 characters, the 11 letters of the word and its terminator.
        std::char_traits<WCHAR>::copy(record->FitToPageSizeName, u"UseSameSize", 12);
        const SettingsDocumentResult result = Import(std::u16string(u"<PaperSettings><Resizing><FitToPage value=\"") +
                                                     c.word + u"\"/></Resizing></PaperSettings>");
        // A refused selection does not fail the import as a whole; it shows only in the fields
        // checked below.
        ASSERT_EQ(S_OK, result.status) << result.error;
        EXPECT_EQ(c.selected, helper.selected["FitToPageSize"]);
        EXPECT_EQ(std::u16string(c.name), std::u16string(record->FitToPageSizeName));
        EXPECT_EQ(c.code, record->FitToPagePaperCode);
    }
    // A map word whose option is a built-in form takes the form's name and paper code.
    forms.list.builtInForms[0].pName = const_cast<WCHAR*>(u"A4");
    // The code has to change along with the name above, since both entries at index 0 describe the
    // same form.
    forms.list.builtInPaperIds[0] = 9;
    helper.optionLists["FitToPageSize"] = {"SelectedSize", "A4"};
    // The last case was a refusal and left "UseSameSize" and 7 behind, so the name A4 and the code
    // 9 can come only from this import.
    ASSERT_EQ(S_OK, Import(u"<PaperSettings><Resizing><FitToPage value=\"A4\"/></Resizing></PaperSettings>").status);
    EXPECT_EQ(std::u16string(u"A4"), std::u16string(record->FitToPageSizeName));
    EXPECT_EQ(9, record->FitToPagePaperCode);
}

}  // namespace
