// SetPrinterW at level 8: the printer's global default DEVMODE, the one its PRINTER_INFO_2
// carries.
#include <cstddef>
#include <cstring>

#include "spooler/dialogs_state.h"
#include "win/errors.h"

using namespace standin;
using namespace standin::detail;

namespace {

constexpr DWORD kGlobalDevmodeLevel = 8;

DWORD SetPrinterFailure()
{
    auto& state = Dialogs();
    std::lock_guard guard(state.lock);
    return state.setPrinterFailure;
}

// The error that refuses the call, or 0 with the DEVMODE's bytes. Its sizes are read with
// memcpy: the caller's record need not be aligned.
DWORD ReadGlobalDevmode(ACCESS_MASK access, DWORD level, LPBYTE printerInfo, DWORD command, std::vector<BYTE>& bytes)
{
    if (level != kGlobalDevmodeLevel) {
        return ERROR_INVALID_LEVEL;
    }
    if (printerInfo == nullptr || command != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    if ((access & PRINTER_ACCESS_ADMINISTER) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    PRINTER_INFO_8W info;
    std::memcpy(&info, printerInfo, sizeof(info));
    if (info.pDevMode == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    const auto* record = reinterpret_cast<const BYTE*>(info.pDevMode);
    WORD size = 0;
    WORD extra = 0;
    std::memcpy(&size, record + offsetof(DEVMODEW, dmSize), sizeof(size));
    std::memcpy(&extra, record + offsetof(DEVMODEW, dmDriverExtra), sizeof(extra));
    if (size != sizeof(DEVMODEW)) {
        return ERROR_INVALID_PARAMETER;
    }
    bytes.assign(record, record + size + extra);
    return 0;
}

// Checks and stores under the spooler's lock; fills in the call's printer and access.
DWORD StoreGlobalDevmode(HANDLE printer, DWORD level, LPBYTE printerInfo, DWORD command, DialogCall& call)
{
    const DWORD failure = SetPrinterFailure();
    auto& spooler = Spooler();
    std::lock_guard guard(spooler.lock);
    PrinterHandle* handle = FindHandle(spooler, printer);
    if (handle == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    call.printer = handle->printer->definition.name;
    call.access = handle->access;
    if (failure != 0) {
        return failure;
    }
    std::vector<BYTE> bytes;
    const DWORD error = ReadGlobalDevmode(handle->access, level, printerInfo, command, bytes);
    if (error == 0) {
        handle->printer->extras.details.devmode = std::move(bytes);
    }
    return error;
}

}  // namespace

extern "C" BOOL SetPrinterW(HANDLE printer, DWORD level, LPBYTE printerInfo, DWORD command)
{
    DialogCall call;
    call.function = DialogFunction::SetPrinter;
    call.handle = printer;
    call.mode = level;
    call.command = command;
    const DWORD error = StoreGlobalDevmode(printer, level, printerInfo, command, call);
    const BOOL result = error == 0 ? TRUE : FALSE;
    call.result = result;
    Record(std::move(call));
    if (error != 0) {
        SetLastError(error);
    }
    return result;
}
