// Defaults of the private DEVMODE part.
#pragma once

#include <cstddef>

#include "settings/devmode/private_devmode.h"
#include "win/devmode.h"
#include "win/types.h"

// Writes the header and every default into the record in `output` (`outputSize` bytes: at least
// kPrivateDevmodeSize, the bytes beyond the record are not touched). The five input bins and
// five media types take the public DEVMODE's dmDefaultSource and dmMediaType (0 without one).
// Pad and reserved bytes without a stated default keep what they held.
// FALSE, with nothing written, without an output or when it is smaller than the record.
BOOL SetDefaultPrivateDevmode(const DEVMODEW* publicDevmode, void* output, size_t outputSize);

// The same on a whole record in memory.
void WritePrivateDevmodeDefaults(const DEVMODEW* publicDevmode, PrivateDevmode& record);

// Empties the fax texts and clears the two fax flag bytes. Null: nothing.
void ClearPrivateDevmodeTexts(PrivateDevmode* record);
