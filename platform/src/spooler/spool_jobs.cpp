// Documents and the spool bytes of their jobs.
#include <cstdio>
#include <mutex>
#include <shared_mutex>

#include "core/wide_utf8.h"
#include "spooler/spooler_state.h"
#include "win/errors.h"

using namespace standin;
using namespace standin::detail;

namespace {

SpoolJob& StartJob(SpoolerState& state, PrinterHandle& handle, std::u16string documentName)
{
    SpoolJob job;
    job.id = state.nextJobId++;
    job.documentName = std::move(documentName);
    handle.printer->jobs.push_back(std::move(job));
    handle.jobs.push_back(handle.printer->jobs.back().id);
    handle.currentJob = handle.lastJob = handle.printer->jobs.back().id;
    return handle.printer->jobs.back();
}

}  // namespace

extern "C" DWORD StartDocPrinterW(HANDLE printer, DWORD level, LPBYTE docInfo)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    PrinterHandle* handle = FindHandle(state, printer);
    if (handle == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (level != 1) {
        SetLastError(ERROR_INVALID_LEVEL);
        return 0;
    }
    if (docInfo == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (handle->currentJob != 0) {
        SetLastError(ERROR_INVALID_PRINTER_STATE);
        return 0;
    }
    const auto* info = reinterpret_cast<const DOC_INFO_1W*>(docInfo);
    std::u16string name;
    if (info->pDocName != nullptr) {
        name.assign(info->pDocName, WideLength(info->pDocName));
    }
    return StartJob(state, *handle, std::move(name)).id;
}

extern "C" BOOL StartPagePrinter(HANDLE printer)
{
    auto& state = Spooler();
    std::shared_lock guard(state.lock);  // reads only
    if (FindHandle(state, printer) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

extern "C" BOOL EndPagePrinter(HANDLE printer) { return StartPagePrinter(printer); }

namespace {

enum class Write { Done, Failed, NoJob };

// The write itself, with the spooler's lock held shared (or exclusively) and the handle's write
// lock held: the bytes go to the handle's file, the printer's file or the job.
Write WriteToJob(PrinterHandle& handle, const BYTE* bytes, DWORD size)
{
    SpoolJob* job = handle.currentJob != 0 ? FindJob(*handle.printer, handle.currentJob) : nullptr;
    if (job == nullptr) {
        return Write::NoJob;
    }
    if (size == 0) {
        return Write::Done;
    }
    Printer& printer = *handle.printer;
    if (handle.spoolFile) {
        if (!handle.spoolFile.Write(bytes, size)) {
            return Write::Failed;
        }
    } else {
        std::unique_lock<std::mutex> fileGuard(printer.spoolFileLock, std::defer_lock);
        if (printer.spoolFile) {
            fileGuard.lock();
        }
        if (!printer.spoolFile) {
            job->bytes.insert(job->bytes.end(), bytes, bytes + size);
        } else if (!printer.spoolFile.Write(bytes, size)) {
            return Write::Failed;
        }
    }
    job->size += size;
    return Write::Done;
}

}  // namespace

extern "C" BOOL WritePrinter(HANDLE printer, LPVOID buffer, DWORD size, LPDWORD written)
{
    if (written == nullptr || (buffer == nullptr && size != 0)) {
        auto& state = Spooler();
        std::shared_lock guard(state.lock);
        SetLastError(FindHandle(state, printer) == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *written = 0;
    const auto* bytes = static_cast<const BYTE*>(buffer);
    auto& state = Spooler();
    Write outcome = Write::NoJob;
    {
        std::shared_lock guard(state.lock);
        PrinterHandle* handle = FindHandle(state, printer);
        if (handle == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (const DWORD failure = state.writePrinterFailure.load()) {
            SetLastError(failure);
            return FALSE;
        }
        std::lock_guard writeGuard(*handle->writeLock);
        outcome = WriteToJob(*handle, bytes, size);
    }
    if (outcome == Write::NoJob) {
        // A write without a document begins one, which changes the printer's job list.
        std::lock_guard guard(state.lock);
        PrinterHandle* handle = FindHandle(state, printer);
        if (handle == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (WriteToJob(*handle, bytes, 0) == Write::NoJob) {
            StartJob(state, *handle, std::u16string());
        }
        outcome = WriteToJob(*handle, bytes, size);
    }
    if (outcome == Write::Failed) {
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    *written = size;
    return TRUE;
}

extern "C" BOOL EndDocPrinter(HANDLE printer)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    PrinterHandle* handle = FindHandle(state, printer);
    if (handle == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    SpoolJob* job = handle->currentJob != 0 ? FindJob(*handle->printer, handle->currentJob) : nullptr;
    if (job == nullptr) {
        SetLastError(ERROR_INVALID_PRINTER_STATE);  // no document was started
        return FALSE;
    }
    job->ended = true;
    handle->currentJob = 0;
    return TRUE;
}
