// OpenPrinterW and ClosePrinter.
#include "core/wide_utf8.h"
#include "spooler/spooler_state.h"
#include "standin/identity.h"
#include "win/errors.h"

using namespace standin;
using namespace standin::detail;

extern "C" BOOL OpenPrinterW(LPWSTR printerName, LPHANDLE printer, LPPRINTER_DEFAULTSW defaults)
{
    if (printer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *printer = nullptr;
    if (printerName == nullptr) {
        // The print server itself cannot be opened here.
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    auto found = FindPrinter(state, std::u16string_view(printerName, WideLength(printerName)));
    if (!found) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    PrinterHandle entry;
    entry.printer = std::move(found);
    entry.writer->printer = entry.printer;
    if (defaults != nullptr && defaults->DesiredAccess != 0) {
        entry.access = defaults->DesiredAccess;
    }
    // Only an administrator may administer a printer (the role is set through standin/identity.h).
    if ((entry.access & PRINTER_ACCESS_ADMINISTER) != 0 && !UserIsAdministrator()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    HANDLE handle = reinterpret_cast<HANDLE>(state.nextHandle);
    state.nextHandle += 8;
    state.handles.emplace(handle, std::move(entry));
    *printer = handle;
    return TRUE;
}

extern "C" BOOL ClosePrinter(HANDLE printer)
{
    auto& state = Spooler();
    SpoolFile closing;  // the handle's spool file is written out after the lock is given back
    std::lock_guard guard(state.lock);
    auto it = state.handles.find(printer);
    if (it == state.handles.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        HandleWriter& writer = *it->second.writer;
        std::lock_guard writing(writer.lock);
        FlushWritesLocked(it->second);
        writer.open = false;
        closing = std::move(writer.spoolFile);
    }
    // A document left open ends with its handle, keeping what was written.
    if (it->second.currentJob != 0) {
        if (SpoolJob* job = FindJob(*it->second.printer, it->second.currentJob)) {
            job->ended = true;
        }
    }
    state.handles.erase(it);
    return TRUE;
}
