// The device's capability model for a job: created for the printer and loaded without model
// selection.
#pragma once

#include "win/types.h"

class GdlSnapshot;

// 0 with the loaded snapshot in `snapshot`; ERROR_OUTOFMEMORY when it cannot be created;
// ERROR_GEN_FAILURE when it does not load (nothing is kept then, `snapshot` stays null).
LONG CreateLoadedSnapshot(HANDLE printer, GdlSnapshot*& snapshot);
