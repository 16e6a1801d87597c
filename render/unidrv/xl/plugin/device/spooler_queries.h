// What the job code asks the spooler about a printer beyond its printer data and forms.
#pragma once

#include <string>

#include "win/types.h"

// The printer's port name (PRINTER_INFO_2's pPortName, as the spooler gives it); false, with an
// empty `port`, when it cannot be read.
bool GetPrinterPortName(HANDLE printer, std::u16string& port);
