// The device's PCL XL page buffer (XlPdev::xlBuffer, xlBufferLength, xlBufferCapacity): own
// drawing, fonts and overlays append to it, DrvSendPage flushes it to the spool stream.
#pragma once

#include <cstddef>

#include "plugin/device/xl_pdev.h"
#include "win/printoem.h"
#include "win/types.h"

// The first allocation, and the least step by which the buffer grows.
inline constexpr std::size_t kXlBufferStep = 0x40000;

// Makes sure that `count` more bytes fit with room to spare: when the pending length plus count
// reaches the capacity, the buffer is replaced by one of capacity + max(count, 256 KiB) bytes
// holding the pending bytes. False, with the buffer as it was, when that cannot be allocated or the
// capacity would pass 32 bits.
bool XlBufferReserve(XlPdev& pdev, std::size_t count);

// Appends `count` bytes (growing the buffer by the rule above); answers the number of bytes
// appended, `count` or 0 when the bytes were dropped.
std::size_t XlBufferAppend(XlPdev& pdev, const BYTE* bytes, std::size_t count);

// The page buffer's sink for every buffered writer: sets *written (when given) to 0, appends the
// bytes to the buffer of the device's record by the rule above and reports them as written. A device
// without a record, or bytes that cannot be held, leave the buffer as it was.
void XlBufferWrite(PDEVOBJ pdevobj, const BYTE* bytes, std::size_t count, std::size_t* written);

// A fresh empty buffer of 256 KiB in place of whatever the record held; false when it cannot be
// allocated (the record then holds no buffer).
bool XlBufferCreate(XlPdev& pdev);

// Frees the buffer and clears its capacity and length.
void XlBufferFree(XlPdev& pdev);
