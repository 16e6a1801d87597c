// The start operation's own printer: opened by name to administer it where the user may, and
// the writes beyond the DEVMODE (printer data, the user's recent lists) made only once the run
// is kept.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "settings/document/settings_document_run.h"
#include "settings_branch_fixture.h"
#include "standin/registry.h"
#include "win/devmode.h"

namespace {

using settingstest::SettingsBranchTest;
using settingstest::StoredPrinterData;

// An output bin (a selection), a bin name (printer data, administrator only) and an account
// number for the user's recent list.
constexpr const char16_t* kWrites =
    u"<FinishingSettings><OutputBin value=\"Bin3\"/></FinishingSettings>"
    u"<BinNames><Bin1 value=\"Accounts\"/></BinNames>"
    u"<AccountTrackingSettings><AccountTracking><AccountNumberList>"
    u"<Account value=\"Account ID1\"><accountListId value=\"A-7\"/></Account>"
    u"</AccountNumberList></AccountTracking></AccountTrackingSettings>";

// Runs whole imports and exports through one SettingsDocumentRun that knows its printer by name,
// and looks at each place such a run can write: the public DEVMODE, the private record, the
// helper's selections, the printer data and the recent lists. SetUp points the run at the
// fixture's own objects, so their contents can be compared before and after a call. Import wraps a
// fragment in the root element and runs it. The tests differ in who the user is, whether the
// caller passes a handle, and whether the document holds a value that is refused.
class SettingsRunPrinter : public SettingsBranchTest {
protected:
    void SetUp() override
    {
        SettingsBranchTest::SetUp();
        publicDevmode.dmSize = sizeof(DEVMODEW);
        // Three copies is the known starting value; the refusal tests look for it again to show
        // that the DEVMODE was left as it was.
        publicDevmode.dmCopies = 3;
        // The name is given and run.printer is not, so the run has to open the printer itself.
        run.printerName = kPrinterName;
        run.publicDevmode = &publicDevmode;
        run.privateDevmode = &record;
        run.coreHelper = &helperContext;
        snapshot.features.insert("OutputBin");
        // OutputBin is offered in the snapshot and in the helper's list, and starts at USEPRINTER,
        // so the change to QndOutputBin3 can be seen.
        snapshot.options = {{"OutputBin", "USEPRINTER"}, {"OutputBin", "QndOutputBin3"}};
        helper.optionLists["OutputBin"] = {"USEPRINTER", "QndOutputBin3"};
        helper.selected["OutputBin"] = "USEPRINTER";
    }

    SettingsDocumentResult Import(const std::u16string& inner)
    {
        return ImportSettingsDocument(run, u"<DocumentSettings>" + inner + u"</DocumentSettings>", FALSE);
    }
    // The user's recent lists, byte for byte.
    std::map<std::u16string, std::pair<DWORD, std::vector<BYTE>>> RecentLists()
    {
        // Keyed by value name, so two snapshots compare equal whatever order the registry lists
        // its values in. The type is kept along with the bytes, so a change of type alone also
        // shows.
        std::map<std::u16string, std::pair<DWORD, std::vector<BYTE>>> values;
        for (const standin::RegistryValue& value : standin::RegistryValues(HKEY_CURRENT_USER, kPrintersKey)) {
            values[value.name] = {value.type, value.bytes};
        }
        return values;
    }

