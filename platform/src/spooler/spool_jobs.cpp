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

// Call with the state's lock held exclusively and no document open on the handle. The new id goes
// to the printer's list, the handle's list and the handle's current and last job. Use the returned
// reference before the lock is released.
SpoolJob& StartJob(SpoolerState& state, PrinterHandle& handle, std::u16string documentName)
{
    SpoolJob job;
    job.id = state.nextJobId++;
    job.documentName = std::move(documentName);
    handle.printer->jobs.push_back(std::move(job));
    handle.jobs.push_back(handle.printer->jobs.back().id);
    handle.currentJob = handle.lastJob = handle.printer->jobs.back().id;
    {
        // The writer's lock is taken inside the state's lock; keep that order, since taking them
        // the other way round could deadlock. Setting the job here is what lets WriteThrough
        // accept bytes.
        std::lock_guard writing(handle.writer->lock);
        handle.writer->job = handle.currentJob;
    }
    return handle.printer->jobs.back();
}

// The writer of a handle, from the calling thread's last few handles or else from the spooler;
// null for a handle that is not open (or whose printer is gone).
std::shared_ptr<HandleWriter> WriterOf(HANDLE printer)
{
    // The weak pointer keeps a cached entry from holding a writer alive once its handle is gone.
    struct Cached {
        HANDLE handle = nullptr;
        std::weak_ptr<HandleWriter> writer;
    };
    // Each thread has its own four slots, reused in turn, so a hit needs no lock on the spooler's
    // state.
    thread_local Cached cache[4];
    thread_local unsigned next = 0;
    for (Cached& entry : cache) {
        // Unused slots hold a null handle, so a null argument must not match them.
        if (entry.handle == printer && printer != nullptr) {
            if (auto writer = entry.writer.lock()) {
                return writer;
            }
        }
    }
    auto& state = Spooler();
    std::shared_lock guard(state.lock);
    PrinterHandle* handle = FindHandle(state, printer);
    if (handle == nullptr) {
        return nullptr;
    }
    // Handle values are never given out twice, so a cached one stays this handle's.
    cache[next++ % 4] = Cached{printer, handle->writer};
    return handle->writer;
}

// NoJob is the one outcome that WritePrinter answers with a retry, after starting a document.
enum class Write { Done, Failed, NoJob, Closed };

// Bytes go to the handle's own spool file if it has one, else to the printer's file while it is
// spooling, else to memory. A size of 0 without a job still gives NoJob, so even an empty write
// starts a document.
Write WriteThrough(HandleWriter& writer, const BYTE* bytes, DWORD size)
{
    std::lock_guard guard(writer.lock);
    // A thread can still hold the writer after ClosePrinter has erased the handle; this flag stops
    // its write.
    if (!writer.open) {
        return Write::Closed;
    }
    if (writer.job == 0) {
        return Write::NoJob;
    }
    if (size == 0) {
        return Write::Done;
    }
    if (writer.spoolFile) {
        if (!writer.spoolFile.Write(bytes, size)) {
            return Write::Failed;
        }
    } else if (Printer& printer = *writer.printer; printer.spooling.load()) {
        // The printer's file has a lock of its own, as the writer's lock covers one handle only.
        // The flag was read before this lock was taken, so the file is tested again and memory
        // takes the bytes if there is none.
        std::lock_guard fileGuard(printer.spoolFileLock);
        if (!printer.spoolFile) {
            writer.bytes.insert(writer.bytes.end(), bytes, bytes + size);
        } else if (!printer.spoolFile.Write(bytes, size)) {
            return Write::Failed;
        }
    } else {
        writer.bytes.insert(writer.bytes.end(), bytes, bytes + size);
    }
    // Counts accepted bytes wherever they went; a failed write returns before this.
    writer.size += size;
    return Write::Done;
}

}  // namespace

// Returns the new job's id, or 0 with the last error set.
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
    // A handle has at most one open document; EndDocPrinter must close it before the next one
    // starts.
    if (handle->currentJob != 0) {
        SetLastError(ERROR_INVALID_PRINTER_STATE);
        return 0;
    }
    const auto* info = reinterpret_cast<const DOC_INFO_1W*>(docInfo);
    std::u16string name;
    // A null document name is allowed and gives the job an empty name.
    if (info->pDocName != nullptr) {
        name.assign(info->pDocName, WideLength(info->pDocName));
    }
    return StartJob(state, *handle, std::move(name)).id;
}

// Pages are not tracked: this only checks that the handle is open, and a started document is not
// required.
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

extern "C" BOOL WritePrinter(HANDLE printer, LPVOID buffer, DWORD size, LPDWORD written)
{
    std::shared_ptr<HandleWriter> writer = WriterOf(printer);
    if (writer == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (written == nullptr || (buffer == nullptr && size != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *written = 0;
    auto& state = Spooler();
    // *written is already 0, so failures from here on report that nothing was written.
    if (const DWORD failure = state.writePrinterFailure.load()) {
        SetLastError(failure);
        return FALSE;
    }
    const auto* bytes = static_cast<const BYTE*>(buffer);
    Write outcome = WriteThrough(*writer, bytes, size);
    if (outcome == Write::NoJob) {
        // A write without a document begins one, which changes the printer's job list.
        std::lock_guard guard(state.lock);
        // The handle is looked up again because it may have been closed since WriterOf returned.
        PrinterHandle* handle = FindHandle(state, printer);
        if (handle == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // Another thread may have started a document on this handle in the meantime; the write
        // then joins it.
        if (handle->currentJob == 0) {
            StartJob(state, *handle, std::u16string());
        }
        // The state's lock is still held, so EndDocPrinter cannot end the document before this
        // second try.
        outcome = WriteThrough(*writer, bytes, size);
    }
    if (outcome == Write::Closed) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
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
    // A forced failure leaves the document open, so a later call can still end it.
    if (state.endDocPrinterFailure != 0) {
        SetLastError(state.endDocPrinterFailure);
        return FALSE;
    }
    {
        // One hold of the writer's lock: no write slips in between the flush and the job's end.
        std::lock_guard writing(handle->writer->lock);
        FlushWritesLocked(*handle);
        handle->writer->job = 0;
    }
    job->ended = true;
    // Lets StartDocPrinterW open the next document on this handle; lastJob keeps the id of the
    // ended one.
    handle->currentJob = 0;
    return TRUE;
}
