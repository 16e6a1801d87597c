/*
 * Gets the printer's level 2 driver record from the spooler in two calls, one for the size and one
 * for the data, and hands back the file paths it names. Failures leave as exceptions, so a
 * returned result has a non-empty data file path.
 */
#include "settings/files/driver_info.h"

#include <vector>

#include "settings/raised_error.h"
#include "win/errors.h"
#include "win/spooler.h"

DriverFilePaths ReadDriverFilePaths(HANDLE printer)
{
    DWORD needed = 0;
    if (GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
        needed < sizeof(DRIVER_INFO_2W)) {
        RaiseError(E_OUTOFMEMORY);
    }
    // Whole DRIVER_INFO_2W records, so that the structure at the start is aligned.
    std::vector<DRIVER_INFO_2W> buffer((needed + sizeof(DRIVER_INFO_2W) - 1) / sizeof(DRIVER_INFO_2W));
    if (!GetPrinterDriverW(printer, nullptr, 2, reinterpret_cast<LPBYTE>(buffer.data()), needed, &needed)) {
        RaiseError(E_OUTOFMEMORY);
    }
    const DRIVER_INFO_2W& info = buffer.front();
    if (info.pDataFile == nullptr || info.pDataFile[0] == u'\0') {
        RaiseError(E_FAIL);
    }
    // The record's strings lie inside buffer, which is freed on return, so the paths are copied
    // out.
    DriverFilePaths paths;
    paths.dataFile = info.pDataFile;
    if (info.pConfigFile != nullptr) {
        paths.configFile = info.pConfigFile;
    }
    return paths;
}