    DEVMODEW publicDevmode{};
    SettingsDocumentRun run;
};

TEST_F(SettingsRunPrinter, AnAdministratorsKeptImportWritesPrinterDataAndRecentLists)
{
    const SettingsDocumentResult result = Import(kWrites);
    ASSERT_EQ(S_OK, result.status) << result.error;
    EXPECT_TRUE(result.administrator);
    EXPECT_EQ(u"Accounts", DataText(u"UserMailBoxName_Bin1"));
    // The document says Bin3; the helper holds the option name that the output bin map pairs with
    // it.
    EXPECT_EQ("QndOutputBin3", helper.selected["OutputBin"]);
    const auto entry = standin::GetRegistryValue(HKEY_CURRENT_USER, kPrintersKey, u"Account ID1");
    ASSERT_TRUE(entry.has_value());
}

TEST_F(SettingsRunPrinter, ARefusedDocumentWritesNeitherPrinterDataNorRecentLists)
{
    struct Case {
        const char* name;
        const char16_t* refused;
    };
    const Case cases[] = {
        {"copies with trailing text", u"<Copies><NumCopies value=\"12abc\"/></Copies>"},
        {"RFID data of 25 characters", u"<RFID><RFIDData value=\"1234567890123456789012345\"/></RFID>"},
        {"account ID of 17 characters",
         u"<AccountTrackingSettings><AccountTracking><AccountNumberList>"
         u"<Account value=\"Account ID2\"><accountListId value=\"12345678901234567\"/></Account>"
         u"</AccountNumberList></AccountTracking></AccountTrackingSettings>"},
    };
    // Stored under the name that kWrites also sets, so an early write would turn Mail into
    // Accounts and show in the comparison below.
    SetData(standin::PrinterDataValue::String(u"UserMailBoxName_Bin1", u"Mail", false));
    standin::SetRegistryValue(HKEY_CURRENT_USER, kPrintersKey, standin::RegistryValue::String(u"User Name1", u"erin"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken inside the loop, just before each import, so one case's outcome is not blamed on
        // the next.
        const StoredPrinterData dataBefore = AllPrinterData();
        const auto listsBefore = RecentLists();
        const PrivateDevmode recordBefore = record;
        const auto selectionsBefore = helper.selected;
        // The refused part comes after the valid writes, so by the time it is met the output bin,
        // the bin name and the account ID have already been read from the document.
        const SettingsDocumentResult result = Import(std::u16string(kWrites) + c.refused);
        EXPECT_EQ(E_INVALIDARG, result.status);
        EXPECT_EQ(1u, result.refused.size());
        // The run still counts as an administrator's: the refused value stopped the writes, not a
        // lack of rights.
        EXPECT_TRUE(result.administrator);
        EXPECT_EQ(dataBefore, AllPrinterData());
        EXPECT_EQ(listsBefore, RecentLists());
        // The account ID in kWrites is valid by itself, yet it must not be stored either.
        EXPECT_FALSE(standin::GetRegistryValue(HKEY_CURRENT_USER, kPrintersKey, u"Account ID1").has_value());
        EXPECT_EQ(3, publicDevmode.dmCopies);
        EXPECT_EQ(0, std::memcmp(&recordBefore, &record, sizeof(PrivateDevmode)));
        EXPECT_EQ(selectionsBefore, helper.selected);
    }
}

TEST_F(SettingsRunPrinter, OnlyAPrinterTheRunOpenedToAdministerMakesAnAdministratorsRun)
{
    struct Case {
        const char* name;
        bool ordinaryUser;
        bool givenHandle;  // the caller's own administer handle instead of the name
    };
    for (const Case& c : {Case{"ordinary user", true, false}, Case{"caller's handle", false, true}}) {
        SCOPED_TRACE(c.name);
        // The second case starts after the first has stored Accounts, so the printer has to be
        // replaced for the check for no bin name to mean anything.
        ReplacePrinter();
        standin::SetUserIsAdministrator(!c.ordinaryUser);
        // A handle passed in by the caller does not make the run an administrator's, even though
        // it was opened to administer; the import still succeeds, but without the bin name.
        run.printer = c.givenHandle ? adminPrinter : nullptr;
        const SettingsDocumentResult result = Import(kWrites);
        ASSERT_EQ(S_OK, result.status) << result.error;
        EXPECT_FALSE(result.administrator);
        EXPECT_FALSE(DataText(u"UserMailBoxName_Bin1").has_value());
        // The ordinary run tripped nothing: an administrator's write still succeeds.
        standin::SetUserIsAdministrator(true);
        // Goes back to opening by name, the way that gives administrator's rights in this fixture.
        run.printer = nullptr;
        ASSERT_EQ(S_OK, Import(kWrites).status);
        EXPECT_EQ(u"Accounts", DataText(u"UserMailBoxName_Bin1"));
    }
}

// Stored texts that the document's import would refuse: each is left out of the export, its element
// staying, and the exported document comes back whole.
TEST_F(SettingsRunPrinter, AnExportLeavesOutWhatItsOwnImportRefuses)
{
    snapshot.features.insert("TrayRFID");
    snapshot.options.insert({"AccountTrackOption", "AccountTrackOptionA"});
    helper.optionLists["AccountTrackOption"] = {"AccountTrackOptionA"};
    record.RFIDEnabled = 1;
    // Six code units: tag, a form feed, the digit 1 and the ending null. XML 1.0 does not allow a
    // form feed.
    std::char_traits<WCHAR>::copy(record.RFIDData, u"tag\u000C1", 6);
    std::char_traits<WCHAR>::copy(record.AccountNumber, u"42\xD800", 4);  // a lone surrogate
    // The DEVMODE starts zeroed; dmScale is a percentage, so 100 stands for unscaled output.
    publicDevmode.dmScale = 100;
    // Bin1 holds a control character, Bin2 a text of 255 characters and Bin3 a plain word, so two
    // of the three should lose their value in the export.
    SetData(standin::PrinterDataValue::String(u"UserMailBoxName_Bin1", u"Box\u0001", false));
    SetData(standin::PrinterDataValue::String(u"UserMailBoxName_Bin2", std::u16string(255, u'b'), false));
    SetData(standin::PrinterDataValue::String(u"UserMailBoxName_Bin3", u"Post", false));
    standin::SetRegistryValue(HKEY_CURRENT_USER, kPrintersKey,
                              standin::RegistryValue::String(u"Account ID1", u"A-1", false));
    // 31 characters, more than the 16 that an account ID may have when it is imported.
    standin::SetRegistryValue(HKEY_CURRENT_USER, kPrintersKey,
                              standin::RegistryValue::String(u"Account ID2", std::u16string(31, u'a'), false));

    std::u16string text;
    const SettingsDocumentResult exported = ExportSettingsDocument(run, text);
    ASSERT_EQ(S_OK, exported.status) << exported.error;
    // The refused texts leave elements without a value attribute, and Post shows that its
    // neighbours do not stop a good value from being written.
    for (const char16_t* element : {u"<RFIDData/>", u"<AccountNumber/>", u"<Bin1/>", u"<Bin2/>",
                                    u"<Bin3 value=\"Post\"/>",
                                    u"<Account value=\"Account ID2\"><accountListId/></Account>"}) {
        EXPECT_NE(std::u16string::npos, text.find(element)) << settingstest::Narrow(element);
    }

    // Takes the exported text as it stands, so any value the import refuses would appear in the
    // refused list.
    const SettingsDocumentResult imported = ImportSettingsDocument(run, text, FALSE);
    EXPECT_EQ(S_OK, imported.status) << imported.error;
    EXPECT_TRUE(imported.refused.empty());
    EXPECT_EQ(u"Post", DataText(u"UserMailBoxName_Bin3"));
}

TEST_F(SettingsRunPrinter, APrinterThatCannotBeOpenedIsReportedAndNothingChanges)
{
    run.printerName = u"No Such Printer";
    // Five copies would be valid, so a count still at 3 shows that the run stopped before it
    // applied anything.
    const SettingsDocumentResult result = Import(u"<Copies><NumCopies value=\"5\"/></Copies>");
    EXPECT_TRUE(FAILED(result.status));
    EXPECT_EQ("the printer cannot be opened", result.error);
    EXPECT_EQ(3, publicDevmode.dmCopies);
    std::u16string text;
    EXPECT_TRUE(FAILED(ExportSettingsDocument(run, text).status));
}

}  // namespace
