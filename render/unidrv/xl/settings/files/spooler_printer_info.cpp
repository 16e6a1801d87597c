/*
 * Reads names from spooler records: the printer's name, its ports and the driver's name that
 * serves as folder name. Each read asks for the size first and then fetches the record. The two
 * printer reads report failure as an empty optional, while the driver read throws, so callers must
 * handle both.
 */
#include "settings/files/spooler_printer_info.h"

#include <vector>

#include "settings/raised_error.h"
#include "win/errors.h"
#include "win/spooler.h"

namespace {

// A spooler record of the given level in a buffer of whole records, so that it is aligned.
template <typename Record>
std::optional<std::vector<Record>> ReadPrinterRecord(HANDLE printer, DWORD level)
{
    DWORD needed = 0;
    // Success without a buffer is treated as a failure too, since it reports no usable size.
    if (GetPrinterW(printer, level, nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
        needed < sizeof(Record)) {
        return std::nullopt;
    }
    // Rounds up to whole records: 250 bytes needed with a 100-byte record give 3 records, 300
    // bytes. The tail holds the strings that the first record points to.
    std::vector<Record> buffer((needed + sizeof(Record) - 1) / sizeof(Record));
    if (!GetPrinterW(printer, level, reinterpret_cast<LPBYTE>(buffer.data()),
                     static_cast<DWORD>(buffer.size() * sizeof(Record)), &needed)) {
        return std::nullopt;
    }
    return buffer;
}

}  // namespace

std::optional<std::u16string> ReadPrinterName(HANDLE printer)
{
    const auto record = ReadPrinterRecord<PRINTER_INFO_2W>(printer, 2);
    if (!record || record->front().pPrinterName == nullptr) {
        return std::nullopt;
    }
    // The name points into the record's buffer, so it is copied before that is freed.
    return std::u16string(record->front().pPrinterName);
}

std::optional<std::u16string> ReadPrinterPortNames(HANDLE printer)
{
    const auto record = ReadPrinterRecord<PRINTER_INFO_5W>(printer, 5);
    if (!record || record->front().pPortName == nullptr) {
        return std::nullopt;
    }
    // A printer with several ports has them in this one string, separated by commas; it is
    // returned unsplit.
    return std::u16string(record->front().pPortName);
}

std::u16string ReadDriverFolderName(HANDLE printer)
{
    DWORD needed = 0;
    if (GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
        needed < sizeof(DRIVER_INFO_2W)) {
        RaiseError(E_OUTOFMEMORY);
    }
    std::vector<DRIVER_INFO_2W> buffer((needed + sizeof(DRIVER_INFO_2W) - 1) / sizeof(DRIVER_INFO_2W));
    if (!GetPrinterDriverW(printer, nullptr, 2, reinterpret_cast<LPBYTE>(buffer.data()),
                           static_cast<DWORD>(buffer.size() * sizeof(DRIVER_INFO_2W)), &needed)) {
        RaiseError(E_OUTOFMEMORY);
    }
    const DRIVER_INFO_2W& info = buffer.front();
    // A driver without a data file or a name gives an empty string instead of an exception, and an
    // empty string cannot name a folder.
    if (info.pDataFile == nullptr || info.pName == nullptr) {
        return std::u16string();
    }
    return std::u16string(info.pName);
}
