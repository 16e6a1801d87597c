// The PJL job start: its lines in order, the text of names in the system's code set with quotes and
// controls made harmless, where the user name and the account credentials come from, and which
// account texts make an account number.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "plugin/pjl/pjl_job_start.h"
#include "pjl_test_fixture.h"
#include "standin/identity.h"
#include "standin/spooler.h"
#include "standin/spooler_printers.h"
#include "win/spooler.h"
#include "support/case_names.h"

namespace {

using pjltest::SetField;

const std::string kJobLine = "\x1B%-12345X@PJL JOB\n";

// Base for all job start tests. It runs a spool job with account tracking off and the user name
// taken from the logged-in user, and derived fixtures switch on the source they examine.
class JobStart : public pjltest::PjlFixture {
protected:
    JobStart()
    {
        StartSpoolJob();
        pdm().UseLoggedInUser = 0;
        pdm().AccountTrackingOn = 0;
    }
    ~JobStart() override { standin::ResetIdentity(); }

    // Passes on the writer's result, 1 when the lines were written and 0 when a record is missing.
    // Output of earlier runs stays, so a test that runs twice calls ClearOutput in between.
    int Run(const WCHAR* documentName = u"Report.docx")
    {
        return WritePjlJobStart(pdevobj(), adapter, pdev.get(), &snapshot, &buffer, documentName);
    }
    // The id is read at the time of the call, so the line still matches after a test has changed
    // pdev->jobId.
    std::string JobIdLine() const { return "@PJL SET LHOSTJOBID=\"" + std::to_string(pdev->jobId) + "\"\n"; }
};

TEST_F(JobStart, LinesInOrder)
{
    // A zero id would mean that the fixture never got a spool job, and the LHOSTJOBID line would
    // prove little.
    ASSERT_NE(pdev->jobId, 0u);
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           kJobLine,
                           "@PJL SET USERNAME=\"printuser\"\n",
                           "@PJL SET LMULTIPAGEPRINT=OFF\n",
                           "@PJL COMMENT Parvex Test Driver\n",
                           "@PJL LJOBINFO USERID=\"printuser\" HOSTID=\"STANDIN-PC\"\n",
                           "@PJL SET LHOSTID=\"STANDIN-PC\"\n",
                           JobIdLine(),
                           "@PJL SET JOBNAME=\"Report.docx\"\n",
                       }));
    // One spool write per line.
    EXPECT_EQ(Writes().size(), 8u);
}

TEST_F(JobStart, MissingRecordsWriteNothing)
{
    // One argument is null in each call while the others stay valid, so every check is exercised
    // by itself.
    EXPECT_EQ(WritePjlJobStart(nullptr, adapter, pdev.get(), &snapshot, &buffer, u"x"), 0);
    EXPECT_EQ(WritePjlJobStart(pdevobj(), nullptr, pdev.get(), &snapshot, &buffer, u"x"), 0);
    EXPECT_EQ(WritePjlJobStart(pdevobj(), adapter, nullptr, &snapshot, &buffer, u"x"), 0);
    EXPECT_EQ(WritePjlJobStart(pdevobj(), adapter, pdev.get(), nullptr, &buffer, u"x"), 0);
    EXPECT_EQ(WritePjlJobStart(pdevobj(), adapter, pdev.get(), &snapshot, nullptr, u"x"), 0);
    EXPECT_EQ(WritePjlJobStart(pdevobj(), adapter, pdev.get(), &snapshot, &buffer, nullptr), 0);
    // This comes last because it changes the device object that the calls above share.
    device.device.pOEMDM = nullptr;
    EXPECT_EQ(Run(), 0);
    // Looked at once after all seven calls: a missing record has to be found before the first
    // write, or part of a header would reach the spooler.
    EXPECT_TRUE(helper.writes.empty());
}

TEST_F(JobStart, StringCodeSetWritesUtf8)
{
    snapshot.stringCodeSet = true;
    standin::SetUserName(u"Иван");
    ASSERT_EQ(Run(u"Отчёт"), 1);
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 3u);
    // The code set is announced directly after the job line, ahead of the first name, since the
    // names that follow are encoded in it. The first letter, U+0418, becomes the two bytes D0 98.
    EXPECT_EQ(lines[1], "@PJL SET STRINGCODESET=UTF8\n");
    EXPECT_EQ(lines[2], "@PJL SET USERNAME=\"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\"\n");
    EXPECT_EQ(lines.back(), "@PJL SET JOBNAME=\"\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82\"\n");
}

