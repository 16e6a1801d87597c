// The spooler's process-wide state: printers (definition, printer data, jobs), open printer
// handles and the failures set on demand. One lock guards all of it; every entry point takes it,
// shared where it only reads. WritePrinter, which jobs running side by side call for every few
// bytes, takes none: it finds its handle's writer (by a cache of the calling thread) and writes
// under the writer's own lock; what it wrote joins the job whenever the job is read or ended.
#pragma once

#include <atomic>
#include <cstdio>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <vector>

#include "spooler/spooler_extras.h"
#include "standin/spooler.h"

namespace standin::detail {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A host file that jobs are spooled to instead of being held in memory.
struct SpoolFile {
    std::unique_ptr<char[]> buffer;  // the file's buffer, closed before it goes
    std::unique_ptr<std::FILE, FileCloser> file;
    bool failed = false;
    int failure = 0;  // errno of the first write that failed

    bool Open(const std::filesystem::path& path);
    // Writes out and closes the file; false when a write failed or there was no file (errno then
    // says why).
    bool Close();
    bool Write(const BYTE* bytes, DWORD size);
    explicit operator bool() const { return file != nullptr; }
};

struct Printer {
    PrinterDefinition definition;
    std::deque<SpoolJob> jobs;  // in the order of their ids; a job stays where it is
    PrinterExtras extras;
    SpoolFile spoolFile;  // open: the printer's jobs are written here, not held
    std::mutex spoolFileLock;  // spoolFile, which the printer's handles write to at once
    std::atomic<bool> spooling{false};  // spoolFile is open
};

// What a write through one handle needs, reached without the spooler's lock.
struct HandleWriter {
    std::mutex lock;
    bool open = true;          // false once the handle is closed or its printer removed
    DWORD job = 0;             // the document being written (the handle's currentJob)
    std::vector<BYTE> bytes;   // written and not yet moved into the job
    std::uint64_t size = 0;    // likewise
    SpoolFile spoolFile;       // open: this handle's jobs are written here (before the printer's file)
    std::shared_ptr<Printer> printer;
};

struct PrinterHandle {
    std::shared_ptr<Printer> printer;
    ACCESS_MASK access = PRINTER_ACCESS_USE;
    DWORD currentJob = 0;  // 0: no document started
    DWORD lastJob = 0;     // the job whose bytes JobBytes answers
    std::vector<DWORD> jobs;  // every job started through this handle
    std::shared_ptr<HandleWriter> writer = std::make_shared<HandleWriter>();
};

struct SpoolerState {
    // Shared by the calls that only read; a call that changes something waits until no reader
    // holds it (readers go first: a job's many reads do not queue behind another job's start).
    std::shared_mutex lock;
    std::vector<std::shared_ptr<Printer>> printers;
    std::map<HANDLE, PrinterHandle> handles;
    UINT_PTR nextHandle = 0x5000;
    DWORD nextJobId = 1;
    std::atomic<DWORD> writePrinterFailure{0};
    DWORD endDocPrinterFailure = 0;
    DWORD setPrinterDataFailure = 0;
    SpoolerExtras extras;
};

SpoolerState& Spooler();

std::shared_ptr<Printer> FindPrinter(SpoolerState& state, std::u16string_view name);
// The open handle, provided its printer still exists; null otherwise.
PrinterHandle* FindHandle(SpoolerState& state, HANDLE handle);
SpoolJob* FindJob(Printer& printer, DWORD id);
// Moves what was written through the handle into its job: with the spooler's lock held whole, or
// shared when the caller then reads only this handle's jobs, holding the writer's lock
// (FlushWritesLocked: the writer's lock held already).
void FlushWrites(PrinterHandle& handle);
void FlushWritesLocked(PrinterHandle& handle);
// Every handle of the printer flushed.
void FlushWrites(SpoolerState& state, const Printer& printer);
PrinterDataValue* FindValue(Printer& printer, std::u16string_view name);

}  // namespace standin::detail
