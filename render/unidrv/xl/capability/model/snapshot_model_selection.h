// The model selection and print-quality presets that a load can be asked to run on the shipped
// snapshot. The plug-in's own loads ask for neither.
#pragma once

#include "win/types.h"

class GdlSnapshotBase;

// Detects the printer's model and patches the snapshot's document for it; fails without a
// document.
HRESULT SelectPrinterModel(GdlSnapshotBase& snapshot);

// Builds the print-quality presets into the snapshot's document after a load straight from the
// shipped file.
HRESULT ApplyPrintQualityPresets(GdlSnapshotBase& snapshot);
