// GetJobW level 1 and the job owners set through the control API.
#include "spooler/info_call.h"
#include "spooler/info_packer.h"
#include <shared_mutex>

#include "spooler/spooler_state.h"
#include "standin/identity.h"
#include "win/errors.h"

using namespace standin;
using namespace standin::detail;

namespace {

// GetJobW runs this twice, first with a null buffer to count and then to fill. Both passes must
// add the same strings in the same order, or the size checked would not be the size written.
std::size_t PackJob1(const Printer& printer, const SpoolJob& job, DWORD position, BYTE* buffer)
{
    InfoPacker packer(sizeof(JOB_INFO_1W), buffer);
    JOB_INFO_1W info{};
    info.JobId = job.id;
    info.pPrinterName = packer.Add(printer.definition.name);
    info.pMachineName = packer.Add(ComputerName());
    auto owner = printer.extras.jobOwners.find(job.id);
    // An owner set with SetJobOwner takes precedence over the current user's name.
    info.pUserName = packer.Add(owner != printer.extras.jobOwners.end() ? std::optional(owner->second) : UserName());
    info.pDocument = packer.Add(job.documentName);
    info.pDatatype = packer.Add(std::u16string(u"RAW"));
    info.pStatus = nullptr;
    info.Status = job.ended ? JOB_STATUS_COMPLETE : JOB_STATUS_SPOOLING;
    info.Priority = 1;
    info.Position = position;
    info.TotalPages = 0;
    info.PagesPrinted = 0;
    GetSystemTime(&info.Submitted);
    packer.Store(info);
    return packer.Size();
}

}  // namespace

extern "C" BOOL GetJobW(HANDLE printer, DWORD jobId, DWORD level, LPBYTE jobInfo, DWORD bufferSize, LPDWORD needed)
{
    auto& state = Spooler();
    std::shared_lock guard(state.lock);  // reads only
    PrinterHandle* handle = CheckInfoCall(state, printer, needed, level == 1);
    if (handle == nullptr) {
        return FALSE;
    }
    const Printer& entry = *handle->printer;
    const SpoolJob* job = nullptr;
    DWORD position = 0;
    // The position counts from 1 through the printer's list, ended jobs included: the third entry
    // reports 3.
    for (const auto& candidate : entry.jobs) {
        ++position;
        if (candidate.id == jobId) {
            job = &candidate;
            break;
        }
    }
    // An unknown job id fails before *needed is written.
    if (job == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The shared lock is held from the counting pass through the filling pass, so the strings
    // cannot change length in between.
    if (!CallerBufferFits(PackJob1(entry, *job, position, nullptr), jobInfo, bufferSize, needed)) {
        return FALSE;
    }
    PackJob1(entry, *job, position, jobInfo);
    return TRUE;
}

namespace standin {

// False when the printer or the job is unknown. A second call replaces the owner, and an empty
// owner is reported as an empty string, not as the current user.
bool SetJobOwner(std::u16string_view printer, DWORD jobId, std::u16string owner)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    auto found = FindPrinter(state, printer);
    if (!found || FindJob(*found, jobId) == nullptr) {
        return false;
    }
    found->extras.jobOwners[jobId] = std::move(owner);
    return true;
}

}  // namespace standin
