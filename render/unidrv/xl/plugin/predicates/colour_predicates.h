// Questions about the job's colour settings that also ask the snapshot whether the model has the
// feature. Each answers false when anything it needs is missing or cannot be read.
#pragma once

#include "win/printoem.h"

class DriverHelperAdapter;
class GdlSnapshot;

// The model has "PrintInBW" and its selected option is "Off": the job prints in colour.
bool IsPrintInBWOff(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot);
// "JobColorSaver" is "ON".
bool IsColorSaverOn(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
// The model has the feature "JobColorOutput"; no option is read.
bool HasJobColorOutput(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot);
