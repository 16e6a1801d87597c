// DENSITY (and ECONOMODE on mono models) from the toner darkness value.
#include "plugin/predicates/colour_predicates.h"
#include "plugin/pjl/pjl_colour_writers.h"
#include "plugin/pjl/pjl_writer.h"
#include "settings/devmode/private_devmode.h"

void WritePjlDensity(const PjlWriter& writer)
{
    const PrivateDevmode& pdm = *writer.pdm;
    if (pdm.TonerDarknessMode != 1) {
        return;
    }
    if (IsColorSaverOn(writer.pdevobj, writer.adapter) && writer.HasFeature("JobColorSaver")) {
        return;
    }
    if (!writer.HasFeature("MonoTonerDarknessValue") && !writer.HasFeature("ColorTonerDarknessValue")) {
        return;
    }
    const bool colourModel = writer.HasFeature("PrintInBW");
    const int value = colourModel ? pdm.ColorTonerDarknessValue : pdm.MonoTonerDarknessValue;
    // Mono values 6 to 10 are the same densities with toner saving off.
    writer.Write("@PJL SET DENSITY=%d\n", value < 6 ? value : value - 5);
    if (!colourModel) {
        writer.Write("@PJL SET ECONOMODE=%s\n", value < 6 ? "ON" : "OFF");
    }
}
