// The stand-in's printer dialogs and global default DEVMODE.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "standin/spooler.h"
#include "standin/spooler_dialogs.h"
#include "win/desktop.h"
#include "win/errors.h"

namespace {

using standin::DialogFunction;
using standin::DialogOutcome;

constexpr const WCHAR* kPrinter = u"Office XL";

// Keeps two handles to one printer: admin_ is opened with full access and user_ without defaults.
// Tests use the pair to separate what needs administration, such as storing the global DEVMODE,
// from what a plain user handle may do.
class PlatformSpoolerDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The spooler and the dialogs are reset by separate calls, so both are needed to drop
        // printers as well as scripts and recorded calls left from an earlier test.
        standin::ResetSpooler();
        standin::ResetPrinterDialogs();
        ASSERT_TRUE(standin::AddPrinter({kPrinter, {}, {}}));
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
        ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &admin_, &defaults));
        ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &user_, nullptr));
    }
    void TearDown() override
    {
        standin::ResetSpooler();
        standin::ResetPrinterDialogs();
    }

    // Builds a script whose DEVMODE has count driver bytes of 0x5A behind it. The two size fields
    // are wrong on purpose, so a test that reads 220 and count back knows they were computed from
    // the real data.
    static standin::DialogScript WithDriverBytes(DialogOutcome outcome, std::size_t count)
    {
        standin::DialogScript script;
        script.outcome = outcome;
        script.devmode.dmCopies = 2;
        script.devmode.dmSize = 7;          // replaced by the real size
        script.devmode.dmDriverExtra = 9;   // replaced by the number of driver bytes
        script.driverExtra.assign(count, 0x5A);
        return script;
    }

    HANDLE admin_ = nullptr;
    HANDLE user_ = nullptr;
};

TEST_F(PlatformSpoolerDialogs, DocumentDialogSizeAndOutput)
{
    // Without a script: a plain DEVMODE named after the printer, OK.
    EXPECT_EQ(DocumentPropertiesW(nullptr, user_, nullptr, nullptr, nullptr, 0), 220);
    // 220 is the size that mode 0 reported, with no driver bytes. The 0xEE fill makes fields the
    // call leaves alone recognisable.
    std::vector<BYTE> buffer(220, 0xEE);
    auto* devmode = reinterpret_cast<DEVMODEW*>(buffer.data());
    EXPECT_EQ(DocumentPropertiesW(nullptr, user_, nullptr, devmode, nullptr, DM_IN_PROMPT | DM_OUT_BUFFER), IDOK);
    EXPECT_EQ(std::u16string(devmode->dmDeviceName), kPrinter);
    EXPECT_EQ(devmode->dmSize, 220);
    EXPECT_EQ(devmode->dmDriverExtra, 0);

    struct Case {
        DialogOutcome outcome;
        DWORD mode;
        LONG result;
        bool written;
    };
    // Cancelling still fills the output buffer and differs only in the return value. A scripted
    // failure takes effect only when DM_IN_PROMPT asks for the dialog. In the last row no output
    // was requested, so nothing is written.
    const Case cases[] = {
        {DialogOutcome::Ok, DM_IN_PROMPT | DM_OUT_BUFFER, IDOK, true},
        {DialogOutcome::Cancel, DM_IN_PROMPT | DM_OUT_BUFFER, IDCANCEL, true},
        {DialogOutcome::Fail, DM_IN_PROMPT | DM_OUT_BUFFER, -1, false},
        {DialogOutcome::Fail, DM_OUT_BUFFER, IDOK, true},  // no dialog, so nothing to fail
        {DialogOutcome::Cancel, DM_IN_PROMPT, IDCANCEL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "outcome " << static_cast<int>(c.outcome) << " mode " << c.mode);
        ASSERT_TRUE(standin::SetDialogScript(kPrinter, WithDriverBytes(c.outcome, 30)));
        // The size query gives 220 + 30 = 250 whatever the outcome, since it shows no dialog that
        // could be cancelled or fail.
        EXPECT_EQ(DocumentPropertiesW(nullptr, user_, nullptr, nullptr, nullptr, 0), 250);
        std::vector<BYTE> out(250, 0xEE);
        auto* record = reinterpret_cast<DEVMODEW*>(out.data());
        SetLastError(0);
        // The record is passed only when the mode asks for output, which is why the untouched
        // bytes are checked in the else branch.
        EXPECT_EQ(DocumentPropertiesW(nullptr, user_, nullptr, (c.mode & DM_OUT_BUFFER) ? record : nullptr, nullptr,
                                      c.mode),
                  c.result);
        if (c.written) {
            EXPECT_EQ(record->dmSize, 220);
            EXPECT_EQ(record->dmDriverExtra, 30);
            EXPECT_EQ(record->dmCopies, 2);
            // Offsets 220 and 249 are the first and last of the 30 driver bytes, directly behind
            // the structure.
            EXPECT_EQ(out[220], 0x5A);
            EXPECT_EQ(out[249], 0x5A);
        } else {
            EXPECT_EQ(out[0], 0xEE);
            EXPECT_EQ(out[249], 0xEE);
        }
        // The script sets no error code of its own, so this is the default one for a failed
        // dialog.
        if (c.result < 0) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANCELLED));
        }
    }

    standin::DialogScript reported;
    // A script can override the reported size, even with a negative number, which lets callers be
    // tested against a driver that fails the size query.
    reported.reportedSize = -5;
    ASSERT_TRUE(standin::SetDialogScript(kPrinter, reported));
    EXPECT_EQ(DocumentPropertiesW(nullptr, user_, nullptr, nullptr, nullptr, 0), -5);
}

