// What the job code asks the spooler about a printer beyond its printer data: its port name and its
// forms.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

// The printer's port name (PRINTER_INFO_2's pPortName); false when it cannot be read.
bool GetPrinterPortName(HANDLE printer, std::u16string& port);

// One of the printer's spooler forms (FORM_INFO_1): flags 0 user, 1 built-in, 2 printer form;
// sizes in micrometres.
struct SpoolerForm {
    DWORD flags = 0;
    std::u16string name;
    LONG width = 0;
    LONG height = 0;
};

// The printer's spooler forms in spooler order; false when they cannot be enumerated.
bool EnumSpoolerForms(HANDLE printer, std::vector<SpoolerForm>& forms);
