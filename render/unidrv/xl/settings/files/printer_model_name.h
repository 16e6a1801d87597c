// The printer's model name as the model selection left it in the printer data.
#pragma once

#include "win/types.h"

// Capacity of the name buffer, terminator included.
inline constexpr DWORD kPrinterModelNameChars = 260;

// Fills name (kPrinterModelNameChars, empty on entry). With genericAllowed, a model that is not in
// the printer database or that nothing names gets a generic name. S_OK with a name, else E_FAIL.
HRESULT GetPrinterModelName(HANDLE printer, LPWSTR name, BOOL genericAllowed);

// A stored name value (REG_SZ, with or without its terminator) into name
// (kPrinterModelNameChars): read only when its size comes back through ERROR_MORE_DATA and the
// text with a terminator fits; an empty text names nothing. True when a name was read.
bool ReadPrinterDataName(HANDLE printer, const char16_t* valueName, LPWSTR name);
