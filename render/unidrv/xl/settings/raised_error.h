// The system's internal failure: a 32-bit error value (a Win32 error number or an HRESULT) raised
// as an exception and caught where a result must be answered. Allocation failures raise
// std::bad_alloc instead.
#pragma once

#include "win/types.h"

struct RaisedError {
    LONG code;
};

[[noreturn]] inline void RaiseError(LONG code) { throw RaisedError{code}; }
