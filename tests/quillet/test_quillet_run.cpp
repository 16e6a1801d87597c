// Quillet's run against a printer, through the stand-in spooler's dialogs and call record.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quillet_program.h"
#include "standin/identity.h"
#include "standin/spooler.h"
#include "standin/spooler_dialogs.h"
#include "win/desktop.h"
#include "win/errors.h"

namespace {

using standin::DialogFunction;
using standin::DialogOutcome;

constexpr const WCHAR* kPrinter = u"Office XL";
// The mode expected for the call that shows the dialog and fills the buffer. DM_IN_BUFFER is
// absent, in line with the check that no input DEVMODE is passed.
constexpr DWORD kPrompt = DM_IN_PROMPT | DM_OUT_BUFFER;  // 6

struct ExpectedCall {
    DialogFunction function;
    DWORD mode;  // DocumentPropertiesW: the mode; SetPrinterW: the level
    // The meaning depends on the function and mode: a byte count for a DocumentPropertiesW size
    // query, IDOK, IDCANCEL or a negative value for its dialog, and TRUE or FALSE for the other
    // two functions.
    LONG result;
};

// The public part a scripted dialog returns, with some fields set so that a copy can be told
// from a zero-filled buffer.
DEVMODEW ScriptedPublicPart()
{
    // dmSize and dmDriverExtra stay 0 here; DevmodeBytes fills them in for the expected bytes.
    DEVMODEW devmode{};
    // Copies 10 units, the 9 characters and the terminator, which fit in the 32 units of
    // dmDeviceName.
    std::memcpy(devmode.dmDeviceName, u"Office XL", sizeof(u"Office XL"));
    devmode.dmSpecVersion = 0x0401;
    devmode.dmFields = DM_ORIENTATION | DM_COPIES;
    devmode.dmOrientation = DMORIENT_LANDSCAPE;
    devmode.dmCopies = 3;
    return devmode;
}

// The bytes the dialog writes: the public part with its sizes, then the driver's bytes.
std::vector<BYTE> DevmodeBytes(const std::vector<BYTE>& driverExtra)
{
    DEVMODEW devmode = ScriptedPublicPart();
    // 220 bytes is the whole public part of a DEVMODEW. The driver's bytes start right behind it,
    // so 300 of them make a block of 520.
    devmode.dmSize = 220;
    devmode.dmDriverExtra = static_cast<WORD>(driverExtra.size());
    std::vector<BYTE> bytes(220 + driverExtra.size());
    std::memcpy(bytes.data(), &devmode, 220);
    std::copy(driverExtra.begin(), driverExtra.end(), bytes.begin() + 220);
    return bytes;
}

std::vector<BYTE> DriverBytes(std::size_t count)
{
    std::vector<BYTE> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The values run from 0xA0 to 0xC4 and repeat every 37 bytes. None is zero, so a driver
        // part that was left out or cut short differs from a zero-filled buffer.
        bytes[i] = static_cast<BYTE>(0xA0 + i % 37);
    }
    return bytes;
}

class QuilletRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::ResetIdentity();
        FreshPrinter();
    }
    void TearDown() override
    {
        standin::ResetSpooler();
        standin::ResetPrinterDialogs();
        // Needed after a test that makes the user an ordinary one, so that the change does not
        // reach later tests.
        standin::ResetIdentity();
    }

    // The printer alone, without a stored DEVMODE, a script or a record of calls.
    static void FreshPrinter()
    {
        // The identity is deliberately not part of this reset: a test can set the user once and
        // then call FreshPrinter for each of its cases.
        standin::ResetSpooler();
        standin::ResetPrinterDialogs();
        ASSERT_TRUE(standin::AddPrinter({kPrinter, {}, {}}));
    }

    static standin::DialogScript Script(DialogOutcome outcome, std::vector<BYTE> driverExtra = {},
                                        std::optional<LONG> reportedSize = std::nullopt)
    {
        standin::DialogScript script;
        script.outcome = outcome;
        // Distinct from the -1 used for a failed size query, so the call record shows which of the
        // two calls failed.
        script.failureResult = -3;
        script.devmode = ScriptedPublicPart();
        script.driverExtra = std::move(driverExtra);
        // Left empty, the size query reports the real size, such as 220 or 520. A value replaces
        // only that answer, not what the dialog later writes.
        script.reportedSize = reportedSize;
        return script;
    }

    // What every recorded call must show whatever the case: the printer asked for, the window
    // each dialog gets, no input DEVMODE, and a handle that Quillet has closed again.
    static void CheckCallArguments(const std::vector<standin::DialogCall>& calls, ACCESS_MASK access)
    {
        for (const auto& call : calls) {
            EXPECT_EQ(call.printer, kPrinter);
            EXPECT_EQ(call.access, access);
            switch (call.function) {
            case DialogFunction::PrinterProperties:
                EXPECT_EQ(call.window, GetDesktopWindow());
                break;
            case DialogFunction::DocumentProperties:
                EXPECT_EQ(call.window, nullptr);
                EXPECT_EQ(call.deviceName, std::optional<std::u16string>(kPrinter));
                EXPECT_FALSE(call.input);
                // Mode 0 only asks for the size and must come without an output buffer; the call
                // that shows the dialog must bring one.
                EXPECT_EQ(call.output, call.mode != 0);
                break;
            case DialogFunction::SetPrinter:
                EXPECT_EQ(call.command, 0u);
                break;
            }
            // Closing works only on an open handle, so a refusal here proves that the program has
            // already closed it.
            EXPECT_FALSE(ClosePrinter(call.handle)) << "the printer was left open";
        }
    }

    static void CheckCalls(const std::vector<standin::DialogCall>& calls, const std::vector<ExpectedCall>& expected)
    {
        // Must stop this helper on a mismatch, because the loop indexes both lists with the same
        // i.
        ASSERT_EQ(calls.size(), expected.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            SCOPED_TRACE("call " + std::to_string(i));
            // Order matters: the calls are compared position by position, so the size query has to
            // precede the dialog and the dialog has to precede SetPrinterW.
            EXPECT_EQ(calls[i].function, expected[i].function);
            EXPECT_EQ(calls[i].mode, expected[i].mode);
            EXPECT_EQ(calls[i].result, expected[i].result);
        }
    }
};

