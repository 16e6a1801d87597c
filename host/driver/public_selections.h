// The GPD selections that a public DEVMODE field decides, kept in step with the DEVMODE as the
// universal driver keeps them: Orientation with dmOrientation, PaperSize with dmPaperSize (or
// dmPaperWidth and dmPaperLength; dmFormName follows it), Resolution with dmPrintQuality and
// dmYResolution, Duplex with dmDuplex, Collate with dmCollate and InputBin with dmDefaultSource.
// parvex-print and parvex-settings share these.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "driver/core_helper.h"
#include "descriptions/printer_description.h"
#include "win/devmode.h"

namespace host {

// Feature keyword -> selected option keyword.
using Selections = std::map<std::string, std::string>;

// Selects, for each of those features, the option of `snapshot` that the DEVMODE's field names:
// portrait selects PORTRAIT and landscape keeps a selected LANDSCAPE_ option, else takes
// LANDSCAPE_CC90 (both also for a snapshot without the feature); the paper whose "*DMPAPERValue"
// is dmPaperSize, else the one of dmPaperWidth by dmPaperLength; the resolution whose "*DPIX" and
// "*DPIY" (or "*DPI" PAIR(x, y)) are dmPrintQuality and dmYResolution (dmPrintQuality when
// dmYResolution is 0 or not given), and with it the first JobEnhancedPageResolution option whose
// "*BaseResolution" it is, unless the selected one is; NONE, VERTICAL or HORIZONTAL for simplex,
// long and short edge, and with a Duplex feature JobDuplexSupport NONE for a one-sided job that
// selects AUTO or MANUAL, AUTO for a two-sided one that selects neither; ON or OFF; the paper
// source whose number (as the plug-in reads dmDefaultSource: 15 FORMSOURCE, 7 USEPRINTER, 1 to 3
// QndTray1 to QndTray3, 257 to 260 QndTray4 to QndTray7, 14 QndMultipurpose, 4 MANUAL, 6
// QndManualEnv, 5 QndEnvelope, 261 QndContinuous) is dmDefaultSource. A value no option has leaves
// the selection as it is.
void SelectFromDevmode(const DEVMODEW& dm, const SnapshotFeatures& snapshot, Selections& selections);

// Writes the public field of each of those features whose selection differs between `before` and
// `after`: the paper's size comes from the printer's form of its paper number, else from the
// option's "*PageWidth" and "*PageHeight" (1/1200 inch), and its form name from that form, else
// from the option's "*Name" (none: dmFormName is emptied).
void WriteChangedSelections(const Selections& before, const Selections& after,
                            const SnapshotFeatures& snapshot, const std::vector<PrinterForm>& forms,
                            DEVMODEW& dm);

// The printer's default DEVMODE follows the selections it starts from: every field of those
// features that `selections` gives, as WriteChangedSelections writes it.
void WriteSelectionsToDevmode(const Selections& selections, const SnapshotFeatures& snapshot,
                              const std::vector<PrinterForm>& forms, DEVMODEW& dm);

}  // namespace host
