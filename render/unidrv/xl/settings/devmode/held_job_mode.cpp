#include "settings/devmode/held_job_mode.h"

namespace {

// PrintAndHoldValue of each hold mode.
constexpr BYTE kConfidentialValue = 0;
constexpr BYTE kReserveValue = 1;
constexpr BYTE kRepeatValue = 2;
constexpr BYTE kVerifyValue = 3;

}  // namespace

DWORD HeldJobModeOfValue(BYTE value)
{
    switch (value) {
    case kReserveValue:
        return kPrintAndHoldReserve;
    case kRepeatValue:
        return kPrintAndHoldRepeat;
    case kVerifyValue:
        return kPrintAndHoldVerify;
    default:
        return kPrintAndHoldConfidential;
    }
}

bool IsHeldJobMode(DWORD mode)
{
    return mode == kPrintAndHoldConfidential || mode == kPrintAndHoldRepeat || mode == kPrintAndHoldReserve ||
           mode == kPrintAndHoldVerify;
}

void ApplyHeldJobMode(PrivateDevmode& record)
{
    if (record.PrintAndHoldEnable != 0) {
        record.PrintAndHoldMode = HeldJobModeOfValue(record.PrintAndHoldValue);
    } else {
        record.PrintAndHoldMode &= ~kHeldJobModeBits;
    }
}

void AlignHeldJobSwitchWithMode(PrivateDevmode& record)
{
    if (!IsHeldJobMode(record.PrintAndHoldMode)) {
        record.PrintAndHoldEnable = 0;
        return;
    }
    record.PrintAndHoldEnable = 1;
    if (HeldJobModeOfValue(record.PrintAndHoldValue) == record.PrintAndHoldMode) {
        return;
    }
    switch (record.PrintAndHoldMode) {
    case kPrintAndHoldReserve:
        record.PrintAndHoldValue = kReserveValue;
        break;
    case kPrintAndHoldRepeat:
        record.PrintAndHoldValue = kRepeatValue;
        break;
    case kPrintAndHoldVerify:
        record.PrintAndHoldValue = kVerifyValue;
        break;
    default:
        record.PrintAndHoldValue = kConfidentialValue;
        break;
    }
}
