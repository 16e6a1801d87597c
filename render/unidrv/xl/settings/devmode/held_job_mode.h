// The held-job mode that the job code acts on, made from the held-job switch and choice.
#pragma once

#include "settings/devmode/private_devmode.h"

// The four hold bits of PrintAndHoldMode.
inline constexpr DWORD kHeldJobModeBits =
    kPrintAndHoldConfidential | kPrintAndHoldRepeat | kPrintAndHoldReserve | kPrintAndHoldVerify;

// The hold bit of a PrintAndHoldValue: 1 reserve, 2 repeat, 3 verify, anything else confidential.
DWORD HeldJobModeOfValue(BYTE value);

// Whether the job code holds a job of this mode: exactly one of the four hold modes.
bool IsHeldJobMode(DWORD mode);

// With PrintAndHoldEnable set, PrintAndHoldMode becomes exactly the hold bit of PrintAndHoldValue:
// the job code holds a job only for one of the four exact modes, so a stray bit kept beside it
// would print the job at once. With the switch clear only the four hold bits are cleared.
void ApplyHeldJobMode(PrivateDevmode& record);

// The other way round: the switch and the choice follow the mode, which is what the job prints.
// The switch is 1 exactly for a held mode, and the choice then names that mode; a job the mode
// does not hold keeps its choice.
void AlignHeldJobSwitchWithMode(PrivateDevmode& record);
