// Control of the printers' dialogs in the stand-in spooler: what each printer's dialogs answer,
// the record of the calls made to them and to SetPrinterW, and the global default DEVMODE it
// stored. A script belongs to its printer and goes with it (RemovePrinter, ResetSpooler); the call
// record stays until ResetPrinterDialogs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/devmode.h"
#include "win/errors.h"
#include "win/spooler_dialogs.h"

namespace standin {

enum class DialogOutcome {
    Ok,      // the user pressed OK
    Cancel,  // the user pressed Cancel
    Fail,    // the dialog could not be shown
};

// What a printer's dialogs do. A printer without a script answers OK, reports 220 bytes and
// gives a plain DEVMODEW named after the printer.
struct DialogScript {
    DialogOutcome outcome = DialogOutcome::Ok;
    LONG failureResult = -1;               // DocumentPropertiesW's answer on Fail (negative)
    DWORD failureError = ERROR_CANCELLED;  // the last error on Fail
    // The DEVMODE the document dialog writes (after OK and after Cancel alike): this public part,
    // whose dmSize and dmDriverExtra are set from sizeof(DEVMODEW) and driverExtra, then the bytes
    // of driverExtra.
    DEVMODEW devmode{};
    std::vector<BYTE> driverExtra;
    // What mode 0 answers; unset: the size of the DEVMODE above. A smaller answer makes the dialog
    // write past a buffer of that size, as a driver that misreports its size would.
    std::optional<LONG> reportedSize;
};

// False when there is no such printer.
PLATFORM_API bool SetDialogScript(std::u16string_view printer, DialogScript script);

enum class DialogFunction { PrinterProperties, DocumentProperties, SetPrinter };

// One call, as it arrived. `printer` and `access` are those of the handle (empty and 0 when the
// handle was not valid).
struct DialogCall {
    DialogFunction function = DialogFunction::PrinterProperties;
    HANDLE handle = nullptr;
    std::u16string printer;
    ACCESS_MASK access = 0;
    HWND window = nullptr;                     // PrinterProperties, DocumentPropertiesW
    std::optional<std::u16string> deviceName;  // DocumentPropertiesW; unset for a null pointer
    bool output = false;                       // DocumentPropertiesW: an output DEVMODE was given
    bool input = false;                        // DocumentPropertiesW: an input DEVMODE was given
    DWORD mode = 0;                            // DocumentPropertiesW: the mode; SetPrinterW: the level
    DWORD command = 0;                         // SetPrinterW
    LONG result = 0;                           // the answer (BOOL for PrinterProperties and SetPrinterW)
};

// Every call since the last ResetPrinterDialogs, oldest first.
PLATFORM_API std::vector<DialogCall> DialogCalls();

// The printer's global default DEVMODE as stored (by SetPrinterW, or SetPrinterDetails as its
// devmode); unset when it has none. PRINTER_INFO_2 carries the same bytes.
PLATFORM_API std::optional<std::vector<BYTE>> GlobalDevmode(std::u16string_view printer);

// While non-zero, every SetPrinterW fails with this error and stores nothing.
PLATFORM_API void SetSetPrinterFailure(DWORD error);

// Forgets every script, recorded call and failure setting (stored DEVMODEs stay with their
// printers).
PLATFORM_API void ResetPrinterDialogs();

}  // namespace standin
