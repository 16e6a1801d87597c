// Texts that callers hand over for the job: the account number and credentials and the colour
// profile name, each taken only as a whole field, and a free string kept until the caller
// replaces it or the device goes away.
#include <cstddef>
#include <cstring>
#include <new>
#include <span>

#include "plugin/escapes/escape_call.h"
#include "plugin/escapes/private_escape_codes.h"
#include "plugin/device/xl_pdev.h"

namespace {

// The caller's bytes are the whole field, stored as received; any other size stores nothing, so
// a field is never half old and half new. The answer is the field's size either way.
template <std::size_t N>
ULONG TakeWholeField(const EscapeCall& c, WCHAR (&field)[N])
{
    constexpr ULONG size = sizeof field;
    if (c.pvIn != nullptr && c.cjIn == size) {
        std::memcpy(field, c.pvIn, size);
    }
    return size;
}

ULONG SetString(EscapeCall& c)
{
    if (c.cjIn == 0 || c.pvIn == nullptr) {
        return c.cjIn;
    }
    // One byte beyond the caller's keeps the copy terminated for any reader; escapeStringSize
    // stays the caller's count. A failed allocation keeps the old string.
    BYTE* copy = new (std::nothrow) BYTE[std::size_t{c.cjIn} + 1];
    if (copy == nullptr) {
        return 0;
    }
    std::memcpy(copy, c.pvIn, c.cjIn);
    copy[c.cjIn] = 0;
    delete[] c.pdev.escapeString;
    c.pdev.escapeString = copy;
    c.pdev.escapeStringSize = c.cjIn;
    return c.cjIn;
}

// The text up to its first NUL or the end of the stored bytes, handed back with a NUL.
ULONG GetString(EscapeCall& c)
{
    const BYTE* stored = c.pdev.escapeString;
    if (stored == nullptr) {
        return 0;
    }
    const void* nul = std::memchr(stored, 0, c.pdev.escapeStringSize);
    const ULONG length = nul != nullptr ? static_cast<ULONG>(static_cast<const BYTE*>(nul) - stored)
                                        : c.pdev.escapeStringSize;
    const ULONG answer = length + 1;
    if (c.HasOutput(answer)) {
        std::memcpy(c.pvOut, stored, length);
        static_cast<BYTE*>(c.pvOut)[length] = 0;
    }
    return answer;
}

constexpr PrivateEscapeRow kRows[] = {
    {PRIVESC_SET_STRING, SetString},
    {PRIVESC_GET_STRING, GetString},
    {PRIVESC_SET_ACCOUNT_NUMBER, [](EscapeCall& c) { return TakeWholeField(c, c.pdev.accountNumber); }},
    {PRIVESC_SET_USER_NAME, [](EscapeCall& c) { return TakeWholeField(c, c.pdev.userName); }},
    {PRIVESC_SET_ACCOUNT_ID, [](EscapeCall& c) { return TakeWholeField(c, c.pdev.accountId); }},
    {PRIVESC_SET_DEPARTMENT, [](EscapeCall& c) { return TakeWholeField(c, c.pdev.departmentNumber); }},
    {PRIVESC_SET_COLOR_PROFILE, [](EscapeCall& c) { return TakeWholeField(c, c.pdev.colorProfileName); }},
};

}  // namespace

std::span<const PrivateEscapeRow> HandoverEscapeRows()
{
    return kRows;
}
