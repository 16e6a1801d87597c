// Round trips of the accounting, hold, finishing and RFID branches of the document settings and of
// the printer settings root in an administrator's run: export, then import into defaults, gives
// back the same PrivateDevmode bytes, lock bits, option selections, printer data and recent lists,
// except where the settings themselves say otherwise (kDocumentExceptions). Also the size of the
// tables.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "settings/devmode/feature_lock_state.h"
#include "settings/document/settings_branch_handlers.h"
#include "settings/registry/watermark_store.h"
#include "settings_branch_fixture.h"

namespace {

using settingstest::CountTables;
using settingstest::SettingsBranchTest;
using settingstest::StoredPrinterData;

// The document settings rows of these branches, as the document root holds them.
const SettingSchemaEntry kDocumentBranchRows[] = {
    {u"FinishingSettings", ProcessContainerElement, "", {}, FinishingSettingsSchema, kNoLockId, nullptr},
    {u"Watermark", ProcessContainerElement, "", {}, WatermarkSchema, kNoLockId, nullptr},
    {u"Overlay", ProcessOverlayElement, "", {}, OverlaySchema, kNoLockId, nullptr},
    {u"PrintAndHold", ProcessPrintAndHoldElement, "", {}, PrintAndHoldSchema, kNoLockId, nullptr},
    {u"BinNames", ProcessBinNamesElement, "", {}, nullptr, kNoLockId, nullptr},
    {u"Fax", BranchNoOpElement, "", {}, FaxSchema, kNoLockId, nullptr},
    {u"AccountTrackingSettings", ProcessAccountTrackingSettingsElement, "", {}, AccountTrackingSettingsSchema,
     kNoLockId, nullptr},
    {u"RFID", ProcessRFIDElement, "", {}, RFIDSchema, kNoLockId, nullptr},
    kSchemaTableEnd,
};

// Fields a round trip does not carry, and why.
struct FieldException {
    // Used only to label failures; the bytes are found through offset and size.
    const char* field;
    // Position and length within PrivateDevmode, taken from the struct itself so that they follow
    // any change of its layout.
    size_t offset;
    size_t size;
    const char* why;
};
const FieldException kDocumentExceptions[] = {
    {"PrintAndHoldUserName", offsetof(PrivateDevmode, PrintAndHoldUserName), sizeof(PrivateDevmode{}.PrintAndHoldUserName),
     "never exported; an empty value leaves the field"},
};

TEST(BranchTables, TheBranchesAndThePrinterRootHaveTheirRows)
{
    struct Case {
        const char* root;
        const SettingSchemaEntry* table;
        // Expected number of distinct tables. For the document branches the hand-made root table
        // is not included; for the printer settings the root is.
        size_t tables;  // below the root rows
        size_t rows;
    };
    const Case cases[] = {
        {"document branches", kDocumentBranchRows, 10, 57},
        {"printer settings", PrinterSettingsSchema, 10, 89},  // the root table counted too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        // A set of addresses, so a table reached from more than one row adds only one to the size.
        std::set<const SettingSchemaEntry*> tables;
        size_t rows = 0;
        CountTables(c.table, tables, rows);
        // kDocumentBranchRows exists only for these tests, so its own table and its 8 rows are
        // taken off again: 11 tables and 65 rows counted give the 10 and 57 expected. Adding a row
        // to that array means changing the 8 as well.
        const bool rootIsTable = c.table == PrinterSettingsSchema;
        EXPECT_EQ(c.tables, tables.size() - (rootIsTable ? 0 : 1));
        EXPECT_EQ(c.rows, rows - (rootIsTable ? 0 : 8));
    }
}

// Holds the two option sets and the helpers for a round trip: choose and store a state, export it,
// wipe everything back to defaults, import, compare. The wiping matters as much as the import,
// since a value left over from before would look like one that came back.
class BranchRoundTrip : public SettingsBranchTest {
protected:
    void SetUp() override
    {
        SettingsBranchTest::SetUp();
        RunAsAdministrator();
        context.lockStatesFromDevmode = 1;
        snapshot.features = {"HasPrintAndHold", "TrayRFID"};
        helper.optionLists = {{"AccountTrackOption", {"AccountTrackOptionA", "AccountTrackOptionB"}}};
        snapshot.options = {{"AccountTrackOption", "AccountTrackOptionA"},
                            {"AccountTrackOption", "AccountTrackOptionB"}};
        // Data members are initialized before SetUp runs, so kDefaults can be used here although
        // it is declared further down. The pairs go into the snapshot beside those that
        // ChooseOptions adds later.
        for (const auto& [feature, option] : kDefaults) {
            snapshot.options.insert({feature, option});
        }
    }

