/*
 * Answers colour questions from the job's selected options and from the snapshot, which knows
 * whether the model has a feature. Where both count, the snapshot is asked first, so an option is
 * not read for a feature the model lacks.
 */
#include "plugin/predicates/colour_predicates.h"

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/predicates/option_reader.h"

bool IsPrintInBWOff(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot)
{
    return snapshot != nullptr && snapshot->FeatureExists("PrintInBW") == S_OK &&
           SelectedOptionIs(pdevobj, adapter, "PrintInBW", "Off");
}

bool IsColorSaverOn(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return SelectedOptionIs(pdevobj, adapter, "JobColorSaver", "ON");
}

bool HasJobColorOutput(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot)
{
    return pdevobj != nullptr && adapter != nullptr && snapshot != nullptr &&
           snapshot->FeatureExists("JobColorOutput") == S_OK;
}
