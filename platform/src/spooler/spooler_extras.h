// The parts of the spooler's state beyond printers, printer data and spool bytes: printer
// details, keyed printer data, job owners and the form list. Held inside SpoolerState (and its
// Printer entries), under its lock.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "standin/spooler.h"
#include "standin/spooler_forms.h"
#include "standin/spooler_printers.h"

namespace standin::detail {

struct PrinterDataKeyEntry {
    std::u16string name;
    std::vector<PrinterDataValue> values;
};

struct PrinterExtras {
    PrinterDetails details;
    std::vector<PrinterDataKeyEntry> keys;
    std::map<DWORD, std::u16string> jobOwners;
};

struct SpoolerExtras {
    std::optional<std::vector<FormDefinition>> forms;  // nullopt: the standard built-in forms
    DWORD enumFormsFailure = 0;
};

}  // namespace standin::detail
