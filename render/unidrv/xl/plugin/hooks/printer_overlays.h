// The overlays a printer holds in its printer data (key "Overlays", one value per overlay name).
#pragma once

#include "win/types.h"

struct OverlayRecord;

// Reads the overlay of that name into `record` (cleared first); false when the printer has none
// of that name, or without a record or a name.
bool ReadPrinterOverlay(HANDLE printer, OverlayRecord* record, const WCHAR* name);
