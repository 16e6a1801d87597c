// Validation of the private DEVMODE part when the platform merges a DEVMODE: every checked field
// brought into its range, every text field terminated.
#pragma once

#include "win/devmode.h"
#include "win/types.h"

struct PrivateDevmode;

// FALSE only without a record.
BOOL ValidatePrivateDevmode(PrivateDevmode* record, DEVMODEW* publicDevmode);
