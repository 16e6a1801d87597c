/*
 * Reads single values from the printer's spooler data and turns every failure into an empty
 * optional, exceptions in the text reader included. Both readers offer the spooler a buffer of
 * fixed size and do not retry with a larger one, so a value that is too long counts as missing.
 */
#include "plugin/pjl/printer_data_values.h"

#include <algorithm>
#include <vector>

#include "common/text/wide_field.h"
#include "win/errors.h"
#include "win/spooler.h"

std::optional<BYTE> ReadPrinterDataByte(HANDLE printer, const WCHAR* name)
{
    if (printer == nullptr || name == nullptr) {
        return std::nullopt;
    }
    BYTE value = 0;
    DWORD type = 0;
    DWORD needed = 0;
    // With one byte offered, a longer value fails with ERROR_MORE_DATA. A successful call that
    // reports no bytes would leave only the initial 0, so it is refused too.
    if (GetPrinterDataW(printer, const_cast<WCHAR*>(name), &type, &value, sizeof value, &needed) != ERROR_SUCCESS ||
        needed == 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::u16string> ReadPrinterDataText(HANDLE printer, const WCHAR* name, DWORD maxBytes)
{
    if (printer == nullptr || name == nullptr || maxBytes < sizeof(WCHAR)) {
        return std::nullopt;
    }
    try {
        // An odd limit is rounded down: maxBytes 7 gives 3 characters, and 6 bytes are offered.
        std::vector<WCHAR> buffer(maxBytes / sizeof(WCHAR), 0);
        DWORD type = 0;
        DWORD needed = 0;
        if (GetPrinterDataW(printer, const_cast<WCHAR*>(name), &type, reinterpret_cast<LPBYTE>(buffer.data()),
                            static_cast<DWORD>(buffer.size() * sizeof(WCHAR)), &needed) != ERROR_SUCCESS ||
            needed == 0) {
            return std::nullopt;
        }
        // Only the characters the value holds; an odd last byte belongs to no character.
        const std::size_t chars = std::min<std::size_t>(needed / sizeof(WCHAR), buffer.size());
        // The count bounds the read where no terminator was stored: 5 bytes returned give 2
        // characters.
        return WideFieldText(buffer.data(), chars);
    } catch (...) {
        return std::nullopt;
    }
}
