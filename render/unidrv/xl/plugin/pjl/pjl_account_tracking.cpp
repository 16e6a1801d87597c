// The account number and the account-tracking credentials of the job start.
#include <algorithm>
#include <string>

#include "plugin/pjl/job_identity.h"
#include "plugin/pjl/pjl_job_start_lines.h"
#include "plugin/pjl/pjl_writer.h"
#include "plugin/pjl/printer_data_values.h"
#include "common/text/wide_field.h"
#include "plugin/device/xl_pdev.h"
#include "settings/devmode/private_devmode.h"

namespace {

// Sizes of the credential texts, in bytes with the terminator.
constexpr std::size_t kCredentialUserBytes = 264;
constexpr std::size_t kCredentialAccountBytes = 136;
constexpr std::size_t kCredentialDepartmentBytes = 136;
// PJL text of an account number: up to four bytes for each of its characters.
constexpr std::size_t kPjlBytesPerCharacter = 4;
// Printer data values, at most this many bytes each.
constexpr DWORD kPrinterDataUserBytes = 132;
constexpr DWORD kPrinterDataAccountBytes = 68;
constexpr DWORD kPrinterDataDepartmentBytes = 68;
// An account number the printer accepts: decimal digits, at most this many.
constexpr std::size_t kAccountNumberMaxDigits = 16;

// ReadCredentials takes all four values from one source. The sources are not mixed, so a text
// missing from the chosen one stays empty instead of being filled from another.
enum class CredentialSource { Escapes, PrivateDevmode, PrinterData };

// "AccountTrackSettingsLocation": 2 the escapes, 3 the printer data, otherwise the private
// DEVMODE's choice between the escapes and its own fields.
CredentialSource ChooseSource(const PjlWriter& writer)
{
    // A value that cannot be read equals neither 2 nor 3, so it ends in the private DEVMODE's
    // choice just as an unknown location does.
    const auto location = ReadPrinterDataByte(writer.pdevobj->hPrinter, u"AccountTrackSettingsLocation");
    if (location == BYTE{2}) {
        return CredentialSource::Escapes;
    }
    if (location == BYTE{3}) {
        return CredentialSource::PrinterData;
    }
    return writer.pdm->AccountTrackSource != 0 ? CredentialSource::Escapes : CredentialSource::PrivateDevmode;
}

// The texts are held in quoted PJL form, ready to stand between the quotes of a line. An empty
// text means that its line is left out.
struct Credentials {
    std::string user;
    std::string account;
    std::string department;
    // Comes from the same source as the texts. When set, ApplyLoggedInUser may replace the user
    // text; the account and the department are not touched.
    bool useLoggedInUser = false;
};

// Two limits apply: maxBytes to the value read from the printer data, outputBytes to the quoted
// text made from it. A value that cannot be read gives an empty string, which later suppresses its
// line.
std::string PrinterDataText(const PjlWriter& writer, const WCHAR* name, DWORD maxBytes, std::size_t outputBytes)
{
    const auto text = ReadPrinterDataText(writer.pdevobj->hPrinter, name, maxBytes);
    // The length handed over counts the terminator, hence the + 1.
    return text ? PjlQuotedText(writer, text->c_str(), text->size() + 1, outputBytes) : std::string();
}

Credentials ReadCredentials(const PjlWriter& writer, const XlPdev& pdev, CredentialSource source)
{
    Credentials c;
    switch (source) {
    case CredentialSource::Escapes:
        c.user = PjlQuotedField(writer, pdev.userName, kCredentialUserBytes);
        c.account = PjlQuotedField(writer, pdev.accountId, kCredentialAccountBytes);
        c.department = PjlQuotedField(writer, pdev.departmentNumber, kCredentialDepartmentBytes);
        c.useLoggedInUser = pdev.useLoggedInUser != 0;
        break;
    case CredentialSource::PrivateDevmode:
        c.user = PjlQuotedField(writer, writer.pdm->AccountTrackUserName, kCredentialUserBytes);
        c.account = PjlQuotedField(writer, writer.pdm->AccountTrackAccountNumber, kCredentialAccountBytes);
        c.department = PjlQuotedField(writer, writer.pdm->AccountTrackDeptNumber, kCredentialDepartmentBytes);
        c.useLoggedInUser = writer.pdm->AccountTrackUseLoggedUserName != 0;
        break;
    case CredentialSource::PrinterData:
        c.user = PrinterDataText(writer, u"AccountTrackUserName", kPrinterDataUserBytes, kCredentialUserBytes);
        c.account =
            PrinterDataText(writer, u"AccountTrackAccountNumber", kPrinterDataAccountBytes, kCredentialAccountBytes);
        c.department = PrinterDataText(writer, u"AccountTrackDepartmentNumber", kPrinterDataDepartmentBytes,
                                       kCredentialDepartmentBytes);
        // A flag that cannot be read counts as 0, which keeps the user text of the printer data.
        c.useLoggedInUser =
            ReadPrinterDataByte(writer.pdevobj->hPrinter, u"AccountTrackUseLoggedUserName").value_or(0) != 0;
        break;
    }
    return c;
}

// The user text becomes the job's owner; when the spooler cannot say who owns the job, the
// logged-in user; when the owner's record cannot be read, it stays.
void ApplyLoggedInUser(const PjlWriter& writer, const XlPdev& pdev, const PjlHostIdentity& identity, Credentials& c)
{
    std::u16string owner;
    switch (ReadJobOwner(writer.pdevobj->hPrinter, pdev.jobId, owner)) {
    case JobOwnerRead::Read:
        // The owner replaces the configured user text without regard to what that text held.
        c.user = PjlQuotedText(writer, owner.c_str(), owner.size() + 1, kCredentialUserBytes);
        break;
    // identity.user is tested only for being empty; the text itself is quoted again from
    // identity.userName, because the size limit here is the credential's own. Without a user the
    // configured text is cleared too, so no user line follows.
    case JobOwnerRead::SizeRefused:
        // The same text, within the credential's size (cut on a character boundary).
        c.user = identity.user.empty() ? std::string()
                                       : PjlQuotedText(writer, identity.userName.c_str(), identity.userName.size() + 1,
                                                       kCredentialUserBytes);
        break;
    case JobOwnerRead::ReadFailed:
        break;
    }
}

// Accepts 1 to 16 ASCII digits: "0012" passes, while "12-4", an empty text or seventeen digits do
// not. Comparing with '0' and '9' keeps the test independent of the locale.
bool IsAccountNumberText(const std::string& text)
{
    return !text.empty() && text.size() <= kAccountNumberMaxDigits &&
           std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

}  // namespace

// Needs AccountTrackingOn in the private DEVMODE and the option AccountTrackOptionA, while
// WritePjlAccountCredentials has its own switch and AccountTrackOptionB. The two conditions are
// independent of each other.
void WritePjlAccountNumber(const PjlWriter& writer, const XlPdev& pdev)
{
    // Building the strings can throw. The exception ends in this function, so the job start goes
    // on without the account line.
    try {
        if (writer.pdm->AccountTrackingOn == 0 || !writer.HasOption("AccountTrackOption", "AccountTrackOptionA")) {
            return;
        }
        // The device's number has priority; the private DEVMODE's is read only when the first is
        // empty.
        std::u16string number = WideFieldText(pdev.accountNumber);
        if (number.empty()) {
            number = WideFieldText(writer.pdm->AccountNumber);
        }
        // The output size is worked out from the text: 8 characters give (8 + 1) * 4 = 36 bytes,
        // enough for four bytes per character and the terminator.
        const std::string text =
            PjlQuotedText(writer, number.c_str(), number.size() + 1, (number.size() + 1) * kPjlBytesPerCharacter);
        if (!text.empty()) {
            writer.Write("@PJL LJOBINFO ACCOUNTNUMBER=\"%s\"\n", text.c_str());
        }
    } catch (...) {
    }
}

// The order matters: the source is chosen, its values are read, the user may be replaced, and only
// then are lines written. An exception part of the way through leaves out the remaining lines but
// cannot take back those already written.
void WritePjlAccountCredentials(const PjlWriter& writer, const XlPdev& pdev, const PjlHostIdentity& identity)
{
    try {
        // The switch is in the printer data here, not in the private DEVMODE. If it cannot be read
        // it counts as 0 and no credentials are sent.
        if (ReadPrinterDataByte(writer.pdevobj->hPrinter, u"AccountTrackEnable").value_or(0) == 0 ||
            !writer.HasOption("AccountTrackOption", "AccountTrackOptionB")) {
            return;
        }
        Credentials c = ReadCredentials(writer, pdev, ChooseSource(writer));
        // Has to come before the writes below, since the user line takes whatever text is in c at
        // that point.
        if (c.useLoggedInUser) {
            ApplyLoggedInUser(writer, pdev, identity, c);
        }
        // One account text can give two lines: "1234" is sent both as ACCOUNTNUMBER and as
        // LJOBCREDACCOUNTID, while "DEPT7" fails the digit test and is sent only as the
        // credential.
        if (IsAccountNumberText(c.account)) {
            writer.Write("@PJL LJOBINFO ACCOUNTNUMBER=\"%s\"\n", c.account.c_str());
        }
        if (!c.user.empty()) {
            writer.Write("@PJL SET LJOBCREDUSERNAME = \"%s\"\n", c.user.c_str());
        }
        if (!c.account.empty()) {
            writer.Write("@PJL SET LJOBCREDACCOUNTID = \"%s\"\n", c.account.c_str());
        }
        if (!c.department.empty()) {
            writer.Write("@PJL SET LJOBCREDDEPTID = \"%s\"\n", c.department.c_str());
        }
    } catch (...) {
    }
}