    // Splits the option checks between the two tests: the document test compares just these
    // features, and the printer test leaves them out because its table does not carry them.
    const std::set<std::string> kFinishingFeatures = {"OutputBin",         "JobStapleAllDocuments", "JobHolePunch",
                                                      "NumberOfHolePunch", "JobJobOffset",          "JobFinisherFold"};
    // Options as a printer's defaults have them, and as the tests set them.
    const std::map<std::string, std::string> kDefaults = {
        {"OutputBin", "USEPRINTER"},      {"JobStapleAllDocuments", "USEPRINTER"}, {"JobHolePunch", "USEPRINTER"},
        {"NumberOfHolePunch", "USEPRINTER"}, {"JobJobOffset", "USEPRINTER"},    {"JobFinisherFold", "Off"},
        {"Tray2", "NotInstalled"},        {"MPFeeder", "NotInstalled"},          {"Duplexer", "NotInstalled"},
        {"HardDisk", "NotInstalled"},     {"Fax", "NotInstalled"},               {"FaxOnly", "NotInstalled"},
        {"OutputExpander_1", "NotInstalled"}, {"TopBin", "NotInstalled"},       {"Staple", "NotInstalled"},
        {"Tray1PaperSize", "LETTER"},     {"Tray2PaperSize", "LETTER"},          {"JobOutputProtocol", "ASCII"},
        {"UpdateConfigurationFromPrinter", "OFF"}, {"PageProtect", "OFF"},      {"JobCollationOrigin", "HOST"},
        {"DisplayLanguage", "ENGLISH"},   {"JobEnableJPEGPassThrough", "OFF"},
    };
    // Has the same features as kDefaults, each with a different option, so that an import that did
    // nothing would be noticed. FaxOnly is the one exception: it stays NotInstalled because Fax is
    // Installed here and the two are not kept installed together. A feature added to one map
    // belongs in the other too.
    const std::map<std::string, std::string> kChosen = {
        {"OutputBin", "QndOutputBin3"},   {"JobStapleAllDocuments", "STAPLETOPLEFT"}, {"JobHolePunch", "LEFTEDGE"},
        {"NumberOfHolePunch", "3"},       {"JobJobOffset", "BetweenCopies"},     {"JobFinisherFold", "TRIFOLD"},
        {"Tray2", "Installed"},           {"MPFeeder", "Installed"},             {"Duplexer", "Installed"},
        {"HardDisk", "Installed"},        {"Fax", "Installed"},                  {"FaxOnly", "NotInstalled"},
        {"OutputExpander_1", "Installed"}, {"TopBin", "Installed"},             {"Staple", "Installed"},
        {"Tray1PaperSize", "A4"},         {"Tray2PaperSize", "Qnd4x6in"},        {"JobOutputProtocol", "BINARY"},
        {"UpdateConfigurationFromPrinter", "ON"}, {"PageProtect", "ON"},        {"JobCollationOrigin", "PRINTER"},
        {"DisplayLanguage", "GERMAN"},    {"JobEnableJPEGPassThrough", "ON"},
    };

    // Selects the chosen options and also lists them in the snapshot. A test calls it before its
    // export; ImportIntoDefaults later replaces the selection, while the snapshot keeps both the
    // default and the chosen pairs.
    void ChooseOptions()
    {
        helper.selected = {kChosen.begin(), kChosen.end()};
        for (const auto& [feature, option] : kChosen) {
            snapshot.options.insert({feature, option});
        }
    }

