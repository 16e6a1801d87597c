// The checks and the size protocol that the spooler's information calls share.
#pragma once

#include <cstddef>

#include "spooler/spooler_state.h"
#include "win/types.h"

namespace standin::detail {

// The opening checks of a Get...W call, in their order: the handle (ERROR_INVALID_HANDLE), the
// size pointer (ERROR_INVALID_PARAMETER), the level (ERROR_INVALID_LEVEL). The open handle, or
// null with the last error set. Called with the state's lock held.
PrinterHandle* CheckInfoCall(SpoolerState& state, HANDLE printer, LPDWORD needed, bool levelKnown);

// Sets *needed to `size`; whether `buffer` can take that many bytes. A smaller buffer is
// ERROR_INSUFFICIENT_BUFFER, a null one ERROR_INVALID_USER_BUFFER (in that order).
bool CallerBufferFits(std::size_t size, const BYTE* buffer, DWORD bufferSize, LPDWORD needed);

}  // namespace standin::detail
