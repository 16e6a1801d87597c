// The engine's side of the DDI: every call goes to the plug-in's hook when the plug-in hooked the
// entry point, else straight to the universal driver's own function.
#pragma once

#include <vector>

#include "win/ddi.h"

namespace host {

struct DdiDispatch {
    PFN_DrvBitBlt bitBlt = nullptr;
    PFN_DrvTextOut textOut = nullptr;
    PFN_DrvStrokePath strokePath = nullptr;
    PFN_DrvFillPath fillPath = nullptr;
    PFN_DrvStrokeAndFillPath strokeAndFillPath = nullptr;
    PFN_DrvStartPage startPage = nullptr;
    PFN_DrvSendPage sendPage = nullptr;
    PFN_DrvEscape escape = nullptr;
    PFN_DrvStartDoc startDoc = nullptr;
    PFN_DrvStretchBlt stretchBlt = nullptr;
    PFN_DrvCopyBits copyBits = nullptr;
    PFN_DrvStretchBltROP stretchBltRop = nullptr;
    PFN_DrvQueryDeviceSupport queryDeviceSupport = nullptr;
};

// pluginHooks: the table the plug-in's EnableDriver gave; driver: the universal driver's functions.
DdiDispatch BuildDdiDispatch(const std::vector<DRVFN>& pluginHooks, const std::vector<DRVFN>& driver);

}  // namespace host
