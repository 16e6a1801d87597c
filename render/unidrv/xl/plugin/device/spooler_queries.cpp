/*
 * Reads a printer's port name with two GetPrinterW calls, one for the size and one for the data.
 * The name is copied out because pPortName points into the local buffer.
 */
#include "plugin/device/spooler_queries.h"

#include <vector>

#include "win/errors.h"
#include "win/spooler.h"

bool GetPrinterPortName(HANDLE printer, std::u16string& port)
{
    port.clear();
    if (printer == nullptr) {
        return false;
    }
    try {
        DWORD needed = 0;
        // The sizing call is expected to fail with ERROR_INSUFFICIENT_BUFFER; success or another
        // error leaves no size to work with.
        if (GetPrinterW(printer, 2, nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
            needed < sizeof(PRINTER_INFO_2W)) {
            return false;
        }
        // Whole records, so that the structure at the front is aligned; its strings follow it.
        std::vector<PRINTER_INFO_2W> buffer((needed + sizeof(PRINTER_INFO_2W) - 1) / sizeof(PRINTER_INFO_2W));
        if (!GetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(buffer.data()),
                         static_cast<DWORD>(buffer.size() * sizeof(PRINTER_INFO_2W)), &needed)) {
            return false;
        }
        const LPWSTR name = buffer.front().pPortName;
        if (name == nullptr) {
            return false;
        }
        port = name;
        return true;
    } catch (...) {
        port.clear();
        return false;
    }
}
