// Device settings of the printer root: the fax reconciliation, and the rows that write printer
// data or device options, which only an administrator's run may change.
#include <gtest/gtest.h>

#include <string>

#include "settings/document/settings_branch_handlers.h"
#include "settings/document/settings_pending_writes.h"
#include "settings/forms/printer_form_list.h"
#include "settings_branch_fixture.h"

namespace {

using settingstest::AttributeOf;
using settingstest::ElementAt;
using settingstest::LoadDocumentElement;
using settingstest::SettingsBranchTest;
using settingstest::StoredPrinterData;

// Imports and exports the device part of the printer settings and watches the places it may
// change: option selections, printer data, PostScript memory and the recent lists. The first tests
// call the fax reconciliation directly on an InstallableOptions element. Those on
// AdministratorRows walk the whole printer table or run single rows, with the rights set
// beforehand by RunAsAdministrator or RunAsUser. Printer data writes share a latch that belongs to
// the process, so some tests end with a probing write to show that it is still open.
class DeviceElements : public SettingsBranchTest {};

// One starting document and the outcome. A null lock word leaves the whole element out, which is
// different from an element that says "unlocked".
struct FaxCase {
    const char* name;
    const char16_t* faxLock;
    const char16_t* faxOnlyLock;
    const char* expectedFax;
    const char* expectedFaxOnly;
};

// Adds the parameter to the common fixture, so the cases run with the same printer and helper as
// the plain tests.
class FaxReconciliation : public DeviceElements, public ::testing::WithParamInterface<FaxCase> {};

// Both options start out installed and one has to give way. Fax normally stays. FaxOnly wins only
// if its word is "global" while Fax has a word of its own that is not: "unlocked" with "global"
// removes Fax, but a missing Fax word, or "global" on both, removes FaxOnly.
TEST_P(FaxReconciliation, FaxAndFaxOnlyAreNeverBothInstalled)
{
    const FaxCase& c = GetParam();
    helper.selected = {{"Fax", "Installed"}, {"FaxOnly", "Installed"}};
    std::u16string text = u"<Settings><InstallableOptions>";
    if (c.faxLock != nullptr) {
        text += std::u16string(u"<Fax value=\"Installed\" locked=\"") + c.faxLock + u"\"/>";
    }
    if (c.faxOnlyLock != nullptr) {
        text += std::u16string(u"<FaxOnly value=\"Installed\" locked=\"") + c.faxOnlyLock + u"\"/>";
    }
    text += u"</InstallableOptions></Settings>";
    DomRef<IXMLDOMElement> root = LoadDocumentElement(text);
    DomRef<IXMLDOMElement> options = ElementAt(root.get(), u"InstallableOptions");
    ReconcileFaxInstallableOptions(&context, options.get());
    EXPECT_EQ(c.expectedFax, helper.selected["Fax"]);
    EXPECT_EQ(c.expectedFaxOnly, helper.selected["FaxOnly"]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaxReconciliation,
    ::testing::Values(FaxCase{"NoLockWords", nullptr, nullptr, "Installed", "NotInstalled"},
                      FaxCase{"FaxOnlyLockedGlobally", u"unlocked", u"global", "NotInstalled", "Installed"},
                      FaxCase{"FaxLockedToo", u"global", u"global", "Installed", "NotInstalled"},
                      FaxCase{"FaxWithoutWord", nullptr, u"global", "Installed", "NotInstalled"},
                      FaxCase{"FaxOnlyLockedLocally", u"unlocked", u"local", "Installed", "NotInstalled"}),
    [](const ::testing::TestParamInfo<FaxCase>& info) { return std::string(info.param.name); });

TEST_F(DeviceElements, OneFaxInstalledIsLeftAlone)
{
    helper.selected = {{"Fax", "Installed"}, {"FaxOnly", "NotInstalled"}};
    DomRef<IXMLDOMElement> root = LoadDocumentElement(u"<Settings><InstallableOptions/></Settings>");
    DomRef<IXMLDOMElement> options = ElementAt(root.get(), u"InstallableOptions");
    ReconcileFaxInstallableOptions(&context, options.get());
    // Looks at the recorded selection calls, not at the final options, so selecting the same value
    // again would also fail.
    EXPECT_TRUE(helper.selections.empty());
}

// The device document an administrator would import: every row that writes printer data or
// selects an option only an administrator may change.
constexpr const char16_t* kAdministratorDocument =
    u"<Settings>"
    u"<InstallableOptions><HardDisk value=\"Installed\"/></InstallableOptions>"
    u"<FormToTrayAssignment><Tray2Settings value=\"A4\"/></FormToTrayAssignment>"
    u"<PostScriptSettings><PSMemory value=\"8192\"/></PostScriptSettings>"
    u"<AccountTrackingQuota><AccountTrackingQuotaOn value=\"True\"/><AccountTrackSource value=\"Properties\"/>"
    u"<AccountTrackUserName value=\"carol\"/><AccountTrackAccountNumber value=\"42\"/></AccountTrackingQuota>"
    u"<Language value=\"GERMAN\"/>"
    u"</Settings>";

// Sets up a printer whose options differ from what the administrator document asks for, so that an
// import that takes effect is visible. The rights are left to each test.
class AdministratorRows : public DeviceElements {
protected:
    void SetUp() override
    {
        DeviceElements::SetUp();
        helper.selected = {{"HardDisk", "NotInstalled"}, {"Tray2PaperSize", "LETTER"}, {"DisplayLanguage", "ENGLISH"}};
        // The account tracking option exists in two forms; the snapshot below offers only the
        // second.
        helper.optionLists = {{"AccountTrackOption", {"AccountTrackOptionA", "AccountTrackOptionB"}}};
        snapshot.options = {{"HardDisk", "Installed"}, {"DisplayLanguage", "GERMAN"},
                            {"AccountTrackOption", "AccountTrackOptionB"}};
    }
    // Parses the document anew on each call, so a test can import it several times under different
    // rights without one run affecting the next one's input.
    void ImportAdministratorDocument()
    {
        DomRef<IXMLDOMElement> root = LoadDocumentElement(kAdministratorDocument);
        WalkRoot(root.get(), PrinterSettingsSchema, FALSE);
    }
};

TEST_F(AdministratorRows, AnAdministratorsImportWritesThePrinterDataAndDeviceOptions)
{
    RunAsAdministrator();
    ImportAdministratorDocument();
    // A DWORD is stored with its low byte first, so 1 reads as 1, 0, 0, 0. Selecting the hard disk
    // option also leaves this value in the printer data.
    EXPECT_EQ((std::vector<BYTE>{1, 0, 0, 0}), DataBytes(u"HardDiskInstalled"));
    EXPECT_EQ((std::vector<BYTE>{0x07, 0x04, 0, 0}), DataBytes(u"LanguageId"));  // GERMAN 0x0407
    // The account tracking switches are single bytes, unlike the DWORD values above.
    EXPECT_EQ((std::vector<BYTE>{1}), DataBytes(u"AccountTrackEnable"));
    // The word "Properties" in the document is stored as the number 3.
    EXPECT_EQ((std::vector<BYTE>{3}), DataBytes(u"AccountTrackSettingsLocation"));
    EXPECT_EQ(u"carol", DataText(u"AccountTrackUserName"));
    EXPECT_EQ(u"42", DataText(u"AccountTrackAccountNumber"));
    EXPECT_EQ("A4", helper.selected["Tray2PaperSize"]);
    EXPECT_EQ("Installed", helper.selected["HardDisk"]);
    EXPECT_EQ(8192u, helperContext.postScriptMemory);
}

// Nothing may change as long as the handle lacks administer access. The second case meets the
// other conditions, a lock-aware import with lock states from the lock document, so the handle
// alone must stop it.
TEST_F(AdministratorRows, WithoutAnAdministerHandleTheyChangeNothing)
{
    struct Case {
        const char* what;
        bool administerHandle;
        BOOL lockAware;
        DWORD fromLockDocument;
    };
    const Case cases[] = {
        {"ordinary import", false, FALSE, 0},
        {"lock-aware with lock document, use handle", false, TRUE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The latch outlives a fixture and a loop turn, so it is opened again here; otherwise an
        // earlier case could decide the result of this one.
        ResetPrinterDataLatchForTesting();
        context.printer = c.administerHandle ? adminPrinter : userPrinter;
        context.administrator = c.administerHandle ? TRUE : FALSE;
        context.lockStatesFromLockDocument = c.fromLockDocument;
        lockAware = c.lockAware;
        const StoredPrinterData before = AllPrinterData();
        // Clears the record of calls, so the check below sees only this import.
        helper.selections.clear();
        ImportAdministratorDocument();
        EXPECT_EQ(before, AllPrinterData());
        EXPECT_EQ(0u, helperContext.postScriptMemory);
        EXPECT_TRUE(helper.selections.empty()) << "no device option changes, the hard disk included";
        if (!c.administerHandle) {
            // Nothing was refused on the way, so the latch stays open for a later administrator.
            RunAsAdministrator();
            DWORD one = 1;
            // A write through the latch reports success only while the latch is open, which makes
            // this a test of the latch and not of the value.
            EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
                      SetPrinterDataLatched(adminPrinter, u"Probe", REG_DWORD, reinterpret_cast<BYTE*>(&one), 4));
            // Puts the user's handle back after the probe.
            RunAsUser();
        }
    }
}

// What an import leaves out of the device document is listed, per element the document gives.
TEST_F(AdministratorRows, WhatAnImportLeavesOutIsListed)
{
    // Gives the two added elements a current option that differs from what they ask for, so that
    // importing them is a real change.
    helper.selected["Duplexer"] = "NotInstalled";
    helper.selected["PageProtect"] = "OFF";
    snapshot.options.insert({{"Duplexer", "Installed"}, {"PageProtect", "ON"}});
    std::u16string document = kAdministratorDocument;
    // Inserted before the hard disk, so inside InstallableOptions; the element DuplexUnit sets the
    // option Duplexer. PageProtect goes in before Language and so at the top level, which is also
    // its place in the expected list.
    document.insert(document.find(u"<HardDisk"), u"<DuplexUnit value=\"Installed\"/>");
    document.insert(document.find(u"<Language"), u"<PageProtect value=\"On\"/>");
    // The two reasons show at different depths. Without administrator rights a container is
    // skipped as a whole and listed once. With them the walk goes in, and the single rows that
    // need the lock document are listed one by one.
    const std::string user = ": left out: the run may not administer the printer";
    const std::string noLockDocument = ": left out: taken only by a lock-aware import with lock states from the lock document";
    struct Case {
        const char* what;
        bool administrator;
        // Compared as a whole, so number, wording and order all count; the order is that of the
        // walk through the table.
        std::vector<std::string> ignored;
    };
    const Case cases[] = {
        {"ordinary run",
         false,
         {"InstallableOptions" + user, "FormToTrayAssignment" + user, "PostScriptSettings" + user,
          "AccountTrackingQuota" + user, "PageProtect" + user, "Language" + user}},
        {"administrator, not lock-aware",
         true,
         {"Tray2Settings" + noLockDocument, "PSMemory" + noLockDocument, "AccountTrackingQuotaOn" + noLockDocument,
          "AccountTrackSource" + noLockDocument, "AccountTrackUserName" + noLockDocument,
          "AccountTrackAccountNumber" + noLockDocument}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each case, and therefore the context's pointer to it is cleared at the end of
        // the turn, before the list goes out of scope.
        SettingsImportIssues issues;
        context.issues = &issues;
        if (c.administrator) {
            RunAsAdministrator();
            lockAware = FALSE;
        } else {
            RunAsUser();
        }
        helper.selections.clear();
        DomRef<IXMLDOMElement> root = LoadDocumentElement(document);
        WalkRoot(root.get(), PrinterSettingsSchema, FALSE);
        EXPECT_EQ(c.ignored, issues.ignored);
        EXPECT_TRUE(issues.refused.empty());
        // The administrator's run leaves out neither the installable options nor PageProtect, so
        // it must select something even when it is not lock-aware.
        EXPECT_EQ(c.administrator, !helper.selections.empty()) << "only an administrator changes device options";
        context.issues = nullptr;
    }
}

// With pendingWrites set, an import only queues its writes to printer data and registry. Apply
// carries them out and Drop throws them away, so a run that is given up leaves no trace.
TEST_F(AdministratorRows, AnImportsPrinterDataAndRecentListsWaitUntilTheRunIsKept)
{
    RunAsAdministrator();
    SettingsPendingWrites pending;
    context.pendingWrites = &pending;
    DomRef<IXMLDOMElement> quota = LoadDocumentElement(
        u"<AccountTrackingQuota><DepartmentNumberList><DepartmentNumber value=\"55\"/>"
        u"</DepartmentNumberList></AccountTrackingQuota>");
    // Looks at the registry each time it is called, so the same check serves before and after the
    // queue is settled.
    const auto department = [] {
        return standin::GetRegistryValue(HKEY_CURRENT_USER, kPrintersKey, u"Department Number1").has_value();
    };
    // The dropped round comes first: had it left anything behind, the checks for empty stores at
    // the start of the second round would fail.
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "dropped");
        ImportAdministratorDocument();
        // The administrator document has no recent list, so this row is run separately to get a
        // registry write into the same queue.
        Row(quota.get(), AccountTrackingQuotaSchema, u"DepartmentNumberList", FALSE);
        EXPECT_TRUE(AllPrinterData().empty());
        EXPECT_FALSE(department());
        // Shows that the stores are empty because the writes are waiting, not because the import
        // did nothing.
        EXPECT_FALSE(pending.empty());
        if (keep) {
            pending.Apply();
        } else {
            pending.Drop();
        }
        // Compares presence with keep, so one line covers both rounds: the value must be there
        // after Apply and missing after Drop.
        EXPECT_EQ(keep, DataText(u"AccountTrackUserName").has_value());
        EXPECT_EQ(keep, DataBytes(u"LanguageId").has_value());
        EXPECT_EQ(keep, department());
    }
}

TEST_F(AdministratorRows, AnExportWritesNothingButTheDocument)
{
    SetData(standin::PrinterDataValue::Dword(u"LanguageId", 0x0407));
    // Stored before the loop and compared after each export, so an export that shortened or
    // rewrote the name would be caught.
    SetData(standin::PrinterDataValue::String(u"AccountTrackUserName", std::u16string(40, u'n'), false));
    helper.selected["HardDisk"] = "Installed";
    const StoredPrinterData before = AllPrinterData();
    // The user's turn runs first with the rights the fixture starts with; only the second turn
    // switches to the administrator.
    for (bool administrator : {false, true}) {
        SCOPED_TRACE(administrator ? "administrator" : "user");
        if (administrator) {
            RunAsAdministrator();
        }
        DomRef<IXMLDOMElement> root = NewDocument();
        WalkRoot(root.get(), PrinterSettingsSchema, TRUE);
        EXPECT_EQ(before, AllPrinterData());
        EXPECT_EQ(u"Installed", AttributeOf(ElementAt(root.get(), u"InstallableOptions/HardDisk").get(), u"value"));
        EXPECT_EQ(u"GERMAN", AttributeOf(ElementAt(root.get(), u"Language").get(), u"value"));
        // A printer-level user name of 40 characters exports whole.
        EXPECT_EQ(std::u16string(40, u'n'),
                  AttributeOf(ElementAt(root.get(), u"AccountTrackingQuota/AccountTrackUserName").get(), u"value"));
    }
    // The latch was never tripped: the first write of the process, an administrator's, goes through.
    DWORD one = 1;
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
              SetPrinterDataLatched(adminPrinter, u"PrinterSelection", REG_DWORD, reinterpret_cast<BYTE*>(&one), 4));
}

