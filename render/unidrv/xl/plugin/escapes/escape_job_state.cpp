// The job state that callers read and the values they set: page number, job id and start time,
// the pending duplex flags, the overlay page number, the six values kept for the caller, and the
// switches for discarded output, the booklet size and the logged-in user.
#include <span>

#include "plugin/escapes/escape_call.h"
#include "plugin/escapes/private_escape_codes.h"
#include "plugin/device/xl_pdev.h"

namespace {

static_assert(sizeof(SYSTEMTIME) == 16);

ULONG GetJobTime(EscapeCall& c)
{
    return AnswerBytes(c, &c.pdev.startTime, sizeof c.pdev.startTime);
}

ULONG SetOverlayPageNumber(EscapeCall& c)
{
    if (c.HasInput(1)) {
        c.pdev.overlayPageNumberSet = 1;
        c.pdev.overlayPageNumber = *static_cast<const BYTE*>(c.pvIn);
    }
    return 1;
}

// Asked with an output buffer, though nothing is written to it.
ULONG SetKeepSizeOff(EscapeCall& c)
{
    if (c.HasOutput(sizeof(DWORD))) {
        c.pdev.keepSizeOff = 1;
    }
    return sizeof(DWORD);
}

constexpr PrivateEscapeRow kRows[] = {
    {PRIVESC_GET_PAGE_NUMBER, [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdev.pageNumber; }); }},
    {PRIVESC_GET_JOB_ID, [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdev.jobId; }); }},
    {PRIVESC_GET_JOB_TIME, GetJobTime},
    {PRIVESC_SET_DUPLEX_FLAG1,
     [](EscapeCall& c) -> ULONG {
         c.pdev.pendingDuplexFlags = kPendingDuplexBack;
         return 1;
     }},
    {PRIVESC_SET_DUPLEX_FLAG2,
     [](EscapeCall& c) -> ULONG {
         c.pdev.pendingDuplexFlags |= kPendingDuplexFront;
         return 1;
     }},
    {PRIVESC_SET_OVERLAY_PAGE_NUMBER, SetOverlayPageNumber},
    {PRIVESC_SET_VALUE0, [](EscapeCall& c) { return TakeDword(c, [&](DWORD v) { c.pdev.escapeValue0 = v; }); }},
    {PRIVESC_GET_ONE, [](EscapeCall& c) { return AnswerDword(c, [] { return 1; }); }},
    {PRIVESC_SET_VALUE1, [](EscapeCall& c) { return TakeDword(c, [&](DWORD v) { c.pdev.escapeValue1 = v; }); }},
    {PRIVESC_SET_VALUE2, [](EscapeCall& c) { return TakeDword(c, [&](DWORD v) { c.pdev.escapeValue2 = v; }); }},
    {PRIVESC_SET_VALUE3, [](EscapeCall& c) { return TakeDword(c, [&](DWORD v) { c.pdev.escapeValue3 = v; }); }},
    {PRIVESC_SET_DISCARD_OUTPUT,
     [](EscapeCall& c) { return TakeDword(c, [&](DWORD v) { c.pdev.discardOutput = v != 0 ? 1 : 0; }); }},
    {PRIVESC_SET_KEEP_SIZE_OFF, SetKeepSizeOff},
    {PRIVESC_SET_USE_LOGGED_USER,
     [](EscapeCall& c) { return TakeDword(c, [&](DWORD v) { c.pdev.useLoggedInUser = v != 0 ? 1 : 0; }); }},
    {PRIVESC_SET_PAGE_NUMBER, [](EscapeCall& c) { return TakeDword(c, [&](DWORD v) { c.pdev.pageNumber = v; }); }},
    {PRIVESC_SET_VALUE4, [](EscapeCall& c) { return TakeDword(c, [&](DWORD v) { c.pdev.escapeValue4 = v; }); }},
    {PRIVESC_SET_VALUE5, [](EscapeCall& c) { return TakeDword(c, [&](DWORD v) { c.pdev.escapeValue5 = v; }); }},
    {PRIVESC_GET_VALUE4, [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdev.escapeValue4; }); }},
    {PRIVESC_GET_VALUE5, [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdev.escapeValue5; }); }},
};

}  // namespace

std::span<const PrivateEscapeRow> JobStateEscapeRows()
{
    return kRows;
}
