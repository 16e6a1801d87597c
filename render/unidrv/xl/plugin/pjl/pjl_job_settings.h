// The PJL job-settings writers run at the start of each job: the settings in their fixed order,
// then the colour and quality lines.
#pragma once

#include "win/printoem.h"
#include "win/types.h"

class DriverHelperAdapter;
class GdlSnapshot;
struct PjlBuffer;

void WritePjlJobSettings(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, PjlBuffer* buffer);
void WritePjlInkColorModel(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, PjlBuffer* buffer);
void WritePjlSharpen(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, PjlBuffer* buffer);
void WritePjlColorPreference(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, PjlBuffer* buffer,
                             const WCHAR* colorProfileName);
void WritePjlPrintQuality(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, PjlBuffer* buffer);
void WritePjlInkSet(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, PjlBuffer* buffer);
