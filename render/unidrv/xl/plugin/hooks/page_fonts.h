// Fonts downloaded on the device are removed from the printer at the first page.
#pragma once

#include "win/printoem.h"

struct XlPdev;

// Writes FontName and RemoveFont straight to the spool stream for every font of the table that
// has been used, then renews the table: empty, no current font, numbering from the start again.
void PurgeDownloadedFonts(PDEVOBJ pdevobj, XlPdev& pdev);
