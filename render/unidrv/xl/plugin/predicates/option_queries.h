// Three questions about the job's selected options that the page and job code ask.
#pragma once

#include "win/printoem.h"
#include "win/types.h"

class DriverHelperAdapter;

// "ColorMode" is "Mono"; false when it cannot be read.
bool IsColorModeMono(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
// 1200 for "Qnd1200dpi", 300 for "Qnd300dpi" or "Qnd300dpiEnhanced", 600 for any other option of
// "Resolution"; 0 when it cannot be read.
DWORD GetResolutionDpi(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
// "ReverseOrderPrinting" is "Reverse"; false when it cannot be read.
bool IsReverseOrderPrinting(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
