// Questions about the job's paper: the PaperSize option, whether a paper code has an option on
// this model, and the size of the paper the job is fitted to.
#pragma once

#include "win/printoem.h"
#include "win/types.h"

class DriverHelperAdapter;
class GdlSnapshot;
struct PaperSizeInfo;

// Copies the "PaperSize" option into a buffer of kFeatureOptionFixedSize bytes (cut at 255 bytes,
// terminated); false, buffer unchanged, when it cannot be read.
bool GetPaperSizeOption(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, char* buffer);

// The first paper of the driver's paper-code table with this DMPAPER code names a PaperSize option
// that the model has. False without a private DEVMODE or a snapshot, and for codes not in the
// table.
bool IsPaperCodeSupported(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, DWORD paperCode);

// Fills `info` for the form the job is fitted to (FitToPageSizeName): a printer form's size, else
// the size of the model's PaperSize option of that name. Answers sizeof(PaperSizeInfo) when
// filled, 0 (info untouched) otherwise.
DWORD GetPaperSizeInfo(PaperSizeInfo* info, PDEVOBJ pdevobj, GdlSnapshot* snapshot, DriverHelperAdapter* adapter);