// Stored values their readers cannot take whole export as if they were missing: a text that fills
// the reader's buffer with no terminator leaves its element without a value (which an import
// takes as no change), a language number shorter than 4 bytes is the default language.
TEST_F(AdministratorRows, StoredValuesThatDoNotFitTheirReadersExportAsMissing)
{
    // Pairs a stored value with the text its element should then export. "(none)" is what
    // AttributeOf gives when the attribute is missing.
    struct Case {
        const char* name;
        standin::PrinterDataValue stored;
        const char16_t* element;
        std::u16string exported;
    };
    const Case cases[] = {
        {"user name of 64", standin::PrinterDataValue::String(u"AccountTrackUserName", std::u16string(64, u'n'), false),
         u"AccountTrackingQuota/AccountTrackUserName", std::u16string(64, u'n')},
        {"user name of 65", standin::PrinterDataValue::String(u"AccountTrackUserName", std::u16string(65, u'n'), false),
         u"AccountTrackingQuota/AccountTrackUserName", u"(none)"},
        {"account number of 33",
         standin::PrinterDataValue::String(u"AccountTrackAccountNumber", std::u16string(33, u'4'), false),
         u"AccountTrackingQuota/AccountTrackAccountNumber", u"(none)"},
        {"language of 4 bytes", standin::PrinterDataValue::Binary(u"LanguageId", {0x07, 0x04, 0, 0}), u"Language",
         u"GERMAN"},
        {"language of 2 bytes", standin::PrinterDataValue::Binary(u"LanguageId", {0x07, 0x04}), u"Language",
         u"DEFAULT_LANGUAGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with a printer that has no data, so a value stored for an earlier case
        // cannot appear in this export.
        ReplacePrinter();
        SetData(c.stored);
        DomRef<IXMLDOMElement> root = NewDocument();
        WalkRoot(root.get(), PrinterSettingsSchema, TRUE);
        EXPECT_EQ(c.exported, AttributeOf(ElementAt(root.get(), c.element).get(), u"value"));
    }
}

// Checks the limit from the import side: a text the reader could not take back whole is not
// written. For the user name, 64 characters are stored and 65 are not.
TEST_F(AdministratorRows, PrinterLevelTextsLongerThanTheirReadersAreRefused)
{
    RunAsAdministrator();
    struct Case {
        const char16_t* element;
        // Kept apart from the element name because the two can differ: AccountTrackDeptNumber is
        // stored as AccountTrackDepartmentNumber.
        const char16_t* valueName;
        size_t longest;
    };
    const Case cases[] = {
        {u"AccountTrackUserName", u"AccountTrackUserName", 64},
        {u"AccountTrackAccountNumber", u"AccountTrackAccountNumber", 32},
        {u"AccountTrackDeptNumber", u"AccountTrackDepartmentNumber", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(settingstest::Narrow(c.element));
        // The order matters. The longest text that fits is stored first, so the refused one has
        // something it could wrongly replace, or cut and overwrite.
        for (size_t length : {c.longest, c.longest + 1}) {
            const std::u16string text(length, u'7');
            DomRef<IXMLDOMElement> quota = LoadDocumentElement(std::u16string(u"<AccountTrackingQuota><") +
                                                               c.element + u" value=\"" + text +
                                                               u"\"/></AccountTrackingQuota>");
            Row(quota.get(), PrinterAccountTrackingQuotaSchema, c.element, FALSE);
            const std::optional<std::u16string> stored = DataText(c.valueName);
            if (length == c.longest) {
                EXPECT_EQ(text, stored);
            } else {
                // Still the text from the first turn, one character shorter than the one just
                // refused.
                EXPECT_EQ(std::u16string(c.longest, u'7'), stored) << "a longer text replaced the stored one";
            }
        }
    }
}

// Option names and document words are spelled differently: the option LETTER is exported as
// "Letter", and an import matches the word without regard to case and selects the option's own
// spelling, so "legal" becomes LEGAL.
TEST_F(AdministratorRows, TrayPaperWordsAndFormsGoBothWays)
{
    RunAsAdministrator();
    helper.selected["Tray3PaperSize"] = "A5";
    DomRef<IXMLDOMElement> root = NewDocument();
    Walk(root.get(), u"FormToTrayAssignment", FormToTrayAssignmentSchema, TRUE);
    EXPECT_EQ(u"Letter", AttributeOf(ElementAt(root.get(), u"FormToTrayAssignment/Tray2Settings").get(), u"value"));
    EXPECT_EQ(u"A5", AttributeOf(ElementAt(root.get(), u"FormToTrayAssignment/Tray3Settings").get(), u"value"));
    EXPECT_EQ(u"unlocked",
              AttributeOf(ElementAt(root.get(), u"FormToTrayAssignment/Tray3Settings").get(), u"locked"));

    DomRef<IXMLDOMElement> import = LoadDocumentElement(
        u"<Settings><FormToTrayAssignment><Tray2Settings value=\"legal\"/></FormToTrayAssignment></Settings>");
    Walk(import.get(), u"FormToTrayAssignment", FormToTrayAssignmentSchema, FALSE);
    EXPECT_EQ("LEGAL", helper.selected["Tray2PaperSize"]);
}

// A size that is no built-in option word is looked up among the printer's user forms. The match
// ignores case, and the form's own spelling is selected, not the document's.
TEST_F(AdministratorRows, ATrayPaperNamedOnlyByAUserFormGoesBothWays)
{
    RunAsAdministrator();
    PrinterFormList forms;
    const std::u16string name = u"Index 5x8";
    // One unit more than the name and zeroed, so the text is terminated although the copy below
    // takes only its characters.
    forms.userNames = new WCHAR[name.size() + 1]{};
    std::char_traits<WCHAR>::copy(forms.userNames, name.c_str(), name.size());
    forms.userForms = new FORM_INFO_1W[1]{};
    // Points into the name buffer and owns nothing, so that buffer has to stay in place as long as
    // the form is used.
    forms.userForms[0].pName = forms.userNames;
    // Tells a reader of the list how many entries userForms has, so it has to agree with the array
    // allocated above.
    forms.userCount = 1;
    helperContext.forms = &forms;
    helper.selected["Tray4PaperSize"] = "Index 5x8";

    DomRef<IXMLDOMElement> root = NewDocument();
    Walk(root.get(), u"FormToTrayAssignment", FormToTrayAssignmentSchema, TRUE);
    EXPECT_EQ(name, AttributeOf(ElementAt(root.get(), u"FormToTrayAssignment/Tray4Settings").get(), u"value"));

    // Moves the selection away from the form, so that finding it again below proves the import
    // chose it.
    helper.selected["Tray4PaperSize"] = "LETTER";
    DomRef<IXMLDOMElement> import = LoadDocumentElement(
        u"<Settings><FormToTrayAssignment><Tray4Settings value=\"index 5X8\"/></FormToTrayAssignment></Settings>");
    Walk(import.get(), u"FormToTrayAssignment", FormToTrayAssignmentSchema, FALSE);
    EXPECT_EQ("Index 5x8", helper.selected["Tray4PaperSize"]);
}

// The number has to be the entire text: zero, a sign, trailing letters and a leading blank are all
// refused. 4294967296 is one more than 32 bits can hold and would become 0 if it were simply cut
// down. The amount set before the loop must survive every attempt.
TEST_F(AdministratorRows, PostScriptMemoryTakesOnlyAWholePositiveNumber)
{
    RunAsAdministrator();
    helperContext.postScriptMemory = 4096;
    for (const char16_t* value : {u"0", u"-5", u"12abc", u"", u"99999999999", u"4294967296", u" 512"}) {
        // Separates the value that counts as no change from those that are refused; both leave the
        // amount alone, but only the latter are reported.
        const bool empty = value[0] == u'\0';
        SCOPED_TRACE(settingstest::Narrow(value));
        SettingsImportIssues issues;
        context.issues = &issues;
        DomRef<IXMLDOMElement> settings =
            LoadDocumentElement(std::u16string(u"<PostScriptSettings><PSMemory value=\"") + value +
                                u"\"/></PostScriptSettings>");
        Row(settings.get(), PostScriptSettingsSchema, u"PSMemory", FALSE);
        EXPECT_EQ(4096u, helperContext.postScriptMemory);
        // An empty value (an export without an amount writes none) gives nothing to refuse.
        ASSERT_EQ(empty ? 0u : 1u, issues.refused.size()) << "refused, as other numbers are";
        if (!empty) {
            // The message has to start with the element name and an opening quote; what follows is
            // not fixed here.
            EXPECT_EQ(0u, issues.refused[0].find("PSMemory: \"")) << issues.refused[0];
        }
        // The list ends with this turn, so the context must not keep pointing at it; the export
        // below runs without one.
        context.issues = nullptr;
    }
    // Exports after all the refused values, which shows that the kept amount is also the one
    // written out.
    DomRef<IXMLDOMElement> exported = NewDocument();
    Row(exported.get(), PostScriptSettingsSchema, u"PSMemory", TRUE);
    EXPECT_EQ(u"4096", AttributeOf(ElementAt(exported.get(), u"PSMemory").get(), u"value"));
}

}  // namespace
