// The processing configuration value "ProcessConfig": read from the printer's data or from the
// user's printer settings key.
#pragma once

#include "win/registry.h"
#include "win/types.h"

// Reads the 4-byte REG_DWORD "ProcessConfig" of an open key; with no data buffer only its size.
// *type and *size receive the value's type and size. True on success; a value of another size
// than 4 bytes is not read (false).
bool QueryProcessConfigValue(HKEY key, DWORD* type, BYTE* data, DWORD* size);

// readPrinterData non-zero: the printer data "ProcessConfig"; zero: the value in the user's
// printer settings key (created when missing). 0 when the value cannot be read.
DWORD GetProcessConfig(HANDLE printer, DWORD readPrinterData);
