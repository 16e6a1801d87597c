// The DDI entry points the plug-in hooks in front of the universal driver, as EnableDriver hands
// them over: {function index, hook}, in the driver's expected order.
#pragma once

#include "win/ddi.h"

inline constexpr ULONG kOemHookCount = 13;
extern const DRVFN OemHookTable[kOemHookCount];
