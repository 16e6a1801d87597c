// The spooler's process-wide state: printers (definition, printer data, jobs), open printer
// handles and the failures set on demand. One lock guards all of it; every entry point takes it.
#pragma once

#include <cstdio>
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

struct Printer {
    PrinterDefinition definition;
    std::vector<SpoolJob> jobs;
    PrinterExtras extras;
    std::unique_ptr<char[]> spoolBuffer;  // the spool file's buffer, closed before it goes
    std::unique_ptr<std::FILE, FileCloser> spoolFile;  // set: jobs are written here, not held
    bool spoolFileFailed = false;
};

struct PrinterHandle {
    std::shared_ptr<Printer> printer;
    ACCESS_MASK access = PRINTER_ACCESS_USE;
    DWORD currentJob = 0;  // 0: no document started
    DWORD lastJob = 0;     // the job whose bytes JobBytes answers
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