TEST_F(PlatformSpoolerDialogs, DocumentDialogRefusals)
{
    // Zeroed, so dmSize staying 0 at the end shows that none of the refused calls wrote to it.
    DEVMODEW devmode{};
    struct Case {
        HANDLE printer;
        DEVMODEW* output;
        DEVMODEW* input;
        DWORD mode;
        DWORD error;
    };
    // The rows cover an unknown handle, output requested without a buffer, and two modes the
    // dialog does not support: an input DEVMODE and DM_OUT_DEFAULT. All must return -1 with their
    // own error.
    const Case cases[] = {
        {reinterpret_cast<HANDLE>(0x77), &devmode, nullptr, DM_OUT_BUFFER, ERROR_INVALID_HANDLE},
        {user_, nullptr, nullptr, DM_OUT_BUFFER, ERROR_INVALID_PARAMETER},
        {user_, &devmode, &devmode, DM_IN_BUFFER | DM_OUT_BUFFER, ERROR_NOT_SUPPORTED},
        {user_, &devmode, nullptr, DM_OUT_DEFAULT, ERROR_NOT_SUPPORTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        SetLastError(0);
        EXPECT_EQ(DocumentPropertiesW(nullptr, c.printer, nullptr, c.output, c.input, c.mode), -1);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(devmode.dmSize, 0) << "nothing written";
}

TEST_F(PlatformSpoolerDialogs, PropertiesDialog)
{
    // With no script set the dialog counts as confirmed. Cancelling also returns TRUE, so only a
    // scripted failure or a bad handle gives FALSE.
    EXPECT_TRUE(PrinterProperties(GetDesktopWindow(), user_));
    standin::DialogScript script;
    script.outcome = DialogOutcome::Cancel;
    ASSERT_TRUE(standin::SetDialogScript(kPrinter, script));
    EXPECT_TRUE(PrinterProperties(nullptr, user_));
    script.outcome = DialogOutcome::Fail;
    script.failureError = ERROR_ACCESS_DENIED;
    // The script is set again after each change, because the test does not rely on later edits to
    // its local object being noticed.
    ASSERT_TRUE(standin::SetDialogScript(kPrinter, script));
    EXPECT_FALSE(PrinterProperties(nullptr, admin_));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(PrinterProperties(nullptr, reinterpret_cast<HANDLE>(0x77)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    const auto calls = standin::DialogCalls();
    // All four calls are recorded in order, the refused one included. A handle opened without
    // defaults is logged with use access, and the last entry has an empty printer name because its
    // handle belongs to no printer.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].function, DialogFunction::PrinterProperties);
    EXPECT_NE(calls[0].window, nullptr);
    EXPECT_EQ(calls[0].window, GetDesktopWindow());
    EXPECT_EQ(calls[0].handle, user_);
    EXPECT_EQ(calls[0].access, static_cast<ACCESS_MASK>(PRINTER_ACCESS_USE));
    EXPECT_EQ(calls[2].access, static_cast<ACCESS_MASK>(PRINTER_ALL_ACCESS));
    EXPECT_EQ(calls[2].result, FALSE);
    EXPECT_EQ(calls[3].printer, u"");
}

TEST_F(PlatformSpoolerDialogs, GlobalDevmodeIsStoredWithItsDriverBytes)
{
    // The driver bytes follow the structure directly, 220 + 4 = 224 bytes in all. Marking the
    // first and last of them, at 220 and 223, reveals a copy that stops at dmSize or falls short
    // by a byte.
    std::vector<BYTE> bytes(220 + 4, 0);
    DEVMODEW devmode{};
    devmode.dmSize = 220;
    devmode.dmDriverExtra = 4;
    devmode.dmCopies = 5;
    std::memcpy(bytes.data(), &devmode, 220);
    bytes[220] = 1;
    bytes[223] = 4;
    PRINTER_INFO_8W info{reinterpret_cast<DEVMODEW*>(bytes.data())};
    ASSERT_TRUE(SetPrinterW(admin_, 8, reinterpret_cast<LPBYTE>(&info), 0));
    EXPECT_EQ(standin::GlobalDevmode(kPrinter), bytes);
    // The lookup by name ignores case here as well.
    EXPECT_EQ(standin::GlobalDevmode(u"office xl"), bytes);

    // The printer's information carries the same DEVMODE.
    DWORD needed = 0;
    // Reading goes through user_, since only storing the DEVMODE needs administration. The first
    // call only fetches the size.
    EXPECT_FALSE(GetPrinterW(user_, 2, nullptr, 0, &needed));
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(GetPrinterW(user_, 2, buffer.data(), needed, &needed));
    PRINTER_INFO_2W info2;
    std::memcpy(&info2, buffer.data(), sizeof(info2));
    ASSERT_NE(info2.pDevMode, nullptr);
    const auto* stored = reinterpret_cast<const BYTE*>(info2.pDevMode);
    EXPECT_EQ(std::vector<BYTE>(stored, stored + bytes.size()), bytes);

    // It goes with the printer.
    ASSERT_TRUE(standin::RemovePrinter(kPrinter));
    // The printer is registered again under the same name, so the empty result shows that the old
    // DEVMODE was dropped and not merely out of reach.
    ASSERT_TRUE(standin::AddPrinter({kPrinter, {}, {}}));
    EXPECT_EQ(standin::GlobalDevmode(kPrinter), std::nullopt);
}

TEST_F(PlatformSpoolerDialogs, GlobalDevmodeRefusals)
{
    DEVMODEW good{};
    good.dmSize = 220;
    DEVMODEW shortSize{};
    // Any dmSize other than the expected 220 stands for a foreign layout; 156 is used here.
    shortSize.dmSize = 156;
    PRINTER_INFO_8W goodInfo{&good};
    PRINTER_INFO_8W shortInfo{&shortSize};
    PRINTER_INFO_8W nullInfo{nullptr};
    auto* goodBytes = reinterpret_cast<LPBYTE>(&goodInfo);
    struct Case {
        const char* name;
        HANDLE printer;
        DWORD level;
        LPBYTE info;
        DWORD command;
        DWORD failure;
        DWORD error;
    };
    // Each row departs from the valid call in one respect, so the expected error can only come
    // from that. The last row is fully valid and fails through the failure setting alone.
    const Case cases[] = {
        {"bad handle", reinterpret_cast<HANDLE>(0x77), 8, goodBytes, 0, 0, ERROR_INVALID_HANDLE},
        {"level 9", admin_, 9, goodBytes, 0, 0, ERROR_INVALID_LEVEL},
        {"no information", admin_, 8, nullptr, 0, 0, ERROR_INVALID_PARAMETER},
        {"a command", admin_, 8, goodBytes, 1, 0, ERROR_INVALID_PARAMETER},
        {"no DEVMODE", admin_, 8, reinterpret_cast<LPBYTE>(&nullInfo), 0, 0, ERROR_INVALID_PARAMETER},
        {"foreign DEVMODE size", admin_, 8, reinterpret_cast<LPBYTE>(&shortInfo), 0, 0, ERROR_INVALID_PARAMETER},
        {"handle without administration", user_, 8, goodBytes, 0, 0, ERROR_ACCESS_DENIED},
        {"failure set", admin_, 8, goodBytes, 0, ERROR_NOT_ENOUGH_MEMORY, ERROR_NOT_ENOUGH_MEMORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each round, with 0 for the rows that must fail on their own, so no failure
        // carries over from another row.
        standin::SetSetPrinterFailure(c.failure);
        SetLastError(0);
        EXPECT_FALSE(SetPrinterW(c.printer, c.level, c.info, c.command));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(standin::GlobalDevmode(kPrinter), std::nullopt);
    }
    standin::SetSetPrinterFailure(0);
    // The same valid call succeeds once the failure is cleared, which confirms that the good
    // arguments were not the cause of any refusal.
    EXPECT_TRUE(SetPrinterW(admin_, 8, goodBytes, 0));

    const auto calls = standin::DialogCalls();
    // Refused calls are recorded too: eight rows plus the final success make nine.
    ASSERT_EQ(calls.size(), std::size(cases) + 1);
    EXPECT_EQ(calls[1].function, DialogFunction::SetPrinter);
    // For SetPrinterW the recorded mode holds the level, here 9 from the second row.
    EXPECT_EQ(calls[1].mode, 9u);
    EXPECT_EQ(calls[3].command, 1u);
    EXPECT_EQ(calls.back().result, TRUE);
}

}  // namespace
