/*
 * Keeps the held-job switch, choice and mode of a record in agreement through one small table.
 * ApplyHeldJobMode derives the mode from the other two, and AlignHeldJobSwitchWithMode derives
 * them from the mode.
 */
#include "settings/devmode/held_job_mode.h"

namespace {

// Each hold mode and its PrintAndHoldValue.
constexpr struct {
    DWORD mode;
    BYTE value;
} kHoldModes[] = {
    {kPrintAndHoldConfidential, 0},
    {kPrintAndHoldReserve, 1},
    {kPrintAndHoldRepeat, 2},
    {kPrintAndHoldVerify, 3},
};

}  // namespace

DWORD HeldJobModeOfValue(BYTE value)
{
    for (const auto& hold : kHoldModes) {
        if (hold.value == value) {
            return hold.mode;
        }
    }
    return kPrintAndHoldConfidential;
}

bool IsHeldJobMode(DWORD mode)
{
    for (const auto& hold : kHoldModes) {
        if (hold.mode == mode) {
            return true;
        }
    }
    return false;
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
    // A choice that already leads to this mode keeps its stored byte: with mode 32, a value of 7
    // also reads as confidential and stays 7 instead of becoming 0.
    if (HeldJobModeOfValue(record.PrintAndHoldValue) == record.PrintAndHoldMode) {
        return;
    }
    for (const auto& hold : kHoldModes) {
        if (hold.mode == record.PrintAndHoldMode) {
            record.PrintAndHoldValue = hold.value;
        }
    }
}
