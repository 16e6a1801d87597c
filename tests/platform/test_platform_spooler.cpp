/*
 * Checks the Win32 spooler calls served by the standin library: opening printers, reading driver
 * information, reading and writing printer data, and writing jobs to memory or to a file. The
 * fixture registers one printer with known strings and opens a handle with full access to it.
 * Tests act through the Win32 functions and then look at the result through standin functions,
 * which find jobs and stored values by printer name or by handle. The spooler's state lives
 * outside the fixture, so it is reset before and after a test, and a handle is only good while its
 * printer is registered.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "standin/spooler.h"
#include "win/errors.h"

namespace {

constexpr const WCHAR* kPrinter = u"Office XL";

// Takes ints so that character literals and numbers can be mixed in one list without narrowing
// errors. The cast keeps the low 8 bits of a value.
std::vector<BYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<BYTE> bytes;
    for (int v : values) {
        bytes.push_back(static_cast<BYTE>(v));
    }
    return bytes;
}

// Building a u16string from a null pointer is undefined behaviour, so null becomes a visible
// marker and a missing string shows up as a failed comparison instead of a crash.
std::u16string Text(LPCWSTR text) { return text == nullptr ? u"<null>" : std::u16string(text); }

// Tests rely on the exact lengths of the driver strings set here. The character counts beside them
// feed the byte sizes expected below, so changing a string means changing those sums too.
class PlatformSpooler : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before AddPrinter, which refuses a name that is already registered.
        standin::ResetSpooler();
        standin::PrinterDefinition printer;
        printer.name = kPrinter;
        printer.driver.name = u"Parvex XL";                     // 9 characters
        printer.driver.environment = u"Windows x64";            // 11
        printer.driver.driverPath = u"C:\\D\\unidrv.dll";       // 15
        printer.driver.dataFile = u"C:\\D\\QX.gdl";             // 11
        printer.driver.configFile = u"C:\\D\\ui.dll";           // 11
        // The three values cover the storage forms the read test needs: a string with its
        // terminator, a string stored without one (the false argument), and a DWORD whose four
        // bytes all differ, so that byte order shows.
        printer.data = {standin::PrinterDataValue::String(u"InstallPrinterName", u"Hall"),
                        standin::PrinterDataValue::String(u"Bare", u"ab", false),
                        standin::PrinterDataValue::Dword(u"ProcessConfig", 0x01020304)};
        ASSERT_TRUE(standin::AddPrinter(printer));
        PRINTER_DEFAULTSW administer{nullptr, nullptr, PRINTER_ALL_ACCESS};  // printer data is written through it
        ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &handle_, &administer));
    }
    void TearDown() override { standin::ResetSpooler(); }

    HANDLE handle_ = nullptr;
};

TEST_F(PlatformSpooler, OpeningAndClosing)
{
    // Starts as a non-null value, so the null check below proves that a failed open clears the
    // caller's handle.
    HANDLE other = reinterpret_cast<HANDLE>(1);
    EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u"Nobody"), &other, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
    EXPECT_EQ(other, nullptr);

    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"office xl"), &other, &defaults));  // case ignored
    // Opening the same printer again gives a separate handle, so closing this one leaves the
    // fixture's handle open.
    EXPECT_NE(other, handle_);
    EXPECT_TRUE(ClosePrinter(other));
    // Closing is not repeatable: the second call on the same value must be refused as an invalid
    // handle.
    EXPECT_FALSE(ClosePrinter(other));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(standin::AddPrinter({u"OFFICE XL", {}, {}}));  // the name is taken
}

TEST_F(PlatformSpooler, DriverInfoFollowsTheTwoCallProtocolAtBothLevels)
{
    struct Case {
        DWORD level;
        DWORD needed;
    };
    // The needed size is the structure plus each string in UTF-16 with its terminator. Level 1 is
    // one pointer, 8 bytes, plus "Parvex XL" at (9 + 1) * 2 = 20, giving 28. Level 2 is a 48-byte
    // structure plus 20 for the name, 24 for the environment, 32 for the driver path, and 24 each
    // for the data and config files, giving 172.
    for (const Case& c : {Case{1, 8 + 20}, Case{2, 48 + 20 + 24 + 32 + 24 + 24}}) {
        DWORD needed = 0;
        SetLastError(0);
        EXPECT_FALSE(GetPrinterDriverW(handle_, nullptr, c.level, nullptr, 0, &needed));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        EXPECT_EQ(needed, c.needed) << "level " << c.level;

        std::vector<BYTE> buffer(needed);
        // One byte short is the boundary case: it must fail just like an empty buffer and still
        // report the full size. The size argument is computed before the call writes to needed, so
        // passing both is well defined.
        EXPECT_FALSE(GetPrinterDriverW(handle_, nullptr, c.level, buffer.data(), needed - 1, &needed));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        ASSERT_TRUE(GetPrinterDriverW(handle_, nullptr, c.level, buffer.data(), needed, &needed));
        EXPECT_EQ(needed, c.needed);
    }
}

TEST_F(PlatformSpooler, DriverInfoStringsArePackedAfterTheStructure)
{
    DWORD needed = 0;
    GetPrinterDriverW(handle_, nullptr, 2, nullptr, 0, &needed);
    // The 16 extra bytes filled with 0xEE are a guard zone. The call is told about the larger
    // size, so only its own packing keeps it from touching them.
    std::vector<BYTE> buffer(needed + 16, 0xEE);
    ASSERT_TRUE(GetPrinterDriverW(handle_, nullptr, 2, buffer.data(), static_cast<DWORD>(buffer.size()), &needed));
    DRIVER_INFO_2W info;
    // Copying gives an aligned structure to read from, but its pointers still lead into buffer,
    // which has to outlive every use of info.
    std::memcpy(&info, buffer.data(), sizeof(info));
    EXPECT_EQ(info.cVersion, 3u);
    EXPECT_EQ(Text(info.pName), u"Parvex XL");
    EXPECT_EQ(Text(info.pEnvironment), u"Windows x64");
    EXPECT_EQ(Text(info.pDriverPath), u"C:\\D\\unidrv.dll");
    EXPECT_EQ(Text(info.pDataFile), u"C:\\D\\QX.gdl");
    EXPECT_EQ(Text(info.pConfigFile), u"C:\\D\\ui.dll");
    // 172 is the level 2 size worked out in the previous test. Each string must start at or after
    // the end of the structure and before this point.
    const BYTE* end = buffer.data() + 172;
    for (LPWSTR text : {info.pName, info.pEnvironment, info.pDriverPath, info.pDataFile, info.pConfigFile}) {
        const auto* at = reinterpret_cast<const BYTE*>(text);
        EXPECT_GE(at, buffer.data() + sizeof(DRIVER_INFO_2W));
        EXPECT_LT(at, end);
    }
    EXPECT_EQ(buffer[172], 0xEE);  // nothing written past the needed size
}

TEST_F(PlatformSpooler, AnAbsentDriverStringIsANullPointerAndTakesNoRoom)
{
    // Only the driver name is filled in afterwards; the paths stay unset.
    standin::PrinterDefinition printer{u"Bare printer", {}, {}};
    printer.driver.name = u"Parvex XL";
    ASSERT_TRUE(standin::AddPrinter(printer));
    HANDLE bare = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Bare printer"), &bare, nullptr));
    DWORD needed = 0;
    GetPrinterDriverW(bare, nullptr, 2, nullptr, 0, &needed);
    // The structure keeps its full 48 bytes, and only the name (20) and an 11-character
    // environment (24) add to it. The environment is counted although this test does not set one.
    // Absent paths add nothing, not even a terminator, so the total is 92.
    EXPECT_EQ(needed, 48u + 20 + 24);
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(GetPrinterDriverW(bare, nullptr, 2, buffer.data(), needed, &needed));
    DRIVER_INFO_2W info;
    std::memcpy(&info, buffer.data(), sizeof(info));
    EXPECT_EQ(info.pDataFile, nullptr);
    EXPECT_EQ(info.pConfigFile, nullptr);
    ClosePrinter(bare);
}

TEST_F(PlatformSpooler, DriverInfoErrors)
{
    DWORD needed = 0;
    struct Case {
        HANDLE handle;
        const WCHAR* environment;
        DWORD level;
        DWORD error;
    };
    int notAPrinter = 0;
    // Each row breaks one thing: a level other than 1 or 2, an environment that is not the
    // driver's, and a non-null pointer that did not come from OpenPrinterW. The buffer is empty in
    // all three, so the specific error must win over ERROR_INSUFFICIENT_BUFFER.
    for (const Case& c : {Case{handle_, nullptr, 3, ERROR_INVALID_LEVEL},
                          Case{handle_, u"Windows NT x86", 2, ERROR_UNKNOWN_PRINTER_DRIVER},
                          Case{&notAPrinter, nullptr, 2, ERROR_INVALID_HANDLE}}) {
        SetLastError(0);
        EXPECT_FALSE(GetPrinterDriverW(c.handle, const_cast<LPWSTR>(c.environment), c.level, nullptr, 0, &needed));
        EXPECT_EQ(GetLastError(), c.error);
    }
    // The needed-size pointer is mandatory, since without it the caller could not learn how much
    // room to give.
    EXPECT_FALSE(GetPrinterDriverW(handle_, nullptr, 1, nullptr, 0, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The environment of the printer's own driver is accepted in any case.
    GetPrinterDriverW(handle_, const_cast<LPWSTR>(u"windows X64"), 1, nullptr, 0, &needed);
    // Getting as far as the size check shows that the environment matched; a mismatch would have
    // given ERROR_UNKNOWN_PRINTER_DRIVER as in the table above.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST_F(PlatformSpooler, PrinterDataComesBackAsStoredWithTheSizeProtocol)
{
    struct Case {
        const WCHAR* name;
        DWORD type;
        std::vector<BYTE> bytes;
    };
    // The bytes are little-endian: "Hall" becomes 8 bytes plus a 2-byte terminator, and 0x01020304
    // is stored as 4, 3, 2, 1.
    const Case cases[] = {
        {u"InstallPrinterName", REG_SZ, Bytes({'H', 0, 'a', 0, 'l', 0, 'l', 0, 0, 0})},
        {u"bare", REG_SZ, Bytes({'a', 0, 'b', 0})},  // no terminator, and the name's case ignored
        {u"ProcessConfig", REG_DWORD, Bytes({4, 3, 2, 1})},
    };
    for (const Case& c : cases) {
        // 99 is none of the expected types, so the check below proves that the type is reported
        // even when the data does not fit.
        DWORD type = 99;
        DWORD needed = 0;
        // Unlike GetPrinterDriverW, the printer data functions return the error code itself, so
        // GetLastError is not consulted here.
        EXPECT_EQ(GetPrinterDataW(handle_, const_cast<LPWSTR>(c.name), &type, nullptr, 0, &needed),
                  static_cast<DWORD>(ERROR_MORE_DATA));
        EXPECT_EQ(needed, c.bytes.size());
        EXPECT_EQ(type, c.type);

        // Two spare bytes past the value catch a write beyond its end, for example a terminator
        // added to the unterminated string.
        std::vector<BYTE> data(needed + 2, 0xEE);
        EXPECT_EQ(GetPrinterDataW(handle_, const_cast<LPWSTR>(c.name), &type, data.data(), needed - 1, &needed),
                  static_cast<DWORD>(ERROR_MORE_DATA));
        EXPECT_EQ(data[0], 0xEE);  // a short buffer is left alone
        // The type pointer is optional, so null is passed here while the exact size makes the read
        // succeed.
        EXPECT_EQ(GetPrinterDataW(handle_, const_cast<LPWSTR>(c.name), nullptr, data.data(), needed, &needed),
                  static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_EQ(std::vector<BYTE>(data.begin(), data.begin() + needed), c.bytes);
        EXPECT_EQ(data[needed], 0xEE);
    }
    DWORD needed = 0;
    EXPECT_EQ(GetPrinterDataW(handle_, const_cast<LPWSTR>(u"Missing"), nullptr, nullptr, 0, &needed),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(PlatformSpooler, SetPrinterDataStoresTheBytesExactlyAndReplacesAValue)
{
    BYTE text[] = {'x', 0, 'y', 0, 'z', 0};  // REG_SZ without terminator stays without one
    EXPECT_EQ(SetPrinterDataW(handle_, const_cast<LPWSTR>(u"PrinterModel"), REG_SZ, text, sizeof(text)),
              static_cast<DWORD>(ERROR_SUCCESS));
    auto stored = standin::PrinterData(kPrinter, u"PrinterModel");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(stored->bytes, Bytes({'x', 0, 'y', 0, 'z', 0}));

    DWORD one = 1;
    // The lookup ignores case, so this replaces the value's type and bytes instead of adding a
    // second one. The name check at the end shows that the spelling from the first write is kept.
    EXPECT_EQ(SetPrinterDataW(handle_, const_cast<LPWSTR>(u"printermodel"), REG_DWORD, reinterpret_cast<LPBYTE>(&one),
                              sizeof(one)),
              static_cast<DWORD>(ERROR_SUCCESS));
    stored = standin::PrinterData(kPrinter, u"PrinterModel");
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(stored->bytes, Bytes({1, 0, 0, 0}));
    EXPECT_EQ(stored->name, u"PrinterModel");
}

TEST_F(PlatformSpooler, AFailureOnDemandStoresNothing)
{
    // The failure code set here is what SetPrinterDataW returns. Setting it back to 0 lets the
    // same call with the same arguments succeed, which shows that the failure setting alone caused
    // the refusal.
    standin::SetPrinterDataFailure(ERROR_ACCESS_DENIED);
    BYTE data[] = {1};
    EXPECT_EQ(SetPrinterDataW(handle_, const_cast<LPWSTR>(u"New"), REG_BINARY, data, 1),
              static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(standin::PrinterData(kPrinter, u"New"));
    standin::SetPrinterDataFailure(0);
    EXPECT_EQ(SetPrinterDataW(handle_, const_cast<LPWSTR>(u"New"), REG_BINARY, data, 1),
              static_cast<DWORD>(ERROR_SUCCESS));
}

TEST_F(PlatformSpooler, PrinterDataIsWrittenOnlyThroughAHandleThatMayAdministerThePrinter)
{
    struct Case {
        const char* what;
        bool withDefaults;
        ACCESS_MASK access;
        DWORD expected;
    };
    const Case cases[] = {
        {"no defaults", false, 0, ERROR_ACCESS_DENIED},
        {"use", true, PRINTER_ACCESS_USE, ERROR_ACCESS_DENIED},
        {"administer", true, PRINTER_ACCESS_ADMINISTER, ERROR_SUCCESS},
        {"all access", true, PRINTER_ALL_ACCESS, ERROR_SUCCESS},
    };
    BYTE data[] = {7};
    // Both SetPrinterDataW and SetPrinterDataExW must follow the access rights given at open.
    // Passing no defaults gives the same refusal as asking for use access only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, c.access};
        HANDLE other = nullptr;
        ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &other, c.withDefaults ? &defaults : nullptr));
        EXPECT_EQ(SetPrinterDataW(other, const_cast<LPWSTR>(u"Plain"), REG_BINARY, data, 1), c.expected);
        EXPECT_EQ(SetPrinterDataExW(other, u"Watermarks", u"Keyed", REG_BINARY, data, 1), c.expected);
        EXPECT_EQ(standin::PrinterData(kPrinter, u"Plain").has_value(), c.expected == ERROR_SUCCESS);
        ClosePrinter(other);
        // Starts the next round from an empty spooler. Without this, the "Plain" value stored in
        // the administer round would make the presence check of the all access round pass on its
        // own.
        standin::ResetSpooler();
        SetUp();
    }
}

TEST_F(PlatformSpooler, WritePrinterAppendsToTheJobThatOutlivesTheHandle)
{
    DOC_INFO_1W doc{const_cast<LPWSTR>(u"Report"), nullptr, const_cast<LPWSTR>(u"RAW")};
    const DWORD job = StartDocPrinterW(handle_, 1, reinterpret_cast<LPBYTE>(&doc));
    EXPECT_NE(job, 0u);
    DWORD written = 0;
    char first[] = "\x1b%-12345X";
    char second[] = "@PJL";
    // The length is passed explicitly, so the literal's terminating zero stays out of the job: 9
    // bytes here and 4 below give the 13 counted at the end.
    EXPECT_TRUE(WritePrinter(handle_, first, 9, &written));
    EXPECT_EQ(written, 9u);
    EXPECT_TRUE(WritePrinter(handle_, second, 4, &written));
    EXPECT_EQ(standin::JobBytes(handle_), Bytes({0x1b, '%', '-', '1', '2', '3', '4', '5', 'X', '@', 'P', 'J', 'L'}));
    EXPECT_TRUE(EndDocPrinter(handle_));
    EXPECT_TRUE(ClosePrinter(handle_));
    // The job is looked up by printer name from here on, because the closed handle can no longer
    // be used.
    handle_ = nullptr;

    const auto jobs = standin::PrinterJobs(kPrinter);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].id, job);
    EXPECT_EQ(jobs[0].documentName, u"Report");
    EXPECT_TRUE(jobs[0].ended);
    EXPECT_EQ(jobs[0].bytes.size(), 13u);
}

TEST_F(PlatformSpooler, AFailingWriteReportsTheErrorAndWritesNothing)
{
    char data[] = "abc";
    // A value other than 0 or 3 shows that both the successful and the failed call write the
    // count.
    DWORD written = 77;
    EXPECT_TRUE(WritePrinter(handle_, data, 3, &written));  // no document started: one is begun
    standin::SetWritePrinterFailure(ERROR_WRITE_FAULT);
    EXPECT_FALSE(WritePrinter(handle_, data, 3, &written));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
    EXPECT_EQ(written, 0u);
    // The job still holds only the bytes of the first write, so the failed one added no partial
    // data.
    EXPECT_EQ(standin::JobBytes(handle_), Bytes({'a', 'b', 'c'}));
    standin::SetWritePrinterFailure(0);

    EXPECT_FALSE(WritePrinter(handle_, data, 3, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// Reads the file in binary. A file that cannot be opened gives an empty vector, so a missing spool
// file appears as a mismatch in the comparison.
std::vector<BYTE> FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Spooled to a file, the jobs' bytes go there in the order they are written and none is held.
TEST_F(PlatformSpooler, JobsSpooledToAFileAreWrittenThereInOrder)
{
    // The process id keeps test processes running at the same time from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("spooler-test-" + std::to_string(getpid()) + ".prn");
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // spooling starts. The exact comparison below then proves that spooling replaces earlier
    // content.
    std::ofstream(file) << "left from before";
    EXPECT_FALSE(standin::SpoolToFile(u"No such printer", file));
    ASSERT_TRUE(standin::SpoolToFile(kPrinter, file));
    DOC_INFO_1W doc{const_cast<LPWSTR>(u"Report"), nullptr, const_cast<LPWSTR>(u"RAW")};
    DWORD written = 0;
    char first[] = "abc";
    char second[] = "de";
    ASSERT_NE(StartDocPrinterW(handle_, 1, reinterpret_cast<LPBYTE>(&doc)), 0u);
    EXPECT_TRUE(WritePrinter(handle_, first, 3, &written));
    EXPECT_EQ(written, 3u);
    EXPECT_TRUE(EndDocPrinter(handle_));
    ASSERT_NE(StartDocPrinterW(handle_, 1, reinterpret_cast<LPBYTE>(&doc)), 0u);
    EXPECT_TRUE(WritePrinter(handle_, second, 2, &written));
    EXPECT_TRUE(EndDocPrinter(handle_));
    EXPECT_TRUE(standin::JobBytes(handle_).empty());
    // Spooling has to end before the file is read, as bytes may still sit in the spool file's
    // buffer until then.
    EXPECT_TRUE(standin::EndSpoolToFile(kPrinter));
    EXPECT_FALSE(standin::EndSpoolToFile(kPrinter));  // closed already
    EXPECT_EQ(FileBytes(file), Bytes({'a', 'b', 'c', 'd', 'e'}));
    const auto jobs = standin::PrinterJobs(kPrinter);
    ASSERT_EQ(jobs.size(), 2u);
    // The job records keep counting bytes while spooling, 3 and 2 here, although the bytes
    // themselves are only in the file.
    EXPECT_EQ(jobs[0].size, 3u);
    EXPECT_EQ(jobs[1].size, 2u);
    EXPECT_TRUE(jobs[0].bytes.empty());
    // Held in memory again after the file.
    ASSERT_NE(StartDocPrinterW(handle_, 1, reinterpret_cast<LPBYTE>(&doc)), 0u);
    EXPECT_TRUE(WritePrinter(handle_, first, 3, &written));
    EXPECT_EQ(standin::JobBytes(handle_), Bytes({'a', 'b', 'c'}));
    std::filesystem::remove(file);
    EXPECT_FALSE(standin::SpoolToFile(kPrinter, std::filesystem::path("/nonexistent-folder/job.prn")));
}

// Two handles of one printer with documents open at once: each handle's jobs are its own, and a
// handle spooling to its own file takes them from the printer's file.
TEST_F(PlatformSpooler, EachHandleKeepsItsOwnJobsAndSpoolFile)
{
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("spooler-handles-" + std::to_string(getpid()));
    const std::filesystem::path printerFile = base.string() + "-printer.prn";
    const std::filesystem::path handleFile = base.string() + "-handle.prn";
    HANDLE other = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &other, nullptr));
    // The printer's file is set first and would serve both handles; the next line redirects only
    // the second handle.
    ASSERT_TRUE(standin::SpoolToFile(kPrinter, printerFile));
    ASSERT_TRUE(standin::SpoolToFile(other, handleFile));
    DOC_INFO_1W doc{const_cast<LPWSTR>(u"Report"), nullptr, const_cast<LPWSTR>(u"RAW")};
    DWORD written = 0;
    char mine[] = "abc";
    char theirs[] = "XY";
    const DWORD first = StartDocPrinterW(handle_, 1, reinterpret_cast<LPBYTE>(&doc));
    const DWORD second = StartDocPrinterW(other, 1, reinterpret_cast<LPBYTE>(&doc));
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    // The writes are interleaved on purpose: a, XY, bc, then X in a new job. Sorted by handle this
    // gives abc in the printer's file and XYX in the handle's file, so any mixing shows up as a
    // wrong order.
    EXPECT_TRUE(WritePrinter(handle_, mine, 1, &written));
    EXPECT_TRUE(WritePrinter(other, theirs, 2, &written));
    EXPECT_TRUE(WritePrinter(handle_, mine + 1, 2, &written));
    EXPECT_TRUE(EndDocPrinter(other));
    const DWORD third = StartDocPrinterW(other, 1, reinterpret_cast<LPBYTE>(&doc));
    EXPECT_TRUE(WritePrinter(other, theirs, 1, &written));
    EXPECT_TRUE(EndDocPrinter(other));
    EXPECT_TRUE(EndDocPrinter(handle_));

    const auto own = standin::HandleJobs(handle_);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].id, first);
    EXPECT_EQ(own[0].size, 3u);
    const auto others = standin::HandleJobs(other);
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(others[0].id, second);
    EXPECT_EQ(others[0].size, 2u);
    EXPECT_EQ(others[1].id, third);
    EXPECT_EQ(others[1].size, 1u);

    EXPECT_TRUE(standin::EndSpoolToFile(other));
    EXPECT_FALSE(standin::EndSpoolToFile(other));  // closed already
    EXPECT_TRUE(standin::EndSpoolToFile(kPrinter));
    EXPECT_EQ(FileBytes(handleFile), Bytes({'X', 'Y', 'X'}));
    EXPECT_EQ(FileBytes(printerFile), Bytes({'a', 'b', 'c'}));
    // The printer's list covers the jobs of both handles: one from the first and two from the
    // second.
    EXPECT_EQ(standin::PrinterJobs(kPrinter).size(), 3u);
    EXPECT_TRUE(ClosePrinter(other));
    // Closing ends what can be asked through the handle: its job list is empty and it can no
    // longer be given a spool file.
    EXPECT_TRUE(standin::HandleJobs(other).empty());
    EXPECT_FALSE(standin::SpoolToFile(other, handleFile));
    std::filesystem::remove(printerFile);
    std::filesystem::remove(handleFile);
}

// A file that takes no more bytes fails WritePrinter, and the spool file reports it at its end.
TEST_F(PlatformSpooler, AFullSpoolFileFailsTheWriteAndItsEnd)
{
    // On Linux this device opens normally and fails writes with a no-space error, which separates
    // a failing write from a failing open.
    ASSERT_TRUE(standin::SpoolToFile(kPrinter, "/dev/full"));
    // At 614400 bytes the block cannot be absorbed by the buffer, so the error surfaces within
    // this call and not later.
    std::vector<char> block(600 * 1024, 'x');  // more than the spool file's buffer
    DWORD written = 77;
    EXPECT_FALSE(WritePrinter(handle_, block.data(), static_cast<DWORD>(block.size()), &written));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
    EXPECT_EQ(written, 0u);
    char more[] = "a";
    // One byte would fit into the buffer, yet it fails too: once the file has failed, later writes
    // are refused.
    EXPECT_FALSE(WritePrinter(handle_, more, 1, &written));
    EXPECT_FALSE(standin::EndSpoolToFile(kPrinter));
}

TEST_F(PlatformSpooler, AHandleOfARemovedPrinterIsInvalid)
{
    // The handle value itself is unchanged, but both the driver call and the data call must now
    // reject it.
    EXPECT_TRUE(standin::RemovePrinter(kPrinter));
    DWORD needed = 0;
    EXPECT_FALSE(GetPrinterDriverW(handle_, nullptr, 1, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetPrinterDataW(handle_, const_cast<LPWSTR>(u"Bare"), nullptr, nullptr, 0, &needed),
              static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
