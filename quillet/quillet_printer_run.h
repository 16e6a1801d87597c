// Quillet's one run against a printer: open it, show the chosen dialog, store the document
// defaults as the printer's global default DEVMODE, close it.
#pragma once

#include "quillet_command_line.h"

namespace quillet {

// Does nothing without a printer name. Spooler failures are silent; the printer is closed on
// every path, also when an exception passes through (it is left to the caller).
void RunAgainstPrinter(const CommandLine& line);

}  // namespace quillet