    // Puts a watermark straight into the printer's data, without going through the document. The
    // document test calls it twice with equal arguments, before the export and again for the
    // replaced printer.
    void StoreWatermark(const char16_t* name, WORD angle)
    {
        // Zeroed first, so the bytes after the name and the fields not set here are the same
        // whenever the same watermark is stored.
        WatermarkRecord watermark{};
        // The added 1 copies the terminator too.
        std::char_traits<WCHAR>::copy(watermark.name, name, std::char_traits<WCHAR>::length(name) + 1);
        watermark.angle = angle;
        watermark.size = 48;
        // A failing ASSERT ends only this helper, not the test that called it; the test goes on
        // with a failure recorded.
        ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
                  SetPrinterDataExW(adminPrinter, u"Watermarks", name, REG_BINARY, reinterpret_cast<LPBYTE>(&watermark),
                                    sizeof watermark));
    }

    // Fills each place a document branch exports from: the DEVMODE record, its lock words, the
    // printer data and the current user's registry. The option selections come from ChooseOptions
    // instead.
    void SetDocumentState()
    {
        StoreWatermark(u"Draft", 30);
        StoreWatermark(u"Copy", 60);
        // Reads back what was just stored, so the record holds a watermark exactly as the printer
        // gives it. That is why the StoreWatermark calls have to come first.
        ASSERT_TRUE(ReadPrinterWatermark(adminPrinter, &record.Watermark1, u"Draft"));
        ASSERT_TRUE(ReadPrinterWatermark(adminPrinter, &record.Watermark2, u"Copy"));
        record.WatermarkOn = 1;
        record.WatermarkPages = 2;
        record.PrintAndHoldEnable = 1;
        record.UseLoggedInUser = 1;
        record.PrintAndHoldValue = 3;
        record.PrintAndHoldMode = kPrintAndHoldVerify;
        record.KeepPreviousJobs = 1;
        // The count takes in the terminator, here 5 + 1; the copies below follow the same pattern,
        // such as 7 for the six characters of the RFID data.
        std::char_traits<WCHAR>::copy(record.PrintAndHoldUserName, u"alice", 6);
        record.AccountTrackingOn = 1;
        std::char_traits<WCHAR>::copy(record.AccountNumber, u"1234", 5);
        record.AccountTrackSource = 0;
        record.AccountTrackKeepSettings = 1;
        record.AccountTrackUseLoggedUserName = 1;
        std::char_traits<WCHAR>::copy(record.AccountTrackUserName, u"dora", 5);
        std::char_traits<WCHAR>::copy(record.AccountTrackAccountNumber, u"555", 4);
        std::char_traits<WCHAR>::copy(record.AccountTrackDeptNumber, u"66", 3);
        record.RFIDEnabled = 1;
        record.RFIDDataFormat = 0;
        std::char_traits<WCHAR>::copy(record.RFIDData, u"ABCDEF", 7);
        // Both lock words appear, so an import that turned one into the other, or dropped it,
        // would change the bytes compared later.
        for (const auto& [id, word] : std::map<FeatureId, const char16_t*>{
                 {50, u"global"}, {79, u"global"}, {80, u"local"}, {84, u"local"}, {115, u"global"}, {121, u"global"}}) {
            SetFeatureLockState(&record, id, word);
        }
        SetData(standin::PrinterDataValue::String(u"UserMailBoxName_Bin1", u"Accounts", false));
        SetData(standin::PrinterDataValue::String(u"UserMailBoxName_Bin2", u"Legal", false));
        // Recent entries live in the registry, outside both the record and the printer data, and
        // so need their own comparison through RecentEntries. Account ID gets two entries so that
        // the order within a list counts as well.
        for (const auto& [name, text] : std::map<std::u16string, std::u16string>{
                 {u"Account ID1", u"A-1"}, {u"Account ID2", u"A-2"}, {u"User Name1", u"erin"},
                 {u"Account Number1", u"1001"}, {u"Department Number1", u"77"}}) {
            standin::SetRegistryValue(HKEY_CURRENT_USER, kPrintersKey,
                                      standin::RegistryValue::String(name, text, false));
        }
    }

