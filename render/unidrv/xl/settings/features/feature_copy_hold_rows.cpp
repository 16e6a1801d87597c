#include "settings/features/feature_copy_families.h"
#include "settings/features/feature_copy_rows.h"

namespace {

constexpr DWORD kHoldModeBits =
    kPrintAndHoldConfidential | kPrintAndHoldRepeat | kPrintAndHoldReserve | kPrintAndHoldVerify;

DWORD HoldModeOfValue(BYTE value)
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

}  // namespace

BOOL CopyPrintAndHoldEnable(const FeatureCopyContext* context)
{
    FeatureCopyRecords records{};
    if (GetFeatureCopyRecords(context, records)) {
        records.dest->PrintAndHoldEnable = records.source->PrintAndHoldEnable;
        records.dest->PrintAndHoldMode = records.source->PrintAndHoldMode;
    }
    return TRUE;
}

BOOL CopyPrintAndHoldValue(const FeatureCopyContext* context)
{
    FeatureCopyRecords records{};
    if (GetFeatureCopyRecords(context, records)) {
        PrivateDevmode& dest = *records.dest;
        dest.PrintAndHoldValue = records.source->PrintAndHoldValue;
        dest.PrintAndHoldMode &= ~kHoldModeBits;
        if (dest.PrintAndHoldEnable != 0) {
            dest.PrintAndHoldMode |= HoldModeOfValue(dest.PrintAndHoldValue);
        }
    }
    return TRUE;
}
