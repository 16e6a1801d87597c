/*
 * Keeps the scripts and the call record of the printers' dialogs and turns a script into DEVMODE
 * bytes. A dialog call first resolves its handle to a HandleView under the spooler's lock, then
 * asks ScriptFor for the script and Record to log the call, each under the dialogs' own lock.
 * Those two take the lock themselves, so a caller must not already hold it, while FindDialogs and
 * DialogsFor expect it to be held.
 */
#include "spooler/dialogs_state.h"

#include <algorithm>
#include <cstring>

namespace standin::detail {

namespace {

constexpr WORD kSpecVersion = 0x0401;
constexpr std::size_t kMaxDriverExtra = 0xFFFF;  // dmDriverExtra is 16 bits

DialogScript DefaultScript(std::u16string_view printerName)
{
    DialogScript script;
    // A 40-character name is cut to 31, which leaves the last element for the terminator.
    const std::size_t count = std::min<std::size_t>(printerName.size(), CCHDEVICENAME - 1);
    std::copy_n(printerName.begin(), count, script.devmode.dmDeviceName);
    script.devmode.dmSpecVersion = kSpecVersion;
    return script;
}

}  // namespace

DialogState& Dialogs()
{
    static DialogState* state = new DialogState();  // never destroyed, like the spooler's
    return *state;
}

PrinterDialogs* FindDialogs(DialogState& state, const std::shared_ptr<Printer>& printer)
{
    for (auto& entry : state.printers) {
        // Objects are compared, not names, so a new printer under an old name does not inherit a
        // script. An expired entry locks to null, so `printer` must not be null.
        if (entry.printer.lock() == printer) {
            return &entry;
        }
    }
    return nullptr;
}

PrinterDialogs& DialogsFor(DialogState& state, const std::shared_ptr<Printer>& printer)
{
    if (PrinterDialogs* entry = FindDialogs(state, printer)) {
        return *entry;
    }
    std::erase_if(state.printers, [](const PrinterDialogs& entry) { return entry.printer.expired(); });
    // This may move the entries, so references and pointers obtained earlier end here.
    state.printers.push_back({printer, std::nullopt});
    return state.printers.back();
}

void Record(DialogCall call)
{
    auto& state = Dialogs();
    std::lock_guard guard(state.lock);
    state.calls.push_back(std::move(call));
}

std::optional<HandleView> ViewHandle(HANDLE handle)
{
    auto& spooler = Spooler();
    std::lock_guard guard(spooler.lock);
    PrinterHandle* entry = FindHandle(spooler, handle);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return HandleView{entry->printer, entry->printer->definition.name, entry->access};
}

std::shared_ptr<Printer> ViewPrinter(std::u16string_view name)
{
    auto& spooler = Spooler();
    std::lock_guard guard(spooler.lock);
    return FindPrinter(spooler, name);
}

DialogScript ScriptFor(const HandleView& view)
{
    auto& state = Dialogs();
    std::lock_guard guard(state.lock);
    const PrinterDialogs* entry = FindDialogs(state, view.printer);
    return entry != nullptr && entry->script ? *entry->script : DefaultScript(view.name);
}


std::vector<BYTE> ScriptDevmode(const DialogScript& script)
{
    // 70000 driver bytes are cut to 65535, so that dmDriverExtra below matches the bytes that
    // follow the public part, whatever sizes the script's DEVMODE carried.
    const std::size_t extra = std::min(script.driverExtra.size(), kMaxDriverExtra);
    DEVMODEW devmode = script.devmode;
    devmode.dmSize = sizeof(DEVMODEW);
    devmode.dmDriverExtra = static_cast<WORD>(extra);
    std::vector<BYTE> bytes(sizeof(DEVMODEW) + extra);
    std::memcpy(bytes.data(), &devmode, sizeof(DEVMODEW));
    std::copy_n(script.driverExtra.begin(), extra, bytes.begin() + sizeof(DEVMODEW));
    return bytes;
}

}  // namespace standin::detail
