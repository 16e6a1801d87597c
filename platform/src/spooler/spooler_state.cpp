#include "spooler/spooler_state.h"

#include <algorithm>

#include "core/wide_utf8.h"

namespace standin::detail {

SpoolerState& Spooler()
{
    static SpoolerState* state = new SpoolerState();  // never destroyed, as the process may still print
    return *state;
}

std::shared_ptr<Printer> FindPrinter(SpoolerState& state, std::u16string_view name)
{
    for (auto& printer : state.printers) {
        if (EqualsIgnoringAsciiCase(printer->definition.name, name)) {
            return printer;
        }
    }
    return nullptr;
}

PrinterHandle* FindHandle(SpoolerState& state, HANDLE handle)
{
    auto it = state.handles.find(handle);
    if (it == state.handles.end()) {
        return nullptr;
    }
    const bool printerExists = std::find(state.printers.begin(), state.printers.end(), it->second.printer) !=
                               state.printers.end();
    return printerExists ? &it->second : nullptr;
}

SpoolJob* FindJob(Printer& printer, DWORD id)
{
    for (auto& job : printer.jobs) {
        if (job.id == id) {
            return &job;
        }
    }
    return nullptr;
}

PrinterDataValue* FindValue(Printer& printer, std::u16string_view name)
{
    for (auto& value : printer.definition.data) {
        if (EqualsIgnoringAsciiCase(value.name, name)) {
            return &value;
        }
    }
    return nullptr;
}

}  // namespace standin::detail
