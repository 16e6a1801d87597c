#include "plugin/pjl/job_identity.h"

#include <vector>

#include "common/text/wide_field.h"
#include "win/errors.h"
#include "win/spooler.h"
#include "win/system_names.h"

namespace {

// A spooler record read by its size protocol: a size call that must fail with
// ERROR_INSUFFICIENT_BUFFER and a size, then the call with a buffer of exactly that size.
// Pointer-aligned storage, as the record starts with pointers.
enum class RecordRead { Read, SizeRefused, ReadFailed };

template <typename Query>
RecordRead ReadSpoolerRecord(Query query, std::vector<ULONG_PTR>& storage)
{
    DWORD needed = 0;
    SetLastError(ERROR_SUCCESS);
    if (query(nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0) {
        return RecordRead::SizeRefused;
    }
    try {
        storage.assign((needed + sizeof(ULONG_PTR) - 1) / sizeof(ULONG_PTR), 0);
    } catch (...) {
        return RecordRead::ReadFailed;
    }
    DWORD second = 0;
    if (!query(reinterpret_cast<LPBYTE>(storage.data()), needed, &second)) {
        return RecordRead::ReadFailed;
    }
    return RecordRead::Read;
}

// A string of a record read into `storage`: never read past the buffer's end, so a record whose
// string lacks its terminator cannot lead the reader astray. Strings outside the buffer count
// as absent.
template <typename Char>
std::basic_string<Char> RecordString(const Char* text, const std::vector<ULONG_PTR>& storage)
{
    const auto* begin = reinterpret_cast<const Char*>(storage.data());
    const auto* end = reinterpret_cast<const Char*>(storage.data() + storage.size());
    if (text == nullptr || text < begin || text >= end) {
        return {};
    }
    const Char* stop = text;
    while (stop < end && *stop != Char{0}) {
        ++stop;
    }
    return std::basic_string<Char>(text, stop);
}

// A name function of the GetUserNameW kind into a buffer of maxChars characters.
template <typename NameFunction>
bool ReadSystemName(NameFunction function, std::u16string& name, DWORD maxChars)
{
    name.clear();
    if (maxChars == 0) {
        return false;
    }
    try {
        std::vector<WCHAR> buffer(maxChars, 0);
        DWORD size = maxChars;
        if (!function(buffer.data(), &size)) {
            return false;
        }
        name = WideFieldText(buffer.data(), maxChars - 1);
        return true;
    } catch (...) {
        name.clear();
        return false;
    }
}

}  // namespace

JobOwnerRead ReadJobOwner(HANDLE printer, DWORD jobId, std::u16string& owner)
{
    owner.clear();
    if (printer == nullptr) {
        return JobOwnerRead::SizeRefused;
    }
    std::vector<ULONG_PTR> storage;
    const RecordRead read = ReadSpoolerRecord(
        [&](LPBYTE buffer, DWORD size, LPDWORD needed) { return GetJobW(printer, jobId, 1, buffer, size, needed) != 0; },
        storage);
    if (read == RecordRead::SizeRefused) {
        return JobOwnerRead::SizeRefused;
    }
    if (read == RecordRead::ReadFailed) {
        return JobOwnerRead::ReadFailed;
    }
    const auto* job = reinterpret_cast<const JOB_INFO_1W*>(storage.data());
    try {
        owner = RecordString<WCHAR>(job->pUserName, storage);
    } catch (...) {
        owner.clear();
        return JobOwnerRead::ReadFailed;
    }
    return JobOwnerRead::Read;
}

bool ReadLoggedInUserName(std::u16string& name, DWORD maxChars)
{
    return ReadSystemName([](LPWSTR buffer, LPDWORD size) { return GetUserNameW(buffer, size) != 0; }, name, maxChars);
}

bool ReadComputerName(std::u16string& name, DWORD maxChars)
{
    return ReadSystemName([](LPWSTR buffer, LPDWORD size) { return GetComputerNameW(buffer, size) != 0; }, name,
                          maxChars);
}

bool ReadPrinterDriverNameA(HANDLE printer, std::string& driverName)
{
    driverName.clear();
    if (printer == nullptr) {
        return false;
    }
    std::vector<ULONG_PTR> storage;
    const RecordRead read = ReadSpoolerRecord(
        [&](LPBYTE buffer, DWORD size, LPDWORD needed) { return GetPrinterA(printer, 2, buffer, size, needed) != 0; },
        storage);
    if (read != RecordRead::Read) {
        return false;
    }
    const auto* info = reinterpret_cast<const PRINTER_INFO_2A*>(storage.data());
    try {
        driverName = RecordString<char>(info->pDriverName, storage);
    } catch (...) {
        driverName.clear();
    }
    return !driverName.empty();
}
