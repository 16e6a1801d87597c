// What a feature-copy handler works on: two DEVMODEs (public part and private record), the
// driver's core helper for the settings that are GPD options, and the keyword mode.
#pragma once

#include "settings/devmode/private_devmode.h"
#include "win/devmode.h"
#include "win/printcore.h"
#include "win/types.h"

// Modes of FeatureCopyContext::mode. 0 and 2 copy the GPD keywords of the rows; 1 copies, where a
// row has one, the keyword the same setting bears in a PostScript DEVMODE; 3 to 5 copy no row that
// depends on the mode; above 5 no GPD option is copied at all.
inline constexpr WORD kFeatureCopyModeGpd = 0;
inline constexpr WORD kFeatureCopyModeAlternative = 1;
inline constexpr WORD kFeatureCopyModeGpdToo = 2;
inline constexpr WORD kFeatureCopyModeLast = 5;

// Built and owned by the caller; the handlers keep nothing of it.
struct FeatureCopyContext {
    const DEVMODEW* sourceDevmode;
    const PrivateDevmode* sourcePrivate;
    DEVMODEW* destDevmode;
    PrivateDevmode* destPrivate;
    IPrintCoreHelper* coreHelper;  // may be null: then no GPD option is copied
    WORD mode;
};

// Copies one setting from the source to the destination as its table row says. Always TRUE: a
// copy that cannot be made (no helper, a record or DEVMODE missing or not ours) leaves the
// destination's setting as it was.
using FeatureCopyHandler = BOOL (*)(const FeatureCopyContext* context);
