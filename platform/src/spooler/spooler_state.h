// The spooler's process-wide state: printers (definition, printer data, jobs), open printer
// handles and the failures set on demand. One lock guards all of it; every entry point takes it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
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

    bool Open(const std::filesystem::path& path);
    // Writes out and closes the file; false when a write failed or there was no file.
    bool Close();
    bool Write(const BYTE* bytes, DWORD size);
    explicit operator bool() const { return file != nullptr; }
};

struct Printer {
    PrinterDefinition definition;
    std::vector<SpoolJob> jobs;  // in the order of their ids
    PrinterExtras extras;
    SpoolFile spoolFile;  // open: the printer's jobs are written here, not held
};

struct PrinterHandle {
    std::shared_ptr<Printer> printer;
    ACCESS_MASK access = PRINTER_ACCESS_USE;
    DWORD currentJob = 0;  // 0: no document started
    DWORD lastJob = 0;     // the job whose bytes JobBytes answers
    std::vector<DWORD> jobs;  // every job started through this handle
    SpoolFile spoolFile;  // open: this handle's jobs are written here (before the printer's file)
};

struct SpoolerState {
    std::mutex lock;
    std::vector<std::shared_ptr<Printer>> printers;
    std::map<HANDLE, PrinterHandle> handles;
    UINT_PTR nextHandle = 0x5000;
    DWORD nextJobId = 1;
    DWORD writePrinterFailure = 0;
    DWORD setPrinterDataFailure = 0;
    SpoolerExtras extras;
};

SpoolerState& Spooler();

std::shared_ptr<Printer> FindPrinter(SpoolerState& state, std::u16string_view name);
// The open handle, provided its printer still exists; null otherwise.
PrinterHandle* FindHandle(SpoolerState& state, HANDLE handle);
SpoolJob* FindJob(Printer& printer, DWORD id);
PrinterDataValue* FindValue(Printer& printer, std::u16string_view name);

}  // namespace standin::detail
