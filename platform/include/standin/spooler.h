// Control of the stand-in spooler, for the host and the tests: printers held in memory with
// their driver information and printer data, the spool bytes of their jobs, and failures on
// demand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/spooler.h"

namespace standin {

// What GetPrinterDriverW answers. A string left empty (nullopt) comes back as a null pointer.
struct DriverInfo {
    DWORD version = 3;
    std::optional<std::u16string> name;
    std::optional<std::u16string> environment = std::u16string(u"Windows x64");
    std::optional<std::u16string> driverPath;
    std::optional<std::u16string> dataFile;
    std::optional<std::u16string> configFile;
};

// One printer data value: its type and its bytes exactly as stored.
struct PrinterDataValue {
    std::u16string name;
    DWORD type = REG_BINARY;
    std::vector<BYTE> bytes;

    // REG_SZ holding the characters of `text`, with or without the terminating NUL.
    static PrinterDataValue String(std::u16string_view name, std::u16string_view text, bool withTerminator = true);
    static PrinterDataValue Dword(std::u16string_view name, DWORD value);
    static PrinterDataValue Binary(std::u16string_view name, std::vector<BYTE> bytes);
};

struct PrinterDefinition {
    std::u16string name;
    DriverInfo driver;
    std::vector<PrinterDataValue> data;
};

// Adds a printer; false when a printer of that name (compared without regard to ASCII case)
// exists already.
PLATFORM_API bool AddPrinter(PrinterDefinition printer);
// Removes a printer; handles still open on it then fail with ERROR_INVALID_HANDLE.
PLATFORM_API bool RemovePrinter(std::u16string_view name);
// A printer data value as currently stored.
PLATFORM_API std::optional<PrinterDataValue> PrinterData(std::u16string_view printer, std::u16string_view valueName);

struct SpoolJob {
    DWORD id = 0;
    std::u16string documentName;
    std::vector<BYTE> bytes;  // empty while the printer spools to a file
    std::uint64_t size = 0;   // bytes written, held or spooled to the file
    bool ended = false;
};

// Every job of a printer, oldest first (jobs outlive the handles that wrote them).
PLATFORM_API std::vector<SpoolJob> PrinterJobs(std::u16string_view printer);
// The spool bytes of the handle's current (or last) job; empty when it has none.
PLATFORM_API std::vector<BYTE> JobBytes(HANDLE printer);
// Every job started through the handle, oldest first; none once the handle is closed. Jobs that
// other handles of the same printer run meanwhile are not among them.
PLATFORM_API std::vector<SpoolJob> HandleJobs(HANDLE printer);

// From now on the printer's jobs go to this host file as WritePrinter receives them, one after
// the other in the order they are written, instead of being held in memory (as a spooler spools
// to disk); the file is created or emptied. False when there is no such printer or the file
// cannot be opened.
PLATFORM_API bool SpoolToFile(std::u16string_view printer, const std::filesystem::path& file);
// Writes out and closes the printer's spool file; later jobs are held in memory again. False when
// a write failed (WritePrinter failed then too) or the printer had no spool file.
PLATFORM_API bool EndSpoolToFile(std::u16string_view printer);
// The same for the jobs of one printer handle, so that jobs running side by side on one printer
// each spool to a file of their own; the handle's file goes before the printer's. Closing the
// handle closes its file.
PLATFORM_API bool SpoolToFile(HANDLE printer, const std::filesystem::path& file);
// False with errno saying why when a write or the close failed.
PLATFORM_API bool EndSpoolToFile(HANDLE printer);

// While non-zero, every WritePrinter fails with this error and writes nothing.
PLATFORM_API void SetWritePrinterFailure(DWORD error);
// While non-zero, every EndDocPrinter fails with this error (the job stays open).
PLATFORM_API void SetEndDocPrinterFailure(DWORD error);
// While non-zero, every SetPrinterDataW answers this error and stores nothing.
PLATFORM_API void SetPrinterDataFailure(DWORD error);

// Closes every handle and removes every printer, job and failure setting; the form list is the
// standard built-in forms again.
PLATFORM_API void ResetSpooler();

}  // namespace standin
