// The few fields of the spooler's printer and driver records that the driver folders, the
// administer test and the snapshot cache read.
#pragma once

#include <optional>
#include <string>

#include "win/types.h"

// PRINTER_INFO_2's printer name (size query, then the data); none when either call fails or it
// names none.
std::optional<std::u16string> ReadPrinterName(HANDLE printer);

// PRINTER_INFO_5's port names, as the spooler gives them (several separated by ','). A first
// call without a buffer must ask for one; none on any failure.
std::optional<std::u16string> ReadPrinterPortNames(HANDLE printer);

// DRIVER_INFO_2's driver name, for the driver folders. A first call without a buffer must fail
// with ERROR_INSUFFICIENT_BUFFER, else (and when the data cannot be had) RaisedError
// (E_OUTOFMEMORY) is thrown. Empty when the driver names no data file or no name.
std::u16string ReadDriverFolderName(HANDLE printer);
