// Validation of the private DEVMODE part when the platform merges a DEVMODE: the header
// rewritten, every text field terminated within its capacity, every checked setting brought into
// its range, and the settings with option-keyword pairs normalised through them.
#pragma once

#include "win/devmode.h"
#include "win/types.h"

struct PrivateDevmode;

// Changes `record` in place. `publicDevmode` (may be null) receives the ICM fields that the
// colour preference decides for the ACT module family. FALSE only without a record.
BOOL ValidatePrivateDevmode(PrivateDevmode* record, DEVMODEW* publicDevmode);
