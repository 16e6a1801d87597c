/*
 * Copies held-job settings from the source record to the destination record; without a record pair
 * nothing changes and the handlers still return TRUE.
 */
#include "settings/devmode/held_job_mode.h"
#include "settings/features/feature_copy_families.h"
#include "settings/features/feature_copy_rows.h"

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
        // Runs last because it works from the destination alone, so the new value must already be
        // stored there.
        ApplyHeldJobMode(dest);
    }
    return TRUE;
}