TEST_F(JobStart, RussianSystemWithoutCodeSetWritesIso88595)
{
    // 0x0419 is the Russian language identifier. Without a code set line the names use the
    // one-byte ISO 8859-5 set, so U+0418 is the single byte B8 and the four-letter name takes four
    // bytes where UTF-8 needs eight.
    standin::SetSystemLanguage(0x0419);
    standin::SetUserName(u"Иван");
    ASSERT_EQ(Run(u"Отчёт"), 1);
    EXPECT_TRUE(LinesStartingWith("@PJL SET STRINGCODESET").empty());
    EXPECT_EQ(LinesStartingWith("@PJL SET USERNAME"),
              std::vector<std::string>{"@PJL SET USERNAME=\"\xB8\xD2\xD0\xDD\"\n"});
    EXPECT_EQ(LinesStartingWith("@PJL SET JOBNAME"),
              std::vector<std::string>{"@PJL SET JOBNAME=\"\xBE\xE2\xE7\xF1\xE2\"\n"});
}

TEST_F(JobStart, QuotesAndControlsBecomeStars)
{
    // Each quote or control character is replaced by one star, so the length stays the same: the
    // closing quote and the line feed after Boss become two stars.
    standin::SetUserName(u"Ann \"Boss\"\n@PJL SET X=1");
    standin::SetComputerName(u"HOST\x7F\r");
    // The literal is split before C because C is a hex digit and would otherwise be read as part
    // of the \x1B escape. 0x85 is a control character above the ASCII range and is starred too.
    ASSERT_EQ(Run(u"A\tB\x1B" u"C\x85"), 1);
    EXPECT_EQ(LinesStartingWith("@PJL SET USERNAME"),
              std::vector<std::string>{"@PJL SET USERNAME=\"Ann *Boss**@PJL SET X=1\"\n"});
    EXPECT_EQ(LinesStartingWith("@PJL SET LHOSTID"), std::vector<std::string>{"@PJL SET LHOSTID=\"HOST**\"\n"});
    EXPECT_EQ(LinesStartingWith("@PJL SET JOBNAME"), std::vector<std::string>{"@PJL SET JOBNAME=\"A*B*C*\"\n"});
    // The text after the line feed stays inside the quoted user name and never becomes a command
    // of its own.
    EXPECT_TRUE(LinesStartingWith("@PJL SET X").empty());
}

TEST_F(JobStart, DriverNameCannotEndTheCommentLine)
{
    // The reset drops the printer that the fixture opened. The handle therefore has to be closed,
    // opened again on the new definition and copied into the device object before the run.
    standin::ResetSpooler();
    standin::PrinterDefinition printer;
    printer.name = xltest::kTestPrinterName;
    printer.driver.name = u"Driver\n@PJL SET QTY=99";
    ASSERT_TRUE(standin::AddPrinter(printer));
    // OpenPrinterW takes a pointer to non-const text, so the name is copied into a string that can
    // be modified.
    std::u16string name = xltest::kTestPrinterName;
    ClosePrinter(device.printerHandle);
    ASSERT_TRUE(OpenPrinterW(name.data(), &device.printerHandle, nullptr));
    device.device.hPrinter = device.printerHandle;
    // The old id belonged to a job of the spooler state that was just discarded.
    pdev->jobId = 0;
    ASSERT_EQ(Run(), 1);
    // The driver name stands on the COMMENT line without quotes, so the line feed is what could
    // end it early. As a star it keeps the QTY text within the comment.
    EXPECT_EQ(LinesStartingWith("@PJL COMMENT"), std::vector<std::string>{"@PJL COMMENT Driver*@PJL SET QTY=99\n"});
    EXPECT_TRUE(LinesStartingWith("@PJL SET QTY").empty());
}

TEST_F(JobStart, HostLinesFollowTheNamesThatCanBeHad)
{
    standin::SetUserName(std::nullopt);
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(LinesStartingWith("@PJL LJOBINFO"), std::vector<std::string>{"@PJL LJOBINFO HOSTID=\"STANDIN-PC\"\n"});
    EXPECT_TRUE(LinesStartingWith("@PJL SET USERNAME").empty());

    ClearOutput();
    // The user name is still unknown, so LJOBINFO has nothing left to carry and is omitted. The
    // job id does not depend on either name and stays.
    standin::SetComputerName(std::nullopt);
    ASSERT_EQ(Run(), 1);
    EXPECT_TRUE(LinesStartingWith("@PJL LJOBINFO").empty());
    EXPECT_TRUE(LinesStartingWith("@PJL SET LHOSTID").empty());
    EXPECT_EQ(LinesStartingWith("@PJL SET LHOSTJOBID"), std::vector<std::string>{JobIdLine()});
}

