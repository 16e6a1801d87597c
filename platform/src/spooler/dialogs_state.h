// State of the printers' dialogs, kept beside the spooler's own: each printer's script (tied to
// the printer object, so it goes when the printer does), the record of calls and the SetPrinterW
// failure setting. Its lock is never held while the spooler's is taken. The global default
// DEVMODE is the printer's own (its PrinterDetails), so that PRINTER_INFO_2 carries it.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spooler/spooler_state.h"
#include "standin/spooler_dialogs.h"

namespace standin::detail {

struct PrinterDialogs {
    std::weak_ptr<Printer> printer;
    std::optional<DialogScript> script;
};

struct DialogState {
    std::mutex lock;
    std::vector<PrinterDialogs> printers;
    std::vector<DialogCall> calls;
    DWORD setPrinterFailure = 0;
};

DialogState& Dialogs();

// The printer's entry, or null when it has none.
PrinterDialogs* FindDialogs(DialogState& state, const std::shared_ptr<Printer>& printer);
// The printer's entry, made when missing (entries of printers that are gone are dropped then).
PrinterDialogs& DialogsFor(DialogState& state, const std::shared_ptr<Printer>& printer);
// Adds a call to the record.
void Record(DialogCall call);

// What an open handle stands for, read under the spooler's lock; unset for a bad handle.
struct HandleView {
    std::shared_ptr<Printer> printer;
    std::u16string name;
    ACCESS_MASK access = 0;
};
std::optional<HandleView> ViewHandle(HANDLE handle);
// The printer of that name, read under the spooler's lock; null when there is none.
std::shared_ptr<Printer> ViewPrinter(std::u16string_view name);

// The script a printer answers from: its own, or the default for its name.
DialogScript ScriptFor(const HandleView& view);
// The bytes of the DEVMODE the document dialog writes: the public part, then the driver bytes.
std::vector<BYTE> ScriptDevmode(const DialogScript& script);

}  // namespace standin::detail
