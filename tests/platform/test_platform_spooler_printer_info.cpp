#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "standin/identity.h"
#include "standin/spooler.h"
#include "standin/spooler_printers.h"
#include "win/errors.h"

namespace {

constexpr const WCHAR* kPrinter = u"Büro XL";

class PlatformSpoolerPrinterInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::ResetSpooler();
        standin::ResetIdentity();
        standin::PrinterDefinition printer;
        printer.name = kPrinter;
        printer.driver.name = u"Parvex XL";
        // The false leaves the terminator off the stored string, so "Hall" takes 4 * 2 = 8 bytes
        // and not 10. The size checks in the data and enumeration tests count on those 8 bytes.
        printer.data = {standin::PrinterDataValue::String(u"InstallPrinterName", u"Hall", false),
                        standin::PrinterDataValue::Dword(u"ProcessConfig", 1)};
        ASSERT_TRUE(standin::AddPrinter(printer));
        standin::PrinterDetails details;
        details.portName = u"USB001,USB002";
        details.comment = u"second floor";
        // Five arbitrary bytes, not a real device mode. They are only compared as bytes, so no
        // field of the structure may be read from them.
        details.devmode = {1, 2, 3, 4, 5};
        details.attributes = PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_SHARED;
        ASSERT_TRUE(standin::SetPrinterDetails(kPrinter, details));
        PRINTER_DEFAULTSW administer{nullptr, nullptr, PRINTER_ALL_ACCESS};  // printer data is written through it
        ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &handle_, &administer));
    }
    void TearDown() override
    {
        standin::ResetSpooler();
        standin::ResetIdentity();
    }

    // GetPrinterW or GetPrinterA by the two-call protocol; the buffer holds the answer.
    template <typename Get>
    const BYTE* Read(Get get, DWORD level)
    {
        DWORD needed = 0;
        // EXPECT is used throughout this helper because the fatal ASSERT macros can only return
        // from a void function.
        EXPECT_FALSE(get(handle_, level, nullptr, 0, &needed));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        // Rounds up to whole 8-byte elements: 20 needed bytes give (20 + 7) / 8 = 3 elements, or
        // 24 bytes. The calls below still pass the exact byte count, not the rounded one.
        buffer_.assign((needed + 7) / 8, 0);
        auto* bytes = reinterpret_cast<BYTE*>(buffer_.data());
        // One byte less than reported must still fail, which proves that the reported size is the
        // minimum and not a generous estimate.
        EXPECT_FALSE(get(handle_, level, bytes, needed - 1, &needed));
        EXPECT_TRUE(get(handle_, level, bytes, needed, &needed));
        return bytes;
    }

    HANDLE handle_ = nullptr;
    // Elements of 64 bits keep the structures at its start aligned for their pointers. Read
    // reassigns it, so a structure from an earlier Read must not be used afterwards.
    std::vector<std::uint64_t> buffer_;
};

// Building a string from a null pointer is undefined, so null becomes a visible marker and a
// missing field shows up as an ordinary mismatch.
std::u16string Text(LPCWSTR text) { return text == nullptr ? u"<null>" : std::u16string(text); }

TEST_F(PlatformSpoolerPrinterInfo, LevelsTwoFourAndFiveAnswerThePrintersFields)
{
    const auto* info2 = reinterpret_cast<const PRINTER_INFO_2W*>(Read(GetPrinterW, 2));
    // The fixture sets no server name, and that is reported as a null pointer, not as an empty
    // string.
    EXPECT_EQ(info2->pServerName, nullptr);
    EXPECT_EQ(Text(info2->pPrinterName), kPrinter);
    EXPECT_EQ(Text(info2->pPortName), u"USB001,USB002");
    EXPECT_EQ(Text(info2->pDriverName), u"Parvex XL");
    EXPECT_EQ(Text(info2->pComment), u"second floor");
    // The fixture sets no data type either; RAW is the default.
    EXPECT_EQ(Text(info2->pDatatype), u"RAW");
    ASSERT_NE(info2->pDevMode, nullptr);
    EXPECT_EQ(std::memcmp(info2->pDevMode, "\1\2\3\4\5", 5), 0);
    EXPECT_EQ(info2->Attributes, static_cast<DWORD>(PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_SHARED));
    EXPECT_EQ(info2->cJobs, 0u);

    // This reuses the buffer behind info2, which is not touched again from here on.
    const auto* info5 = reinterpret_cast<const PRINTER_INFO_5W*>(Read(GetPrinterW, 5));
    EXPECT_EQ(Text(info5->pPrinterName), kPrinter);
    EXPECT_EQ(Text(info5->pPortName), u"USB001,USB002");

    // Works on a copy of the current details and writes the whole set back, so the fields that are
    // not changed keep their values.
    auto details = *standin::GetPrinterDetails(kPrinter);
    details.serverName = u"\\\\print-srv";
    ASSERT_TRUE(standin::SetPrinterDetails(kPrinter, details));
    const auto* info4 = reinterpret_cast<const PRINTER_INFO_4W*>(Read(GetPrinterW, 4));
    EXPECT_EQ(Text(info4->pPrinterName), kPrinter);
    EXPECT_EQ(Text(info4->pServerName), u"\\\\print-srv");

    DWORD needed = 0;
    // An unsupported level is refused in the size query already, and with its own error, so a
    // caller can't mistake it for a request to supply a larger buffer.
    for (DWORD level : {1u, 3u, 8u}) {
        EXPECT_FALSE(GetPrinterW(handle_, level, nullptr, 0, &needed));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL)) << level;
    }
}

