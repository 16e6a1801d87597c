// Questions about the finisher: which finishing units are installed and whether a booklet or hole
// punching is in effect for the job. Each answers false (0) when anything it needs is missing.
#pragma once

#include "win/printoem.h"

class DriverHelperAdapter;
class GdlSnapshot;
struct PrivateDevmode;

// The installable option is "True" or "Installed".
bool IsFoldInstalled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
bool IsHolePunchInstalled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
bool IsOffsetInstalled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);

// Booklet binding is on and the page layout is not n-up.
bool IsBookletActive(const PrivateDevmode* pdm);

// 1 when a hole punch is installed, the model has one and the job asks for a number of holes
// (NumberOfHolePunch neither 0 nor 4, which means off); else 0.
int IsHolePunchActive(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot);
