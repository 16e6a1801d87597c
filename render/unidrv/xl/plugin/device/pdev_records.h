// Creating, freeing and moving the parts of the per-device record.
#pragma once

#include "plugin/device/xl_pdev.h"

// Frees everything the record owns (adapter reference, page records, PJL buffer, snapshot, escape
// string, font table, output buffer) and then the record itself. Null: nothing.
void FreeXlPdev(XlPdev* pdev);

// ResetPDEV's hand-over of the fonts and the page buffer from the old record to the new one.
void MoveFontTable(XlPdev& from, XlPdev& to);
void MoveOutputBuffer(XlPdev& from, XlPdev& to);
