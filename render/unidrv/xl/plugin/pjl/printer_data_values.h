// Printer data values as the job header reads them: a one-byte flag, or a wide text of bounded
// size. Values may be stored with or without their terminator; nothing is read past the bytes the
// spooler hands back.
#pragma once

#include <optional>
#include <string>

#include "win/types.h"

// A one-byte value; nothing when it is missing, cannot be read or is longer than one byte.
std::optional<BYTE> ReadPrinterDataByte(HANDLE printer, const WCHAR* name);

// A wide text of at most maxBytes bytes, up to its first NUL; nothing when it is missing, empty,
// longer than maxBytes or cannot be read.
std::optional<std::u16string> ReadPrinterDataText(HANDLE printer, const WCHAR* name, DWORD maxBytes);
