// WritePjlJobStart: the PJL lines that open every job.
#include "plugin/pjl/pjl_job_start.h"

#include <string>

#include "plugin/pjl/pjl_job_start_lines.h"
#include "plugin/pjl/pjl_writer.h"
#include "plugin/device/xl_pdev.h"

namespace {

// The escape character and "%-12345X" (universal exit language), then the job line.
constexpr const char* kJobStartLine = "\x1B%%-12345X@PJL JOB\n";

}  // namespace

int WritePjlJobStart(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, XlPdev* pdev, GdlSnapshot* snapshot,
                     PjlBuffer* buffer, const WCHAR* documentName)
{
    PjlWriter writer;
    if (pdev == nullptr || snapshot == nullptr || documentName == nullptr ||
        !OpenPjlWriter(pdevobj, adapter, snapshot, buffer, writer)) {
        return 0;
    }
    try {
        writer.Write(kJobStartLine);
        if (writer.UsesUtf8()) {
            writer.Write("@PJL SET STRINGCODESET=UTF8\n");
        }
        WritePjlUserName(writer, pdev->jobId);
        writer.Write("@PJL SET LMULTIPAGEPRINT=OFF\n");
        WritePjlComment(writer);

        const PjlHostIdentity identity = ReadPjlHostIdentity(writer);
        WritePjlHostIdentity(writer, identity);
        writer.Write("@PJL SET LHOSTJOBID=\"%u\"\n", static_cast<unsigned>(pdev->jobId));
        WritePjlAccountNumber(writer, *pdev);
        WritePjlAccountCredentials(writer, *pdev, identity);

        const std::string jobName = PjlQuotedText(writer, documentName, std::u16string::npos, kPjlJobNameBytes);
        writer.Write("@PJL SET JOBNAME=\"%s\"\n", jobName.c_str());
    } catch (...) {
        // Lines not yet written are left out; the job goes on.
    }
    return 1;
}
