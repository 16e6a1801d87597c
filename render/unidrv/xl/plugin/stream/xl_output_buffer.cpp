/*
 * Keeps the page's pending bytes in one heap block owned by the device record. Writers come in
 * through XlBufferWrite, which finds the record and calls XlBufferAppend, which in turn has
 * XlBufferReserve make room before copying. Pointers into the block go stale when it grows.
 */
#include "plugin/stream/xl_output_buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr std::size_t kMaxCapacity = std::numeric_limits<DWORD>::max();

}  // namespace

bool XlBufferReserve(XlPdev& pdev, std::size_t count)
{
    const std::size_t length = pdev.xlBufferLength;
    const std::size_t capacity = pdev.xlBufferCapacity;
    // Compared by subtraction so that the sum cannot overflow where size_t has 32 bits.
    if (count > kMaxCapacity - length) {
        return false;
    }
    // An exact fit grows too: 0x3FFF0 pending bytes plus 0x10 reach 0x40000, so the capacity
    // becomes 0x80000.
    if (length + count < capacity) {
        return true;
    }
    const std::size_t step = std::max(count, kXlBufferStep);
    if (step > kMaxCapacity - capacity) {
        return false;
    }
    const std::size_t newCapacity = capacity + step;
    BYTE* grown = new (std::nothrow) BYTE[newCapacity];
    if (grown == nullptr) {
        return false;
    }
    if (length != 0) {
        std::memcpy(grown, pdev.xlBuffer, length);
    }
    // The old block goes only after the copy, so the failure exits above leave the pending bytes
    // intact.
    delete[] pdev.xlBuffer;
    pdev.xlBuffer = grown;
    pdev.xlBufferCapacity = static_cast<DWORD>(newCapacity);
    return true;
}

std::size_t XlBufferAppend(XlPdev& pdev, const BYTE* bytes, std::size_t count)
{
    if (count != 0 && bytes == nullptr) {
        return 0;
    }
    if (!XlBufferReserve(pdev, count)) {
        return 0;
    }
    if (count != 0) {
        std::memcpy(pdev.xlBuffer + pdev.xlBufferLength, bytes, count);
    }
    pdev.xlBufferLength += static_cast<DWORD>(count);
    return count;
}

void XlBufferWrite(PDEVOBJ pdevobj, const BYTE* bytes, std::size_t count, std::size_t* written)
{
    if (written != nullptr) {
        *written = 0;
    }
    if (pdevobj == nullptr || pdevobj->pdevOEM == nullptr) {
        return;
    }
    const std::size_t appended = XlBufferAppend(*static_cast<XlPdev*>(pdevobj->pdevOEM), bytes, count);
    if (written != nullptr) {
        *written = appended;
    }
}

bool XlBufferCreate(XlPdev& pdev)
{
    // Releases an earlier block first, so the record's pointer must be null or owned by it.
    XlBufferFree(pdev);
    pdev.xlBuffer = new (std::nothrow) BYTE[kXlBufferStep];
    if (pdev.xlBuffer == nullptr) {
        return false;
    }
    pdev.xlBufferCapacity = static_cast<DWORD>(kXlBufferStep);
    return true;
}

void XlBufferFree(XlPdev& pdev)
{
    delete[] pdev.xlBuffer;
    pdev.xlBuffer = nullptr;
    pdev.xlBufferCapacity = 0;
    pdev.xlBufferLength = 0;
}
