// What the stand-in spooler answers about a printer beyond its driver and printer data: the
// fields of PRINTER_INFO_2, 4 and 5, printer data under keys, and job owners. Each applies to a
// printer added with AddPrinter (standin/spooler.h) and is dropped with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standin/spooler.h"
#include "win/spooler.h"

namespace standin {

// The printer's fields beyond its name and driver. Strings left nullopt come back as null.
struct PrinterDetails {
    std::optional<std::u16string> serverName;  // set for a connection to a print server ("\\\\server")
    std::optional<std::u16string> shareName;
    std::u16string portName = u"LPT1:";        // several ports separated by ','
    std::optional<std::u16string> comment;
    std::optional<std::u16string> location;
    std::vector<BYTE> devmode;                 // the printer's DEVMODE as stored; empty: none
    std::optional<std::u16string> sepFile;
    std::u16string printProcessor = u"winprint";
    std::u16string datatype = u"RAW";
    std::optional<std::u16string> parameters;
    DWORD attributes = PRINTER_ATTRIBUTE_LOCAL;
    DWORD priority = 1;
    DWORD defaultPriority = 0;
    DWORD startTime = 0;
    DWORD untilTime = 0;
    DWORD status = 0;
    DWORD averagePpm = 0;
    DWORD deviceNotSelectedTimeout = 15000;
    DWORD transmissionRetryTimeout = 45000;
};

// The printer's details; a printer added without them has the defaults above. False for an
// unknown printer.
PLATFORM_API bool SetPrinterDetails(std::u16string_view printer, PrinterDetails details);
PLATFORM_API std::optional<PrinterDetails> GetPrinterDetails(std::u16string_view printer);

// Printer data under a key of its own (GetPrinterDataExW). The key "PrinterDriverData" (ASCII case
// ignored) stands for the printer's unkeyed data (PrinterDefinition::data). False for an unknown
// printer or an empty key name.
PLATFORM_API bool SetKeyedPrinterData(std::u16string_view printer, std::u16string_view keyName,
                                      PrinterDataValue value);
// A value as currently stored; nullopt when the printer, key or value is missing.
PLATFORM_API std::optional<PrinterDataValue> KeyedPrinterData(std::u16string_view printer, std::u16string_view keyName,
                                                              std::u16string_view valueName);

// GetJobW reports this owner for the printer's job `jobId` instead of the user name. False for an
// unknown printer or job.
PLATFORM_API bool SetJobOwner(std::u16string_view printer, DWORD jobId, std::u16string owner);

}  // namespace standin
