// The printer data values that the model selection reads and writes. Writes go through the
// process-wide printer-data latch.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win/types.h"

// A 1-byte value read into a 1-byte buffer; none when it is missing, larger or unreadable.
std::optional<BYTE> ReadPrinterByte(HANDLE printer, std::u16string_view name);
// A 4-byte value; none when it is missing, of another size or unreadable.
std::optional<DWORD> ReadPrinterDword(HANDLE printer, std::u16string_view name);
// A text value read into a zeroed buffer of 520 bytes; none unless the read succeeds with a
// non-zero size and a non-empty text.
std::optional<std::u16string> ReadPrinterShortText(HANDLE printer, std::u16string_view name);

// The latch's result (ERROR_SUCCESS when stored).
DWORD WritePrinterByte(HANDLE printer, std::u16string_view name, BYTE value);
DWORD WritePrinterDword(HANDLE printer, std::u16string_view name, DWORD value);
// REG_SZ holding the characters without the terminating zero.
DWORD WritePrinterText(HANDLE printer, std::u16string_view name, std::u16string_view text);
