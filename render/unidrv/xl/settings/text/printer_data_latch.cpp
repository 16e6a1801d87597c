#include "settings/text/printer_data_latch.h"

#include <atomic>

#include "win/errors.h"
#include "win/spooler.h"

namespace {

enum : LONG { kNothingWritten = 0, kFirstWriteFailed = 1, kFirstWriteSucceeded = 2 };

// No lock: the change from "nothing written" is one compare-and-swap, so exactly one first
// write decides the state.
std::atomic<LONG> g_latch{kNothingWritten};

}  // namespace

DWORD SetPrinterDataLatched(HANDLE printer, LPCWSTR valueName, DWORD type, const BYTE* data, DWORD size)
{
    const LONG state = g_latch.load();
    if (state == kFirstWriteFailed) {
        return ERROR_ACCESS_DENIED;
    }
    const DWORD result =
        SetPrinterDataW(printer, const_cast<LPWSTR>(valueName), type, const_cast<LPBYTE>(data), size);
    if (state == kNothingWritten) {
        LONG expected = kNothingWritten;
        g_latch.compare_exchange_strong(expected, result == ERROR_SUCCESS ? kFirstWriteSucceeded : kFirstWriteFailed);
    }
    return result;
}

void ResetPrinterDataLatchForTesting() { g_latch.store(kNothingWritten); }
