// The block of PJL lines that opens every job, written when a document starts: universal exit and
// job line, string code set, user name, driver comment, host and job identification, account
// number and account-tracking credentials, job name.
#pragma once

#include "win/printoem.h"
#include "win/types.h"

class DriverHelperAdapter;
class GdlSnapshot;
struct PjlBuffer;
struct XlPdev;

// Writes the job start lines through the device's PJL buffer. FALSE, writing nothing, when an
// argument or the private DEVMODE is missing; TRUE after writing (a line whose value cannot be had
// is left out). Raises nothing.
BOOL WritePjlJobStart(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, XlPdev* pdev, GdlSnapshot* snapshot,
                      PjlBuffer* buffer, const WCHAR* documentName);