    // Collects the recent lists as one map that can be compared as a whole. A name with no value
    // gets no entry, so a missing or an extra one makes two maps unequal.
    std::map<std::u16string, std::vector<BYTE>> RecentEntries()
    {
        std::map<std::u16string, std::vector<BYTE>> entries;
        for (const char16_t* base : {u"Account ID", u"User Name", u"Account Number", u"Department Number"}) {
            for (int i = 1; i <= 5; ++i) {
                // Appends the digit to the base name, so i = 2 gives "Account ID2". This works for
                // single digits only, which is enough for the five entries looked up.
                const std::u16string name = base + std::u16string(1, static_cast<char16_t>(u'0' + i));
                if (const auto value = standin::GetRegistryValue(HKEY_CURRENT_USER, kPrintersKey, name)) {
                    entries[name] = value->bytes;
                }
            }
        }
        return entries;
    }

    // Takes the record, the option selections and the PostScript memory back to defaults and then
    // imports root through table. Printer data and registry are not touched here, so a test that
    // checks them has to replace the printer or reset the registry first.
    void ImportIntoDefaults(IXMLDOMElement* root, const SettingSchemaEntry* table)
    {
        PrivateDevmode defaults{};
        WritePrivateDevmodeDefaults(nullptr, defaults);
        record = defaults;
        helper.selected = {kDefaults.begin(), kDefaults.end()};
        helper.selections.clear();
        // 0 is not an amount the tests export, so a later 16384 must come from the document.
        helperContext.postScriptMemory = 0;
        WalkRoot(root, table, FALSE);
    }
};

TEST_F(BranchRoundTrip, DocumentBranchesComeBackAsTheyWere)
{
    // Lock words from the DEVMODE's lock maps: with the lock document's, every option row would
    // carry that document's word instead.
    context.lockStatesFromLockDocument = 0;
    ChooseOptions();
    SetDocumentState();
    // Copies are taken once the whole state is set and before the export, so they also serve to
    // show that the export itself changes no printer data.
    const PrivateDevmode before = record;
    const auto selectionsBefore = helper.selected;
    const StoredPrinterData dataBefore = AllPrinterData();
    const auto recentBefore = RecentEntries();

    DomRef<IXMLDOMElement> root = NewDocument();
    WalkRoot(root.get(), kDocumentBranchRows, TRUE);
    EXPECT_EQ(dataBefore, AllPrinterData()) << "an export writes nothing but the document";
    // Overlays and fax settings are neither written nor read.
    EXPECT_EQ(nullptr, settingstest::ElementAt(root.get(), u"Overlay").get());
    EXPECT_EQ(nullptr, settingstest::ElementAt(root.get(), u"Fax").get());
    // The second bin name stands for the element having been written at all; without this an empty
    // export would show up only later as missing data.
    EXPECT_NE(nullptr, settingstest::ElementAt(root.get(), u"BinNames/Bin2").get());

    // Into defaults: no bin names, no recent lists, the watermarks still in the printer.
    ReplacePrinter();
    StoreWatermark(u"Draft", 30);
    StoreWatermark(u"Copy", 60);
    // Clears the recent lists set up before, so any entry found at the end was written by the
    // import.
    standin::ResetRegistry();
    ImportIntoDefaults(root.get(), kDocumentBranchRows);

    // Starts from the state before the export. Only the excepted fields are then taken from the
    // imported record, which takes them out of the byte comparison below.
    PrivateDevmode expected = before;
    for (const FieldException& exception : kDocumentExceptions) {
        SCOPED_TRACE(exception.field);
        std::memcpy(reinterpret_cast<BYTE*>(&expected) + exception.offset,
                    reinterpret_cast<const BYTE*>(&record) + exception.offset, exception.size);
        // Keeps the exception list honest: the field must really differ, here "alice" before
        // against what the defaults left in it. Once the settings carry such a field, this fails
        // and the entry has to go.
        EXPECT_NE(0, std::memcmp(reinterpret_cast<const BYTE*>(&before) + exception.offset,
                                 reinterpret_cast<const BYTE*>(&record) + exception.offset, exception.size))
            << exception.why << ": the exception is no longer needed";
    }
    // Compares the structure byte by byte, so a field added later is covered without being named
    // here. The offset in the message leads to the field through offsetof.
    for (size_t offset = 0; offset < sizeof(PrivateDevmode); ++offset) {
        const BYTE want = reinterpret_cast<const BYTE*>(&expected)[offset];
        const BYTE got = reinterpret_cast<const BYTE*>(&record)[offset];
        EXPECT_EQ(want, got) << "PrivateDevmode byte " << offset;
        if (want != got) {
            // One lost field often differs in many bytes, so only the first difference is
            // reported.
            break;
        }
    }
    // The other selections belong to the printer settings, which this table does not import, so
    // they are still at their defaults here.
    for (const std::string& feature : kFinishingFeatures) {
        EXPECT_EQ(selectionsBefore.at(feature), helper.selected[feature]) << feature;
    }
    EXPECT_EQ(dataBefore, AllPrinterData());
    EXPECT_EQ(recentBefore, RecentEntries());
}