TEST_F(QuilletRun, DialogsAndStoredDefaults)
{
    struct Case {
        const char* name;
        std::vector<std::u16string> arguments;
        std::optional<standin::DialogScript> script;
        // 0 lets SetPrinterW work normally; another value is the error it should fail with.
        DWORD setPrinterFailure;
        std::vector<ExpectedCall> calls;
        // The exact bytes expected as the printer's global default, or empty when nothing may have
        // been stored.
        std::optional<std::vector<BYTE>> stored;
    };
    // The printer comes first here and last in kProperties, so both option orders are exercised.
    const std::vector<std::u16string> kDocument = {u"quillet", u"-printer", kPrinter, u"-dialogtype",
                                                   u"DocumentProperties"};
    const std::vector<std::u16string> kProperties = {u"quillet", u"-dialogtype", u"PrinterProperties", u"-printer",
                                                     kPrinter};
    const std::vector<BYTE> extra = DriverBytes(300);
    // A full run for document defaults makes three calls: a size query with mode 0, the dialog
    // with kPrompt, and SetPrinterW at level 8 to store the result. A dialog result of -3 ends the
    // run before the store, while IDCANCEL does not. A size query that answers 100 or -1 does not
    // end it either. The first four rows expect no recorded call, since they lack a usable printer
    // or a dialog type.
    const Case cases[] = {
        {"no arguments", {u"quillet"}, std::nullopt, 0, {}, std::nullopt},
        {"printer option last", {u"quillet", u"-dialogtype", u"DocumentProperties", u"-printer"}, std::nullopt, 0, {},
         std::nullopt},
        {"printer only: opened and closed", {u"quillet", u"-printer", kPrinter}, std::nullopt, 0, {}, std::nullopt},
        {"unknown printer", {u"quillet", u"-printer", u"Nobody", u"-dialogtype", u"DocumentProperties"},
         std::nullopt, 0, {}, std::nullopt},
        {"properties, OK", kProperties, Script(DialogOutcome::Ok), 0,
         {{DialogFunction::PrinterProperties, 0, TRUE}}, std::nullopt},
        {"properties, failing", kProperties, Script(DialogOutcome::Fail), 0,
         {{DialogFunction::PrinterProperties, 0, FALSE}}, std::nullopt},
        {"unknown dialog type after properties",
         {u"quillet", u"-dialogtype", u"PrinterProperties", u"-dialogtype", u"Fax", u"-printer", kPrinter},
         std::nullopt, 0, {{DialogFunction::PrinterProperties, 0, TRUE}}, std::nullopt},
        {"defaults, OK, with driver bytes", kDocument, Script(DialogOutcome::Ok, extra), 0,
         {{DialogFunction::DocumentProperties, 0, 520},
          {DialogFunction::DocumentProperties, kPrompt, IDOK},
          {DialogFunction::SetPrinter, 8, TRUE}},
         DevmodeBytes(extra)},
        {"defaults, Cancel still stores", kDocument, Script(DialogOutcome::Cancel, extra), 0,
         {{DialogFunction::DocumentProperties, 0, 520},
          {DialogFunction::DocumentProperties, kPrompt, IDCANCEL},
          {DialogFunction::SetPrinter, 8, TRUE}},
         DevmodeBytes(extra)},
        {"defaults, failing dialog stores nothing", kDocument, Script(DialogOutcome::Fail, extra), 0,
         {{DialogFunction::DocumentProperties, 0, 520}, {DialogFunction::DocumentProperties, kPrompt, -3}},
         std::nullopt},
        {"capitals, slash, lower-case value, capital P",
         {u"quillet", u"/DIALOGTYPE", u"documentproperties", u"-Printer", kPrinter}, Script(DialogOutcome::Ok), 0,
         {{DialogFunction::DocumentProperties, 0, 220},
          {DialogFunction::DocumentProperties, kPrompt, IDOK},
          {DialogFunction::SetPrinter, 8, TRUE}},
         DevmodeBytes({})},
        {"second printer option, longer, is used whole",
         {u"quillet", u"-printer", u"Office", u"-printer", kPrinter, u"-dialogtype", u"DocumentProperties"},
         Script(DialogOutcome::Ok), 0,
         {{DialogFunction::DocumentProperties, 0, 220},
          {DialogFunction::DocumentProperties, kPrompt, IDOK},
          {DialogFunction::SetPrinter, 8, TRUE}},
         DevmodeBytes({})},
        // A size below a whole public part, or a failed size query, still gets a 220-byte buffer,
        // which the dialog then fills (an overrun here is caught by the address sanitizer).
        {"size reported below 220", kDocument, Script(DialogOutcome::Ok, {}, 100), 0,
         {{DialogFunction::DocumentProperties, 0, 100},
          {DialogFunction::DocumentProperties, kPrompt, IDOK},
          {DialogFunction::SetPrinter, 8, TRUE}},
         DevmodeBytes({})},
        {"size query failing", kDocument, Script(DialogOutcome::Ok, {}, -1), 0,
         {{DialogFunction::DocumentProperties, 0, -1},
          {DialogFunction::DocumentProperties, kPrompt, IDOK},
          {DialogFunction::SetPrinter, 8, TRUE}},
         DevmodeBytes({})},
        {"SetPrinterW failing", kDocument, Script(DialogOutcome::Ok), ERROR_ACCESS_DENIED,
         {{DialogFunction::DocumentProperties, 0, 220},
          {DialogFunction::DocumentProperties, kPrompt, IDOK},
          {DialogFunction::SetPrinter, 8, FALSE}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the script and the failure code are set, because it clears dialog
        // scripts along with the call record and the default stored by the previous row.
        FreshPrinter();
        if (c.script) {
            ASSERT_TRUE(standin::SetDialogScript(kPrinter, *c.script));
        }
        // Set for each row, including those with 0, so a failure asked for by one row cannot carry
        // over.
        standin::SetSetPrinterFailure(c.setPrinterFailure);

        // The exit code is 0 in every row, even for an unknown printer, a failing dialog or a
        // refused store. The outcome shows only in the call record and the stored default.
        EXPECT_EQ(quillet::RunQuillet(c.arguments), 0);

        const auto calls = standin::DialogCalls();
        CheckCalls(calls, c.calls);
        // The default identity is granted full access, so each recorded call must carry a handle
        // opened with it.
        CheckCallArguments(calls, PRINTER_ALL_ACCESS);
        EXPECT_EQ(standin::GlobalDevmode(kPrinter), c.stored);
    }
}

// An ordinary user is refused full access; the printer is opened without defaults and the dialogs
// still run, but the global default cannot be stored.
TEST_F(QuilletRun, OrdinaryUserFallsBackToAPlainOpen)
{
    // Set once before the loop and still in force for both cases, since FreshPrinter leaves the
    // identity alone.
    standin::SetUserIsAdministrator(false);
    struct Case {
        const char* name;
        std::vector<std::u16string> arguments;
        std::vector<ExpectedCall> calls;
    };
    const Case cases[] = {
        {"properties",
         {u"quillet", u"-printer", kPrinter, u"-dialogtype", u"PrinterProperties"},
         {{DialogFunction::PrinterProperties, 0, TRUE}}},
        {"document defaults",
         {u"quillet", u"-printer", kPrinter, u"-dialogtype", u"DocumentProperties"},
         {{DialogFunction::DocumentProperties, 0, 220},
          {DialogFunction::DocumentProperties, kPrompt, IDOK},
          {DialogFunction::SetPrinter, 8, FALSE}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshPrinter();
        // The refused store does not change the exit code.
        EXPECT_EQ(quillet::RunQuillet(c.arguments), 0);
        const auto calls = standin::DialogCalls();
        CheckCalls(calls, c.calls);
        // The handle carries only PRINTER_ACCESS_USE. That is enough for both dialogs, but
        // SetPrinterW at level 8 then returns FALSE, as the second case expects.
        CheckCallArguments(calls, PRINTER_ACCESS_USE);
        // Holds in both cases for different reasons: printer properties never tries to store a
        // default, and for document defaults the attempt is refused.
        EXPECT_EQ(standin::GlobalDevmode(kPrinter), std::nullopt);
    }
}

}  // namespace
