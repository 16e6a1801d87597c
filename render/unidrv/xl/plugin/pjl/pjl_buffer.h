// The device's PJL text buffer (XlPdev::pjlBuffer): every PJL line is formatted into it and sent at
// once to the spool stream.
#pragma once

#include <cstddef>

#include "win/printoem.h"
#include "win/types.h"

class DriverHelperAdapter;

inline constexpr std::size_t kPjlBufferChars = 2048;

struct PjlBuffer {
    char text[kPjlBufferChars];
};

// Formats into the buffer, always terminated. A text that would not fit is left out whole (the
// buffer is then empty) rather than cut in the middle of a line; false in that case.
bool PjlBufferFormat(PjlBuffer& buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Copies a fixed text into the buffer, with the same rule.
bool PjlBufferCopy(PjlBuffer& buffer, const char* text);

// Sends the buffer's text up to its terminator (at most the buffer's size) through the adapter's
// DrvWriteSpoolBuf; an empty text sends nothing. Answers the adapter's result (S_OK for nothing).
HRESULT PjlBufferSend(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const PjlBuffer& buffer);
