// The control API of the printers' dialogs (standin/spooler_dialogs.h).
#include "spooler/dialogs_state.h"

namespace standin {

using namespace detail;

bool SetDialogScript(std::u16string_view printer, DialogScript script)
{
    // Looked up before the dialogs' lock is taken, since ViewPrinter takes the spooler's lock and
    // the two are not nested.
    const auto found = ViewPrinter(printer);
    if (!found) {
        return false;
    }
    auto& state = Dialogs();
    std::lock_guard guard(state.lock);
    DialogsFor(state, found).script = std::move(script);
    return true;
}

std::vector<DialogCall> DialogCalls()
{
    auto& state = Dialogs();
    std::lock_guard guard(state.lock);
    // A copy made under the lock, so later calls do not change what the caller holds.
    return state.calls;
}

std::optional<std::vector<BYTE>> GlobalDevmode(std::u16string_view printer)
{
    auto& spooler = Spooler();
    std::lock_guard guard(spooler.lock);
    const auto found = FindPrinter(spooler, printer);
    // An empty devmode means that the printer has none set.
    if (!found || found->extras.details.devmode.empty()) {
        return std::nullopt;
    }
    return found->extras.details.devmode;
}

void SetSetPrinterFailure(DWORD error)
{
    auto& state = Dialogs();
    std::lock_guard guard(state.lock);
    state.setPrinterFailure = error;
}

void ResetPrinterDialogs()
{
    auto& state = Dialogs();
    std::lock_guard guard(state.lock);
    // Dropping the entries puts printers back on DefaultScript; their global DEVMODE lives in the
    // spooler and stays.
    state.printers.clear();
    state.calls.clear();
    state.setPrinterFailure = 0;
}

}  // namespace standin
