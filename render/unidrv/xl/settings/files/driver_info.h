// The printer's driver information (level 2) as the driver-file code reads it.
#pragma once

#include <string>

#include "win/types.h"

struct DriverFilePaths {
    std::u16string dataFile;
    std::u16string configFile;  // empty when the driver names none
};

// Reads the printer's driver information: a first call without a buffer must fail with
// ERROR_INSUFFICIENT_BUFFER, then a buffer of the reported size. Throws RaisedError
// (E_OUTOFMEMORY) when the information cannot be had, and (E_FAIL) when it names no data file.
DriverFilePaths ReadDriverFilePaths(HANDLE printer);