// One row per way of choosing the user name. The owner, the held job user and the logged-in user
// have different texts, so the expected line tells which source was used.
struct UserNameCase {
    const char* name;
    BYTE useLoggedInUser;
    const char16_t* holdUser;
    BYTE holdEnable;
    bool jobKnown;
    bool loggedInUserKnown;
    const char* line;  // null: no USERNAME line
};
void PrintTo(const UserNameCase& c, std::ostream* os) { *os << c.name; }

class UserNameSource : public JobStart, public ::testing::WithParamInterface<UserNameCase> {};

TEST_P(UserNameSource, Line)
{
    const UserNameCase& c = GetParam();
    pdm().UseLoggedInUser = c.useLoggedInUser;
    SetField(pdm().PrintAndHoldUserName, c.holdUser);
    pdm().PrintAndHoldEnable = c.holdEnable;
    standin::SetJobOwner(xltest::kTestPrinterName, pdev->jobId, u"owner");
    if (!c.jobKnown) {
        // The owner was set for the real job just before. The shifted id then points to a job the
        // spooler does not know, so the owner lookup fails.
        pdev->jobId += 1000;
    }
    if (!c.loggedInUserKnown) {
        standin::SetUserName(std::nullopt);
    }
    ASSERT_EQ(Run(), 1);
    const auto lines = LinesStartingWith("@PJL SET USERNAME");
    if (c.line == nullptr) {
        EXPECT_TRUE(lines.empty());
    } else {
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
}

// UseLoggedInUser at 1 takes the job owner and has no fallback: an unknown owner gives no line
// although printuser is available. At 0 the held job user is taken if it is not empty and the
// enable byte is 1, since 2 does not count, and otherwise the logged-in user.
INSTANTIATE_TEST_SUITE_P(
    Table, UserNameSource,
    ::testing::Values(UserNameCase{"JobOwner", 1, u"Holder", 1, true, true, "@PJL SET USERNAME=\"owner\"\n"},
                      UserNameCase{"JobOwnerUnknown", 1, u"Holder", 1, false, true, nullptr},
                      UserNameCase{"HeldJobUser", 0, u"Holder", 1, true, true, "@PJL SET USERNAME=\"Holder\"\n"},
                      UserNameCase{"HeldJobNotEnabled", 0, u"Holder", 2, true, true,
                                   "@PJL SET USERNAME=\"printuser\"\n"},
                      UserNameCase{"HeldJobUserEmpty", 0, u"", 1, true, true, "@PJL SET USERNAME=\"printuser\"\n"},
                      UserNameCase{"LoggedInUserUnknown", 0, u"", 0, true, false, nullptr}),
    testsupport::PrintedName());

TEST_F(JobStart, HeldJobUserFillingItsFieldIsReadWithinIt)
{
    // 257 characters fill the field and leave no terminator. A read that looked for one would run
    // on into Pin and add the Z characters to the name.
    const std::u16string full(257, u'h');
    std::copy(full.begin(), full.end(), pdm().PrintAndHoldUserName);
    SetField(pdm().Pin, u"ZZZZ");  // the field that follows: must not join the name
    pdm().PrintAndHoldEnable = 1;
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(LinesStartingWith("@PJL SET USERNAME"),
              std::vector<std::string>{"@PJL SET USERNAME=\"" + std::string(257, 'h') + "\"\n"});
}

// Sets option A with tracking on and a number in the devmode, so a test only has to add the number
// from the device record or take a condition away.
class AccountNumber : public JobStart {
protected:
    AccountNumber()
    {
        snapshot.AddOption("AccountTrackOption", "AccountTrackOptionA");
        pdm().AccountTrackingOn = 1;
        SetField(pdm().AccountNumber, u"5555");
    }
};

TEST_F(AccountNumber, EscapeNumberFirstThenTheDevmodes)
{
    // While pdev->accountNumber holds text it wins over the devmode's 5555. The second run empties
    // it, and the devmode number appears.
    SetField(pdev->accountNumber, u"1234");
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(LinesStartingWith("@PJL LJOBINFO ACCOUNTNUMBER"),
              std::vector<std::string>{"@PJL LJOBINFO ACCOUNTNUMBER=\"1234\"\n"});

    ClearOutput();
    SetField(pdev->accountNumber, u"");
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(LinesStartingWith("@PJL LJOBINFO ACCOUNTNUMBER"),
              std::vector<std::string>{"@PJL LJOBINFO ACCOUNTNUMBER=\"5555\"\n"});
}

TEST_F(AccountNumber, NoneWhenTrackingIsOffOrTheModelLacksOptionA)
{
    pdm().AccountTrackingOn = 0;
    ASSERT_EQ(Run(), 1);
    EXPECT_TRUE(LinesStartingWith("@PJL LJOBINFO ACCOUNTNUMBER").empty());

    ClearOutput();
    // Tracking is switched on again so that the second run lacks only the option.
    pdm().AccountTrackingOn = 1;
    snapshot.options.clear();
    ASSERT_EQ(Run(), 1);
    EXPECT_TRUE(LinesStartingWith("@PJL LJOBINFO ACCOUNTNUMBER").empty());
}

// The three credential sources hold different texts, so that each line shows where it came from.
class Credentials : public JobStart {
protected:
    // The texts name their source: EscUser, 111 and D1 are in the device record, DmUser, 222 and
    // D2 in the devmode, and PdUser, 333 and D3 in the printer data. Both logged-in user flags are
    // cleared so that these texts are not replaced.
    Credentials()
    {
        snapshot.AddOption("AccountTrackOption", "AccountTrackOptionB");
        SetField(pdev->userName, u"EscUser");
        SetField(pdev->accountId, u"111");
        SetField(pdev->departmentNumber, u"D1");
        pdev->useLoggedInUser = 0;
        SetField(pdm().AccountTrackUserName, u"DmUser");
        SetField(pdm().AccountTrackAccountNumber, u"222");
        SetField(pdm().AccountTrackDeptNumber, u"D2");
        pdm().AccountTrackUseLoggedUserName = 0;
    }
    // Sets up the printer with the given data and starts a job on it afterwards, so that
    // pdev->jobId belongs to that printer.
    void UsePrinter(std::vector<standin::PrinterDataValue> data)
    {
        ASSERT_TRUE(UseTestPrinter(std::move(data)));
        StartSpoolJob();
    }
    static std::vector<standin::PrinterDataValue> PrinterValues(std::optional<BYTE> location)
    {
        // Tests replace entries by index, so the order must stay: 0 enable, 1 user, 2 account, 3
        // department. The department is stored with a terminator and the other texts without, so
        // both forms are read.
        std::vector<standin::PrinterDataValue> data = {
            standin::PrinterDataValue::Binary(u"AccountTrackEnable", {1}),
            standin::PrinterDataValue::String(u"AccountTrackUserName", u"PdUser", false),
            standin::PrinterDataValue::String(u"AccountTrackAccountNumber", u"333", false),
            standin::PrinterDataValue::String(u"AccountTrackDepartmentNumber", u"D3", true),
        };
        // Without a location the value is left out entirely, which is a different case from a
        // stored 0.
        if (location) {
            data.push_back(standin::PrinterDataValue::Binary(u"AccountTrackSettingsLocation", {*location}));
        }
        return data;
    }
    std::vector<std::string> CredentialLines() const
    {
        std::vector<std::string> found = LinesStartingWith("@PJL SET LJOBCRED");
        for (const std::string& line : LinesStartingWith("@PJL LJOBINFO ACCOUNTNUMBER")) {
            // The account number line is put in front wherever it was written, so comparisons do
            // not test its position relative to the credential lines.
            found.insert(found.begin(), line);
        }
        return found;
    }
};

// The account text is expected twice, as ACCOUNTNUMBER and as LJOBCREDACCOUNTID. The spaces around
// the equals sign in the LJOBCRED lines are part of the expected output.
std::vector<std::string> CredentialLinesFor(const std::string& user, const std::string& account,
                                            const std::string& department)
{
    return {"@PJL LJOBINFO ACCOUNTNUMBER=\"" + account + "\"\n",
            "@PJL SET LJOBCREDUSERNAME = \"" + user + "\"\n",
            "@PJL SET LJOBCREDACCOUNTID = \"" + account + "\"\n",
            "@PJL SET LJOBCREDDEPTID = \"" + department + "\"\n"};
}

struct SourceCase {
    const char* name;
    std::optional<BYTE> location;
    BYTE accountTrackSource;
    std::vector<std::string> lines;
};
void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class CredentialSource : public Credentials, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(CredentialSource, Lines)
{
    const SourceCase& c = GetParam();
    UsePrinter(PrinterValues(c.location));
    pdm().AccountTrackSource = c.accountTrackSource;
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(CredentialLines(), c.lines);
}

// Location 2 selects the escape texts and 3 the printer data, whatever AccountTrackSource says:
// the first two rows pair them with a source that would choose differently. Any other location, or
// none, leaves the choice to AccountTrackSource, where 1 means the escapes and 0 the devmode.
INSTANTIATE_TEST_SUITE_P(
    Table, CredentialSource,
    ::testing::Values(SourceCase{"LocationEscapes", BYTE{2}, 0, CredentialLinesFor("EscUser", "111", "D1")},
                      SourceCase{"LocationPrinterData", BYTE{3}, 1, CredentialLinesFor("PdUser", "333", "D3")},
                      SourceCase{"OtherLocationEscapeSource", BYTE{1}, 1, CredentialLinesFor("EscUser", "111", "D1")},
                      SourceCase{"OtherLocationDevmodeSource", BYTE{0}, 0, CredentialLinesFor("DmUser", "222", "D2")},
                      SourceCase{"NoLocationEscapeSource", std::nullopt, 1, CredentialLinesFor("EscUser", "111", "D1")},
                      SourceCase{"NoLocationDevmodeSource", std::nullopt, 0,
                                 CredentialLinesFor("DmUser", "222", "D2")}),
    testsupport::PrintedName());

TEST_F(Credentials, NoneWithoutTrackingOrOptionB)
{
    auto data = PrinterValues(BYTE{2});
    // Only the enable value changes. The location and the escape texts would otherwise give all
    // four lines.
    data[0] = standin::PrinterDataValue::Binary(u"AccountTrackEnable", {0});
    UsePrinter(data);
    ASSERT_EQ(Run(), 1);
    EXPECT_TRUE(CredentialLines().empty());

    ClearOutput();
    UsePrinter(PrinterValues(BYTE{2}));
    // Tracking is enabled again by the fresh printer data, so the missing option B alone has to
    // suppress the lines.
    snapshot.options.clear();
    ASSERT_EQ(Run(), 1);
    EXPECT_TRUE(CredentialLines().empty());
}

TEST_F(Credentials, EmptyPrinterDataUserGivesNoUserLine)
{
    auto data = PrinterValues(BYTE{3});
    data[1] = standin::PrinterDataValue::String(u"AccountTrackUserName", u"", false);
    UsePrinter(data);
    ASSERT_EQ(Run(), 1);
    // An empty text drops its own line instead of writing empty quotes, and no other source fills
    // in. The account line from the same source is unaffected.
    EXPECT_TRUE(LinesStartingWith("@PJL SET LJOBCREDUSERNAME").empty());
    EXPECT_EQ(LinesStartingWith("@PJL SET LJOBCREDACCOUNTID"),
              std::vector<std::string>{"@PJL SET LJOBCREDACCOUNTID = \"333\"\n"});
}

TEST_F(Credentials, PrinterDataTooLongForItsSizeCountsAsAbsent)
{
    auto data = PrinterValues(BYTE{3});
    // 34 characters are 68 bytes without a terminator: still read. 35 are too many.
    data[2] = standin::PrinterDataValue::String(u"AccountTrackAccountNumber", std::u16string(34, u'7'), false);
    data[3] = standin::PrinterDataValue::String(u"AccountTrackDepartmentNumber", std::u16string(35, u'8'), false);
    UsePrinter(data);
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(LinesStartingWith("@PJL SET LJOBCREDACCOUNTID"),
              std::vector<std::string>{"@PJL SET LJOBCREDACCOUNTID = \"" + std::string(34, '7') + "\"\n"});
    // 35 characters take 70 bytes. The value is dropped as a whole and not cut to 34, so there is
    // no department line.
    EXPECT_TRUE(LinesStartingWith("@PJL SET LJOBCREDDEPTID").empty());
}

TEST_F(Credentials, EscapeTextsFillingTheirFieldsAreReadWithinThem)
{
    UsePrinter(PrinterValues(BYTE{2}));
    // 65 and 33 characters fill the two fields, and std::copy adds no terminator. The expected
    // lines have exactly these lengths, so the reads must stop at the end of each field.
    const std::u16string user(65, u'u');
    std::copy(user.begin(), user.end(), pdev->userName);
    const std::u16string digits(33, u'9');
    std::copy(digits.begin(), digits.end(), pdev->accountId);
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(LinesStartingWith("@PJL SET LJOBCREDUSERNAME"),
              std::vector<std::string>{"@PJL SET LJOBCREDUSERNAME = \"" + std::string(65, 'u') + "\"\n"});
    EXPECT_EQ(LinesStartingWith("@PJL SET LJOBCREDACCOUNTID"),
              std::vector<std::string>{"@PJL SET LJOBCREDACCOUNTID = \"" + std::string(33, '9') + "\"\n"});
}

TEST_F(Credentials, LoggedInUserReplacesTheUserText)
{
    UsePrinter(PrinterValues(BYTE{2}));
    pdev->useLoggedInUser = 1;
    standin::SetJobOwner(xltest::kTestPrinterName, pdev->jobId, u"owner");
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(LinesStartingWith("@PJL SET LJOBCREDUSERNAME"),
              std::vector<std::string>{"@PJL SET LJOBCREDUSERNAME = \"owner\"\n"});

    // The spooler cannot say who owns the job: the logged-in user.
    ClearOutput();
    // An unknown job falls back to printuser here. This differs from the USERNAME line, which is
    // left out when UseLoggedInUser is set and the owner cannot be found.
    pdev->jobId += 1000;
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(LinesStartingWith("@PJL SET LJOBCREDUSERNAME"),
              std::vector<std::string>{"@PJL SET LJOBCREDUSERNAME = \"printuser\"\n"});
}

TEST_F(Credentials, PrinterDataAsksForTheLoggedInUser)
{
    auto data = PrinterValues(BYTE{3});
    // The flags in the device record and the devmode are both 0, so only this printer data value
    // can cause the replacement of PdUser.
    data.push_back(standin::PrinterDataValue::Binary(u"AccountTrackUseLoggedUserName", {1}));
    UsePrinter(data);
    standin::SetJobOwner(xltest::kTestPrinterName, pdev->jobId, u"owner");
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(LinesStartingWith("@PJL SET LJOBCREDUSERNAME"),
              std::vector<std::string>{"@PJL SET LJOBCREDUSERNAME = \"owner\"\n"});
}

// An account text and whether it also qualifies for the ACCOUNTNUMBER line.
struct DigitsCase {
    const char16_t* account;
    bool accountNumberLine;
};
// The account itself serves as the printed name. The texts in the table are ASCII, so converting
// them character by character keeps them intact.
void PrintTo(const DigitsCase& c, std::ostream* os) { *os << std::string(c.account, c.account + std::char_traits<char16_t>::length(c.account)); }

class AccountDigits : public Credentials, public ::testing::WithParamInterface<DigitsCase> {};

TEST_P(AccountDigits, AccountNumberLineOnlyForUpTo16Digits)
{
    const DigitsCase& c = GetParam();
    // Location 2 makes the device record the source, so the account set on the next line is the
    // one that gets written.
    UsePrinter(PrinterValues(BYTE{2}));
    SetField(pdev->accountId, c.account);
    ASSERT_EQ(Run(), 1);
    const std::string text(c.account, c.account + std::char_traits<char16_t>::length(c.account));
    EXPECT_EQ(LinesStartingWith("@PJL LJOBINFO ACCOUNTNUMBER").size(), c.accountNumberLine ? 1u : 0u);
    if (c.accountNumberLine) {
        EXPECT_EQ(LinesStartingWith("@PJL LJOBINFO ACCOUNTNUMBER")[0],
                  "@PJL LJOBINFO ACCOUNTNUMBER=\"" + text + "\"\n");
    }
    // The credential line does not depend on the digits.
    EXPECT_EQ(LinesStartingWith("@PJL SET LJOBCREDACCOUNTID").size(), text.empty() ? 0u : 1u);
}

// 16 digits pass and 17 do not. Leading zeros are kept, because 0001234 is written as text and not
// as a number. A letter, a leading space or an empty text rules the line out.
INSTANTIATE_TEST_SUITE_P(Table, AccountDigits,
                         ::testing::Values(DigitsCase{u"0001234", true}, DigitsCase{u"1234567890123456", true},
                                           DigitsCase{u"12345678901234567", false}, DigitsCase{u"12a4", false},
                                           DigitsCase{u" 123", false}, DigitsCase{u"", false}),
                         testsupport::PrintedName());

}  // namespace
