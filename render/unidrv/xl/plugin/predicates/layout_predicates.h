// Questions about the page layout of the job: poster printing, scaling and n-up order. Each
// answers its default (0, false) when the option cannot be read.
#pragma once

#include "win/printoem.h"

class DriverHelperAdapter;

// "PagePoster": 1 page gives 0, 4 pages 2, 9 pages 3, 16 pages 4; anything else 0.
int GetPosterSize(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
// "PagePosterCropMarks" is "On".
bool IsPosterCropMarksOn(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
// "PageScaling" is exactly "FITTOPAPER" (letter case counts here).
bool IsFitToPaper(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
// "JobNUpPresentationDirection": RightBottom 0, BottomRight 1, LeftBottom 2, BottomLeft 3; else 0.
int GetNUpDirection(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
