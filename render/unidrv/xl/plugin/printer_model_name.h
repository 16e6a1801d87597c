// The printer's model name as the model selection recorded it in the printer data. Declared here
// for the PJL colour model until the application-data folder code that owns it lands; its
// definition there replaces the interim one.
#pragma once

#include "win/errors.h"
#include "win/types.h"

// Capacity of the name buffer, in wide characters with the terminator.
inline constexpr DWORD kPrinterModelNameChars = 260;

// Fills `name` (kPrinterModelNameChars, empty on entry) with the recorded model name, or with a
// generic model name when genericAllowed is set and none is recorded. S_OK with a name, else E_FAIL.
HRESULT GetPrinterModelName(HANDLE printer, WCHAR* name, BOOL genericAllowed);
