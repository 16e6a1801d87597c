/*
 * Settles an information call's arguments before anything is packed, then reports the packed size
 * and decides whether the caller's buffer may be filled.
 */
#include "spooler/info_call.h"

#include "win/errors.h"

namespace standin::detail {

PrinterHandle* CheckInfoCall(SpoolerState& state, HANDLE printer, LPDWORD needed, bool levelKnown)
{
    PrinterHandle* handle = FindHandle(state, printer);
    if (handle == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (needed == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!levelKnown) {
        SetLastError(ERROR_INVALID_LEVEL);
        return nullptr;
    }
    return handle;
}

bool CallerBufferFits(std::size_t size, const BYTE* buffer, DWORD bufferSize, LPDWORD needed)
{
    *needed = static_cast<DWORD>(size);
    // The size is tested before the pointer, so a sizing call with a null buffer and 0 bytes gets
    // ERROR_INSUFFICIENT_BUFFER with *needed already set.
    if (bufferSize < size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    if (buffer == nullptr) {
        SetLastError(ERROR_INVALID_USER_BUFFER);
        return false;
    }
    return true;
}

}  // namespace standin::detail
