// Documents and the spool bytes of their jobs.
#include <cstdio>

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
    std::lock_guard guard(state.lock);
    if (FindHandle(state, printer) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

extern "C" BOOL EndPagePrinter(HANDLE printer) { return StartPagePrinter(printer); }

extern "C" BOOL WritePrinter(HANDLE printer, LPVOID buffer, DWORD size, LPDWORD written)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    PrinterHandle* handle = FindHandle(state, printer);
    if (handle == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (written == nullptr || (buffer == nullptr && size != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *written = 0;
    if (state.writePrinterFailure != 0) {
        SetLastError(state.writePrinterFailure);
        return FALSE;
    }
    SpoolJob* job = handle->currentJob != 0 ? FindJob(*handle->printer, handle->currentJob) : nullptr;
    if (job == nullptr) {
        job = &StartJob(state, *handle, std::u16string());
    }
    if (size != 0) {
        const auto* bytes = static_cast<const BYTE*>(buffer);
        SpoolFile& file = handle->spoolFile ? handle->spoolFile : handle->printer->spoolFile;
        if (!file) {
            job->bytes.insert(job->bytes.end(), bytes, bytes + size);
        } else if (!file.Write(bytes, size)) {
            SetLastError(ERROR_WRITE_FAULT);
            return FALSE;
        }
        job->size += size;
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
