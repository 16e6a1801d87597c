#include "settings/devmode/held_job_mode.h"

DWORD HeldJobModeOfValue(BYTE value)
{
    switch (value) {
    case 1:
        return kPrintAndHoldReserve;
    case 2:
        return kPrintAndHoldRepeat;
    case 3:
        return kPrintAndHoldVerify;
    default:
        return kPrintAndHoldConfidential;
    }
}

void ApplyHeldJobMode(PrivateDevmode& record)
{
    if (record.PrintAndHoldEnable != 0) {
        record.PrintAndHoldMode = HeldJobModeOfValue(record.PrintAndHoldValue);
    } else {
        record.PrintAndHoldMode &= ~kHeldJobModeBits;
    }
}
