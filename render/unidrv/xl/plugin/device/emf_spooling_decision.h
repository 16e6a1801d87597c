// Whether the spooler may keep a job as a metafile (EMF) instead of the driver's own output.
#pragma once

#include "win/devmode.h"
#include "win/printoem.h"

class DriverHelperAdapter;
struct PrivateDevmode;

// True when GCAPS_DONTJOURNAL is to be cleared (EMF spooling stays allowed), false when it is to
// be set. Reads the account-tracking and output-bin facing printer data through the device's
// printer handle.
bool IsEmfSpoolingAllowed(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const PrivateDevmode& pdm,
                          const DEVMODEW& publicDevmode);
