// Process-wide latch in front of the spooler's printer-data writes: the first write of the
// process decides whether any later write reaches the spooler.
#pragma once

#include "win/types.h"

// The result of SetPrinterDataW, or ERROR_ACCESS_DENIED without calling the spooler once a first
// write of the process has failed.
DWORD SetPrinterDataLatched(HANDLE printer, LPCWSTR valueName, DWORD type, const BYTE* data, DWORD size);

// Back to "nothing written yet". For tests only: the process never resets the latch.
void ResetPrinterDataLatchForTesting();
