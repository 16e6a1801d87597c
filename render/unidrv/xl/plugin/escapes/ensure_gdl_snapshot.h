// The device's capability model on demand, for the escapes whose answers need it before any
// document has started.
#pragma once

#include "win/printoem.h"

struct XlPdev;

// When the record has no snapshot, creates one for the device's printer and loads it without
// model selection. A snapshot that cannot be created or loaded is not kept (`snapshot` stays
// null), so a later call tries again; callers test `snapshot` afterwards.
void EnsureGdlSnapshot(XlPdev* pdev, PDEVOBJ pdevobj);
