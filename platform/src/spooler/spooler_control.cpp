// The spooler's control API (standin/spooler.h).
#include <cstdio>
#include <cstring>
#include <memory>

#include <shared_mutex>
#include <utility>

#include "spooler/spooler_state.h"

namespace standin {

using namespace detail;

// Builds the value as raw UTF-16 bytes, so the size counts bytes and not characters: "ab" gives 6
// bytes with the terminator and 4 without. Empty text without a terminator gives a value with no
// bytes.
PrinterDataValue PrinterDataValue::String(std::u16string_view name, std::u16string_view text, bool withTerminator)
{
    std::u16string characters(text);
    std::size_t count = characters.size() + (withTerminator ? 1 : 0);  // c_str() holds the terminator
    std::vector<BYTE> bytes(count * sizeof(char16_t));
    // An empty vector's data() may be null, which memcpy must not be given even for a size of
    // zero.
    if (!bytes.empty()) {
        std::memcpy(bytes.data(), characters.c_str(), bytes.size());
    }
    return {std::u16string(name), REG_SZ, std::move(bytes)};
}

// The bytes are a plain copy of the DWORD in the host's byte order.
PrinterDataValue PrinterDataValue::Dword(std::u16string_view name, DWORD value)
{
    std::vector<BYTE> bytes(sizeof(DWORD));
    std::memcpy(bytes.data(), &value, sizeof(DWORD));
    return {std::u16string(name), REG_DWORD, std::move(bytes)};
}

PrinterDataValue PrinterDataValue::Binary(std::u16string_view name, std::vector<BYTE> bytes)
{
    return {std::u16string(name), REG_BINARY, std::move(bytes)};
}

// Refuses an empty name and a name already present under FindPrinter's comparison, which ignores
// ASCII case. Names thus stay unique, and FindPrinter can stop at its first match.
bool AddPrinter(PrinterDefinition printer)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    if (printer.name.empty() || FindPrinter(state, printer.name)) {
        return false;
    }
    auto entry = std::make_shared<Printer>();
    entry->definition = std::move(printer);
    state.printers.push_back(std::move(entry));
    return true;
}

bool RemovePrinter(std::u16string_view name)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    auto printer = FindPrinter(state, name);
    if (!printer) {
        return false;
    }
    // Its handles fail from now on, also for a writer that has its handle at hand.
    FlushWrites(state, *printer);
    // The handles stay in the map; FindHandle answers null for them once the printer has left the
    // list. A writer can be reached without the spooler's lock, so its open flag has to change
    // under its own lock. The handles' shared pointers keep the Printer object alive after the
    // erase.
    for (auto& [id, handle] : state.handles) {
        if (handle.printer == printer) {
            std::lock_guard writing(handle.writer->lock);
            handle.writer->open = false;
        }
    }
    std::erase(state.printers, printer);
    return true;
}

std::optional<PrinterDataValue> PrinterData(std::u16string_view printer, std::u16string_view valueName)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    auto found = FindPrinter(state, printer);
    if (!found) {
        return std::nullopt;
    }
    // FindValue points into the printer's own data, so the value is copied before the lock is
    // released.
    const PrinterDataValue* value = FindValue(*found, valueName);
    return value ? std::optional(*value) : std::nullopt;
}

std::vector<SpoolJob> PrinterJobs(std::u16string_view printer)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    auto found = FindPrinter(state, printer);
    if (!found) {
        return {};
    }
    // Bytes may still sit in the handles' writers, so they are moved into the jobs before the
    // copy. This changes jobs of several handles and needs the lock held whole.
    FlushWrites(state, *found);
    return std::vector<SpoolJob>(found->jobs.begin(), found->jobs.end());
}

// Answers the bytes of the handle's lastJob, after moving in what its writer still holds. An
// unknown handle and a job that is not found both give an empty vector.
std::vector<BYTE> JobBytes(HANDLE printer)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    PrinterHandle* handle = FindHandle(state, printer);
    if (handle == nullptr) {
        return {};
    }
    FlushWrites(*handle);
    const SpoolJob* job = FindJob(*handle->printer, handle->lastJob);
    return job ? job->bytes : std::vector<BYTE>();
}

