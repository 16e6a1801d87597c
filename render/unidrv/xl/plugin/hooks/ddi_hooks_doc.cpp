// DrvStartDoc: the job's capability model, the job fields and the PJL job identification, then
// Unidrv's own document start.
#include <algorithm>

#include "plugin/hooks/ddi_hooks.h"
#include "plugin/device/hook_device.h"
#include "plugin/device/job_snapshot.h"
#include "plugin/pjl/pjl_job_start.h"
#include "win/local_time.h"

namespace {

void KeepDocumentName(XlPdev& pdev, const WCHAR* name)
{
    constexpr std::size_t capacity = sizeof pdev.documentName / sizeof pdev.documentName[0];
    std::size_t length = 0;
    while (length < capacity - 1 && name[length] != 0) {
        ++length;
    }
    std::copy(name, name + length, pdev.documentName);
    std::fill(pdev.documentName + length, pdev.documentName + capacity, WCHAR{0});
}

}  // namespace

BOOL DrvStartDoc(SURFOBJ* pso, PWSTR pwszDocName, DWORD dwJobId)
{
    try {
        HookDevice device;
        if (!ResolveHookDevice(pso, device) || device.pdev->adapter == nullptr) {
            return FALSE;
        }
        XlPdev& pdev = *device.pdev;
        if (pdev.snapshot == nullptr && CreateLoadedSnapshot(device.pdevobj->hPrinter, pdev.snapshot) != 0) {
            return FALSE;
        }
        pdev.isMono = 0;
        // Every document counts its pages from 1, also the later documents on the same device.
        pdev.pageNumber = 1;
        if (pwszDocName != nullptr) {
            pdev.jobId = dwJobId;
            GetLocalTime(&pdev.startTime);
            KeepDocumentName(pdev, pwszDocName);
            if (!WritePjlJobStart(device.pdevobj, pdev.adapter, &pdev, pdev.snapshot, pdev.pjlBuffer,
                                  pdev.documentName)) {
                return FALSE;
            }
        }
        return CallUnidrv<PFN_DrvStartDoc>(pdev, INDEX_DrvStartDoc, FALSE, pso, pwszDocName, dwJobId);
    } catch (...) {
        return FALSE;
    }
}
