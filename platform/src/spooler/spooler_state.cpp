/*
 * Finds printers, handles, jobs and printer data values in the process-wide spooler state, and
 * moves buffered writes into their jobs. The lookups take no lock themselves, so the caller holds
 * the spooler's lock while using them. Written bytes collect in a handle's writer until a flush
 * appends them to the job. SpoolFile covers the other route, where bytes go to a host file and the
 * first failure is kept until the file is closed.
 */
#include "spooler/spooler_state.h"

#include <algorithm>
#include <cerrno>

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
    // A removed printer's handles are still in the map, so finding the entry is not enough.
    const bool printerExists = std::find(state.printers.begin(), state.printers.end(), it->second.printer) !=
                               state.printers.end();
    return printerExists ? &it->second : nullptr;
}

SpoolJob* FindJob(Printer& printer, DWORD id)
{
    // Every write looks its job up, and a printer shared by many jobs keeps them all.
    const auto found = std::lower_bound(printer.jobs.begin(), printer.jobs.end(), id,
                                        [](const SpoolJob& job, DWORD wanted) { return job.id < wanted; });
    // lower_bound gives the first id not below the wanted one: with ids 3, 5 and 9, asking for 6
    // lands on 9, which is no match and gives null.
    return found != printer.jobs.end() && found->id == id ? &*found : nullptr;
}

void FlushWrites(PrinterHandle& handle)
{
    std::lock_guard guard(handle.writer->lock);
    FlushWritesLocked(handle);
}

void FlushWritesLocked(PrinterHandle& handle)
{
    HandleWriter& writer = *handle.writer;
    if (writer.job == 0 || (writer.size == 0 && writer.bytes.empty())) {
        return;
    }
    if (SpoolJob* job = FindJob(*handle.printer, writer.job)) {
        job->bytes.insert(job->bytes.end(), writer.bytes.begin(), writer.bytes.end());
        job->size += writer.size;
    }
    // Emptied even when the job was not found, so that these bytes cannot end up in a later job.
    writer.bytes.clear();
    writer.size = 0;
}

void FlushWrites(SpoolerState& state, const Printer& printer)
{
    for (auto& [id, handle] : state.handles) {
        if (handle.printer.get() == &printer) {
            FlushWrites(handle);
        }
    }
}

bool SpoolFile::Open(const std::filesystem::path& path)
{
    // The new file is opened first, then reset closes the earlier one, which still needs the old
    // buffer; the buffer may be replaced only after that.
    file.reset(std::fopen(path.c_str(), "wb"));
    failed = false;
    failure = 0;
    if (file) {
        // The plug-in writes in blocks of a few kilobytes: fewer, larger writes.
        constexpr std::size_t kBufferBytes = 256 * 1024;
        buffer = std::make_unique<char[]>(kBufferBytes);
        std::setvbuf(file.get(), buffer.get(), _IOFBF, kBufferBytes);
    }
    return file != nullptr;
}

bool SpoolFile::Close()
{
    if (!file) {
        return false;
    }
    // The stream is released only once the flush has succeeded; otherwise the reset below closes
    // it. The error is saved before that, since closing can change errno.
    const bool ok = !failed && std::fflush(file.get()) == 0 && std::fclose(file.release()) == 0;
    const int why = failure != 0 ? failure : errno;
    file.reset();
    failed = false;
    failure = 0;
    if (!ok) {
        errno = why;
    }
    return ok;
}

// Needs an open file. After the first failure nothing more is written and each call returns false
// until the file is reopened or closed.
bool SpoolFile::Write(const BYTE* bytes, DWORD size)
{
    if (!failed && std::fwrite(bytes, 1, size, file.get()) != size) {
        failed = true;
        failure = errno;
    }
    return !failed;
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