std::vector<SpoolJob> HandleJobs(HANDLE printer)
{
    auto& state = Spooler();
    // Shared: only this handle's writer changes these jobs' bytes, and its lock is held.
    std::shared_lock guard(state.lock);
    PrinterHandle* handle = FindHandle(state, printer);
    std::vector<SpoolJob> jobs;
    if (handle != nullptr) {
        std::lock_guard writing(handle->writer->lock);
        FlushWritesLocked(*handle);
        for (DWORD id : handle->jobs) {
            // Ids whose job the printer no longer has are skipped, so the result can be shorter
            // than the handle's list.
            if (const SpoolJob* job = FindJob(*handle->printer, id)) {
                jobs.push_back(*job);
            }
        }
    }
    return jobs;
}

bool SpoolToFile(std::u16string_view printer, const std::filesystem::path& file)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    auto found = FindPrinter(state, printer);
    if (!found) {
        return false;
    }
    // The spooler's lock is not enough here, as handles also write to this file under
    // spoolFileLock. It is taken after the spooler's lock, and spooling changes together with the
    // file. A failed open leaves spooling false.
    std::lock_guard fileGuard(found->spoolFileLock);
    const bool opened = found->spoolFile.Open(file);
    found->spooling = opened;
    return opened;
}

bool EndSpoolToFile(std::u16string_view printer)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    auto found = FindPrinter(state, printer);
    if (!found) {
        return false;
    }
    std::lock_guard fileGuard(found->spoolFileLock);
    found->spooling = false;
    // False also when no file was open or an earlier write to it failed.
    return found->spoolFile.Close();
}

namespace {

// Puts `file` in the handle's place and gives back what was there; false for an unknown handle.
// The files are opened and closed (their bytes written out) outside the spooler's lock, so that
// other jobs' calls do not wait for the disk.
bool SwapSpoolFile(HANDLE printer, SpoolFile& file)
{
    auto& state = Spooler();
    std::shared_lock guard(state.lock);  // the file is the handle writer's
    PrinterHandle* handle = FindHandle(state, printer);
    if (handle == nullptr) {
        return false;
    }
    std::lock_guard writing(handle->writer->lock);
    std::swap(handle->writer->spoolFile, file);
    return true;
}

}  // namespace

bool SpoolToFile(HANDLE printer, const std::filesystem::path& file)
{
    {
        auto& state = Spooler();
        std::shared_lock guard(state.lock);
        // Checked before opening, because opening with "wb" creates or empties the file, which
        // must not happen for an unknown handle.
        if (FindHandle(state, printer) == nullptr) {
            return false;
        }
    }
    SpoolFile opened;
    // The handle may have been closed while no lock was held, so SwapSpoolFile looks it up again.
    // If that fails, the new file is closed as `opened` goes out of scope.
    if (!opened.Open(file) || !SwapSpoolFile(printer, opened)) {
        return false;
    }
    opened.Close();  // the handle's earlier file
    return true;
}

bool EndSpoolToFile(HANDLE printer)
{
    // Swapping in an empty SpoolFile takes the handle's file away, and Close then runs with no
    // lock held. An unknown handle, no open file or a failed write gives false.
    SpoolFile ended;
    return SwapSpoolFile(printer, ended) && ended.Close();
}

// The error stays set until the next call or until ResetSpooler puts it back to 0.
void SetWritePrinterFailure(DWORD error)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    state.writePrinterFailure = error;
}

void SetEndDocPrinterFailure(DWORD error)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    state.endDocPrinterFailure = error;
}

void SetPrinterDataFailure(DWORD error)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    state.setPrinterDataFailure = error;
}

void ResetSpooler()
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    // Writers are shared objects that can outlive the map entry, for instance in a thread's cache.
    // They are marked closed before the handles are cleared, so that such a thread can see that
    // its handle is gone.
    for (auto& [id, handle] : state.handles) {
        std::lock_guard writing(handle.writer->lock);
        handle.writer->open = false;
    }
    state.handles.clear();
    state.printers.clear();
    // Ids can start at 1 again because the old jobs went with their printers; FindJob needs
    // ascending ids within a printer. nextHandle is left as it is.
    state.nextJobId = 1;
    state.writePrinterFailure = 0;
    state.endDocPrinterFailure = 0;
    state.setPrinterDataFailure = 0;
    state.extras = SpoolerExtras();
}

}  // namespace standin
