// The PCL XL session start: measure, error reporting, the session and its data source.
#pragma once

#include "win/printoem.h"
#include "win/types.h"

class DriverHelperAdapter;

// The comment that marks the plug-in's own streams; left out for other vendors' models.
inline constexpr char kXlSessionComment[] = "Quendal Enhanced XL=1.0";

void XlBeginSession(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, WORD xResolution, WORD yResolution,
                    bool noComment);