TEST_F(PlatformSpoolerPrinterInfo, TheAnsiLevelTwoConvertsToTheAnsiCodePage)
{
    const auto* info = reinterpret_cast<const PRINTER_INFO_2A*>(Read(GetPrinterA, 2));
    EXPECT_EQ(std::string(info->pPrinterName), "B\xFCro XL");  // code page 1252
    EXPECT_EQ(std::string(info->pDriverName), "Parvex XL");
    // The fixture did store device mode bytes, but the ANSI answer leaves them out.
    EXPECT_EQ(info->pDevMode, nullptr);
    DWORD needed = 0;
    // Level 4 works in the wide call above but is not offered by the ANSI one.
    EXPECT_FALSE(GetPrinterA(handle_, 4, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));
}

TEST_F(PlatformSpoolerPrinterInfo, KeyedDataIsStoredExactlyAndPrinterDriverDataIsTheUnkeyedData)
{
    const WCHAR record[] = {u'W', u'1'};  // no terminator
    ASSERT_EQ(SetPrinterDataExW(handle_, u"Watermarks", u"Draft", REG_BINARY,
                                const_cast<BYTE*>(reinterpret_cast<const BYTE*>(record)), sizeof record),
              static_cast<DWORD>(ERROR_SUCCESS));
    BYTE data[8] = {};
    DWORD type = 0;
    DWORD needed = 0;
    // Key and value names match without regard to case. Three bytes are one short of the record's
    // two 2-byte units, so the call reports 4.
    EXPECT_EQ(GetPrinterDataExW(handle_, u"WATERMARKS", u"draft", &type, data, 3, &needed),
              static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(needed, 4u);
    EXPECT_EQ(GetPrinterDataExW(handle_, u"Watermarks", u"Draft", &type, data, sizeof data, &needed),
              static_cast<DWORD>(ERROR_SUCCESS));
    // The two units arrive in little-endian order as 57 00 31 00, and the next two bytes are still
    // zero from the initialization.
    EXPECT_EQ(std::vector<BYTE>(data, data + 6), (std::vector<BYTE>{'W', 0, '1', 0, 0, 0}));

    // The unkeyed string was stored without its terminator and comes back so.
    EXPECT_EQ(GetPrinterDataExW(handle_, u"PrinterDriverData", u"InstallPrinterName", &type, data, sizeof data,
                                &needed),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(needed, 8u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

    struct Case {
        LPCWSTR key;
        LPCWSTR value;
        DWORD error;
    };
    // A missing key and a missing value under an existing key give the same error. An empty or
    // null key is a bad argument instead, and does not fall back to the unkeyed data.
    for (const Case& c : {Case{u"Overlays", u"Draft", ERROR_FILE_NOT_FOUND},
                          Case{u"Watermarks", u"Final", ERROR_FILE_NOT_FOUND}, Case{u"", u"Draft", ERROR_INVALID_PARAMETER},
                          Case{nullptr, u"Draft", ERROR_INVALID_PARAMETER}}) {
        EXPECT_EQ(GetPrinterDataExW(handle_, c.key, c.value, &type, data, sizeof data, &needed), c.error);
    }
    EXPECT_FALSE(standin::PrinterData(kPrinter, u"Draft"));  // keyed values stay under their key
    // Forces the next write to fail; the lookup after it shows that a refused write stores
    // nothing.
    standin::SetPrinterDataFailure(ERROR_ACCESS_DENIED);
    EXPECT_EQ(SetPrinterDataExW(handle_, u"Overlays", u"Logo", REG_BINARY, data, 1),
              static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(standin::KeyedPrinterData(kPrinter, u"Overlays", u"Logo"));
}

TEST_F(PlatformSpoolerPrinterInfo, EnumPrinterDataSizesItsBuffersByAFirstQuery)
{
    DWORD nameNeeded = 0;
    DWORD dataNeeded = 0;
    EXPECT_EQ(EnumPrinterDataW(handle_, 0, nullptr, 0, &nameNeeded, nullptr, nullptr, 0, &dataNeeded),
              static_cast<DWORD>(ERROR_MORE_DATA));
    // The name size is in bytes and counts the terminator, 19 * 2 = 38, while the data size is
    // just the 8 stored bytes.
    EXPECT_EQ(nameNeeded, (18u + 1) * 2);  // "InstallPrinterName"
    EXPECT_EQ(dataNeeded, 8u);

    std::vector<WCHAR> name(nameNeeded / 2);
    std::vector<BYTE> data(dataNeeded);
    std::vector<std::u16string> names;
    DWORD index = 0;
    DWORD type = 0;
    for (;; ++index) {
        const DWORD error = EnumPrinterDataW(handle_, index, name.data(), nameNeeded, &nameNeeded, &type, data.data(),
                                             dataNeeded, &dataNeeded);
        if (error == ERROR_NO_MORE_ITEMS) {
            break;
        }
        ASSERT_EQ(error, static_cast<DWORD>(ERROR_SUCCESS));
        names.emplace_back(name.data());
        // The call receives both size variables by address and may replace them with the sizes of
        // the current entry. They are set back to the real capacities, or the next call would be
        // told the buffers are smaller than they are.
        nameNeeded = static_cast<DWORD>(name.size() * 2);
        dataNeeded = static_cast<DWORD>(data.size());
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"InstallPrinterName", u"ProcessConfig"}));
    // The data buffer is large enough here; the 4-byte name buffer alone causes the failure, and
    // both needed sizes are still reported.
    EXPECT_EQ(EnumPrinterDataW(handle_, 1, name.data(), 4, &nameNeeded, &type, data.data(), 8, &dataNeeded),
              static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(nameNeeded, (13u + 1) * 2);
    EXPECT_EQ(dataNeeded, 4u);
}

TEST_F(PlatformSpoolerPrinterInfo, JobInformationNamesTheOwnerAndTheDocument)
{
    DOC_INFO_1W doc{const_cast<LPWSTR>(u"Report"), nullptr, nullptr};
    const DWORD job = StartDocPrinterW(handle_, 1, reinterpret_cast<BYTE*>(&doc));
    ASSERT_NE(job, 0u);
    // The name is set after the job has started and is still the one reported, so without an
    // explicit owner the job follows the current user.
    standin::SetUserName(u"anna");

    DWORD needed = 0;
    EXPECT_FALSE(GetJobW(handle_, job, 1, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    std::vector<std::uint64_t> buffer((needed + 7) / 8);
    ASSERT_TRUE(GetJobW(handle_, job, 1, reinterpret_cast<BYTE*>(buffer.data()), needed, &needed));
    const auto* info = reinterpret_cast<const JOB_INFO_1W*>(buffer.data());
    EXPECT_EQ(info->JobId, job);
    EXPECT_EQ(Text(info->pUserName), u"anna");
    EXPECT_EQ(Text(info->pMachineName), standin::kDefaultComputerName);
    EXPECT_EQ(Text(info->pDocument), u"Report");
    EXPECT_EQ(info->Status, static_cast<DWORD>(JOB_STATUS_SPOOLING));
    EXPECT_EQ(info->Position, 1u);

    // An explicit owner takes precedence over the current user, who is still anna.
    ASSERT_TRUE(standin::SetJobOwner(kPrinter, job, u"service"));
    ASSERT_TRUE(EndDocPrinter(handle_));
    // The size is asked for again because "service" is longer than "anna" and the old buffer may
    // be too small.
    ASSERT_TRUE(GetJobW(handle_, job, 1, nullptr, 0, &needed) || GetLastError() == ERROR_INSUFFICIENT_BUFFER);
    buffer.assign((needed + 7) / 8, 0);
    ASSERT_TRUE(GetJobW(handle_, job, 1, reinterpret_cast<BYTE*>(buffer.data()), needed, &needed));
    // The assign above may have moved the storage, so the pointer has to be taken anew.
    info = reinterpret_cast<const JOB_INFO_1W*>(buffer.data());
    EXPECT_EQ(Text(info->pUserName), u"service");
    EXPECT_EQ(info->Status, static_cast<DWORD>(JOB_STATUS_COMPLETE));

    EXPECT_FALSE(GetJobW(handle_, job + 1, 1, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(GetJobW(handle_, job, 2, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));
}

TEST_F(PlatformSpoolerPrinterInfo, OnlyAnAdministratorOpensAPrinterToAdministerIt)
{
    standin::SetUserIsAdministrator(false);
    for (ACCESS_MASK access : {static_cast<ACCESS_MASK>(PRINTER_ACCESS_ADMINISTER),
                               static_cast<ACCESS_MASK>(PRINTER_ALL_ACCESS)}) {
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
        // A non-null start value makes the later null check meaningful: the failed open itself
        // must have cleared the handle.
        HANDLE other = reinterpret_cast<HANDLE>(1);
        EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &other, &defaults));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        EXPECT_EQ(other, nullptr);
    }
    // Losing administrator rights blocks only the administering kinds of access; opening the
    // printer to print still works.
    PRINTER_DEFAULTSW use{nullptr, nullptr, PRINTER_ACCESS_USE};
    HANDLE other = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &other, &use));
    ClosePrinter(other);
}

}  // namespace
