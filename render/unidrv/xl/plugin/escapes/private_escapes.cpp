/*
 * Routes a private escape code to the handler registered for it. HandlePrivateEscape checks the
 * device state, answers support queries itself, finds the code's row among six groups, has the GDL
 * snapshot made when the row asks for it and hands the row's handler one EscapeCall. Dispatch and
 * support queries both go through FindRow, so a row added to a group serves both.
 */
#include "plugin/escapes/private_escapes.h"

#include <array>
#include <cstring>
#include <span>

#include "plugin/escapes/ensure_gdl_snapshot.h"
#include "plugin/escapes/escape_call.h"
#include "plugin/escapes/private_escape_codes.h"
#include "plugin/device/xl_pdev.h"
#include "settings/devmode/private_devmode.h"
#include "win/gdi_escape.h"

namespace {

// The first matching row wins. The local array holds just spans, so the returned pointer is usable
// only while the rows behind them outlive this call.
const PrivateEscapeRow* FindRow(ULONG code)
{
    const std::array<std::span<const PrivateEscapeRow>, 6> groups = {
        JobStateEscapeRows(),  DevmodeCopyEscapeRows(), DevmodeFieldEscapeRows(),
        PredicateEscapeRows(), HandoverEscapeRows(),    PageRecordEscapeRows(),
    };
    for (std::span<const PrivateEscapeRow> rows : groups) {
        for (const PrivateEscapeRow& row : rows) {
            if (row.code == code) {
                return &row;
            }
        }
    }
    return nullptr;
}

// 1 for the codes answered here and for the one code that only Unidrv answers but that callers
// are told is supported; 0 sends the question on to DrvEscape.
ULONG QueryEscapeSupport(ULONG cjIn, const void* pvIn)
{
    if (pvIn == nullptr || cjIn < sizeof(DWORD)) {
        return 0;
    }
    DWORD code = 0;
    // Copied because the caller's buffer need not be aligned for a DWORD.
    std::memcpy(&code, pvIn, sizeof code);
    return code == PRIVESC_UNIDRV_CLAIMED || FindRow(code) != nullptr ? 1 : 0;
}

}  // namespace

ULONG HandlePrivateEscape(PDEVOBJ pdevobj, XlPdev* pdev, ULONG iEsc, ULONG cjIn, PVOID pvIn, ULONG cjOut,
                          PVOID pvOut)
{
    if (pdevobj == nullptr || pdev == nullptr || pdevobj->pOEMDM == nullptr || pdevobj->pPublicDM == nullptr ||
        pdev->adapter == nullptr) {
        return 0;
    }
    try {
        if (iEsc == QUERYESCSUPPORT) {
            return QueryEscapeSupport(cjIn, pvIn);
        }
        const PrivateEscapeRow* row = FindRow(iEsc);
        if (row == nullptr) {
            return 0;
        }
        // The snapshot must exist before the handler runs; an exception while making it also ends
        // in 0.
        if (row->snapshot == EscapeSnapshot::CreateFirst) {
            EnsureGdlSnapshot(pdev, pdevobj);
        }
        EscapeCall call{pdevobj, *pdev, *static_cast<PrivateDevmode*>(pdevobj->pOEMDM), *pdevobj->pPublicDM,
                        pdev->adapter, cjIn, pvIn, cjOut, pvOut};
        return row->handler(call);
    } catch (...) {
        return 0;
    }
}
