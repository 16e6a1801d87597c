// The PIN a held job is given when it has no valid PIN of its own: a printer setting, so that no
// PIN is built into the driver.
#pragma once

#include <cstddef>

#include "win/types.h"

// Printer data value (REG_SZ) holding the default PIN.
inline constexpr const WCHAR* kDefaultPinValueName = u"HeldJobDefaultPin";
// Characters of a held-job PIN.
inline constexpr size_t kHeldJobPinLength = 4;

// The printer's default PIN into `pin` (kHeldJobPinLength characters and a terminator): the value
// kDefaultPinValueName when it holds exactly four decimal digits (with or without a terminator),
// else the factory default "9462".
void GetDefaultPin(HANDLE printer, WCHAR* pin);
