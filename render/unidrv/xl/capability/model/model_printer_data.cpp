/*
 * Reads and writes single values in a printer's spooler data. A failed read becomes an empty
 * optional, so callers choose their own default, often with value_or. The readers share one call
 * that drops the stored registry type, so each judges a value by size or content instead. The
 * writers share another that passes a fixed type for each kind of value and returns the latch's
 * code. Nothing is cached here between calls.
 */
#include "capability/model/model_printer_data.h"

#include <vector>

#include "settings/text/printer_data_latch.h"
#include "win/errors.h"
#include "win/spooler.h"
#include "win/wstring.h"

namespace {

// A size in bytes: 520 bytes hold 260 UTF-16 characters.
constexpr DWORD kShortTextBytes = 520;

DWORD ReadValue(HANDLE printer, std::u16string_view name, BYTE* data, DWORD size, DWORD* needed)
{
    // The copy supplies the terminating zero that a string_view may lack, and the writable pointer
    // that GetPrinterDataW asks for.
    std::u16string valueName(name);
    DWORD type = 0;
    return GetPrinterDataW(printer, valueName.data(), &type, data, size, needed);
}

DWORD Write(HANDLE printer, std::u16string_view name, DWORD type, const BYTE* data, DWORD size)
{
    const std::u16string valueName(name);
    return SetPrinterDataLatched(printer, valueName.c_str(), type, data, size);
}

}  // namespace

std::optional<BYTE> ReadPrinterByte(HANDLE printer, std::u16string_view name)
{
    BYTE value = 0;
    DWORD needed = 0;
    if (ReadValue(printer, name, &value, 1, &needed) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

std::optional<DWORD> ReadPrinterDword(HANDLE printer, std::u16string_view name)
{
    DWORD value = 0;
    DWORD needed = 0;
    // A shorter value also reads successfully but fills only part of value, so the reported size
    // must be exactly 4.
    if (ReadValue(printer, name, reinterpret_cast<BYTE*>(&value), sizeof(value), &needed) != ERROR_SUCCESS ||
        needed != sizeof(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::u16string> ReadPrinterShortText(HANDLE printer, std::u16string_view name)
{
    // One character more than the buffer's bytes hold keeps a terminator after a full buffer.
    std::vector<WCHAR> text(kShortTextBytes / sizeof(WCHAR) + 1, u'\0');
    DWORD needed = 0;
    if (ReadValue(printer, name, reinterpret_cast<BYTE*>(text.data()), kShortTextBytes, &needed) != ERROR_SUCCESS ||
        needed == 0) {
        return std::nullopt;
    }
    // The buffer has 520 / 2 + 1 = 261 characters and the read can fill at most 260, so the search
    // always meets a zero. Text after the first zero is dropped.
    const size_t length = wcsnlen(text.data(), text.size());
    if (length == 0) {
        return std::nullopt;
    }
    return std::u16string(text.data(), length);
}

DWORD WritePrinterByte(HANDLE printer, std::u16string_view name, BYTE value)
{
    return Write(printer, name, REG_BINARY, &value, 1);
}

DWORD WritePrinterDword(HANDLE printer, std::u16string_view name, DWORD value)
{
    return Write(printer, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

DWORD WritePrinterText(HANDLE printer, std::u16string_view name, std::u16string_view text)
{
    // The size is in bytes: a text of 3 characters is stored as 6. ReadPrinterShortText copes with
    // the absent terminator because its buffer starts zeroed.
    return Write(printer, name, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                 static_cast<DWORD>(text.size() * sizeof(WCHAR)));
}
