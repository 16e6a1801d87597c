// Copies of the job's DEVMODE parts for the caller: the public DEVMODE, the private part when its
// header is right, and either watermark record.
#include <span>

#include "plugin/escapes/escape_call.h"
#include "plugin/escapes/private_escape_codes.h"
#include "settings/devmode/private_devmode.h"

namespace {

ULONG GetPublicDevmode(EscapeCall& c)
{
    // The public part only: dmSize bytes, without the driver's extra bytes behind it.
    return AnswerBytes(c, &c.dm, c.dm.dmSize);
}

ULONG GetPrivateDevmode(EscapeCall& c)
{
    const PrivateDevmode& pdm = c.pdm;
    const bool headerRight = pdm.dwSize == kPrivateDevmodeSize && pdm.dwSignature == kPrivateDevmodeSignature &&
                             pdm.dwVersion == kPrivateDevmodeVersion;
    if (headerRight) {
        return AnswerBytes(c, &pdm, kPrivateDevmodeSize);
    }
    return kPrivateDevmodeSize;
}

constexpr PrivateEscapeRow kRows[] = {
    {PRIVESC_GET_PUBLIC_DEVMODE, GetPublicDevmode},
    {PRIVESC_GET_PRIVATE_DEVMODE, GetPrivateDevmode},
    {PRIVESC_GET_WATERMARK1,
     [](EscapeCall& c) { return AnswerBytes(c, &c.pdm.Watermark1, sizeof c.pdm.Watermark1); }},
    {PRIVESC_GET_WATERMARK2,
     [](EscapeCall& c) { return AnswerBytes(c, &c.pdm.Watermark2, sizeof c.pdm.Watermark2); }},
};

}  // namespace

std::span<const PrivateEscapeRow> DevmodeCopyEscapeRows()
{
    return kRows;
}