// Does the same for the printer root, where the results land in device options, PostScript memory
// and printer data, not in the record. Unlike the test above it leaves lockStatesFromLockDocument
// alone, because the tray, memory and quota rows are imported only with lock states from the lock
// document.
TEST_F(BranchRoundTrip, PrinterSettingsComeBackInAnAdministratorsRun)
{
    ChooseOptions();
    helperContext.postScriptMemory = 16384;
    // Matches the GERMAN selected by ChooseOptions, just as the hard disk value below matches its
    // Installed option. The import writes both values itself, so they have to agree with the
    // selections for the printer data to compare equal.
    SetData(standin::PrinterDataValue::Dword(u"LanguageId", 0x0407));
    SetData(standin::PrinterDataValue::Dword(u"HardDiskInstalled", 1));
    SetData(standin::PrinterDataValue::Binary(u"AccountTrackEnable", {1}));
    SetData(standin::PrinterDataValue::Binary(u"AccountTrackSettingsLocation", {2}));
    SetData(standin::PrinterDataValue::Binary(u"AccountTrackKeepSettings", {0}));
    SetData(standin::PrinterDataValue::Binary(u"AccountTrackUseLoggedUserName", {1}));
    // Forty characters make sure that a longer printer-level name passes through export and import
    // without being cut.
    SetData(standin::PrinterDataValue::String(u"AccountTrackUserName", std::u16string(40, u'g'), false));
    SetData(standin::PrinterDataValue::String(u"AccountTrackAccountNumber", u"4242", false));
    SetData(standin::PrinterDataValue::String(u"AccountTrackDepartmentNumber", u"", false));
    const auto selectionsBefore = helper.selected;
    const StoredPrinterData dataBefore = AllPrinterData();

    DomRef<IXMLDOMElement> root = NewDocument();
    WalkRoot(root.get(), PrinterSettingsSchema, TRUE);
    EXPECT_EQ(dataBefore, AllPrinterData()) << "an export writes nothing but the document";

    // The new printer has none of the values set above, so the final comparison can hold only if
    // the import writes them.
    ReplacePrinter();
    ImportIntoDefaults(root.get(), PrinterSettingsSchema);
    for (const auto& [feature, option] : selectionsBefore) {
        if (kFinishingFeatures.count(feature) != 0 || feature == "DisplayLanguage") {
            continue;  // not printer settings; the language goes to printer data, not to the option
        }
        EXPECT_EQ(option, helper.selected[feature]) << feature;
    }
    EXPECT_EQ(16384u, helperContext.postScriptMemory);
    EXPECT_EQ(dataBefore, AllPrinterData());
}

}  // namespace
