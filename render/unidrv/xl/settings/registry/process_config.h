// The processing configuration value "ProcessConfig": read from the printer's data or from the
// user's printer settings key.
#pragma once

#include "win/registry.h"
#include "win/types.h"

// Reads the value "ProcessConfig" of an open key into 4 bytes of `data`; with no data buffer only
// its size. *type (may be null) and *size receive the value's type and size. True on success; a
// value larger than 4 bytes is not read.
bool QueryProcessConfigValue(HKEY key, DWORD* type, BYTE* data, DWORD* size);

// readPrinterData non-zero: the printer data "ProcessConfig"; zero: the value in the user's
// printer settings key (created when missing). 0 when the value cannot be read.
DWORD GetProcessConfig(HANDLE printer, DWORD readPrinterData);
