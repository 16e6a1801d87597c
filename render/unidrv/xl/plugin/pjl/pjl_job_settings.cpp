// The job settings written at the job start callback, in their fixed order, and the colour and
// quality writers that follow them.
#include "plugin/pjl/pjl_job_settings.h"

#include "plugin/predicates/colour_predicates.h"
#include "plugin/pjl/pjl_binding.h"
#include "plugin/pjl/pjl_color_correction.h"
#include "plugin/pjl/pjl_colour_writers.h"
#include "plugin/pjl/pjl_finishing.h"
#include "plugin/pjl/pjl_held_jobs.h"
#include "plugin/pjl/pjl_output_bin.h"
#include "plugin/pjl/pjl_value_writers.h"
#include "plugin/pjl/pjl_writer.h"
#include "settings/devmode/private_devmode.h"

namespace {

void WriteJobSettings(const PjlWriter& writer)
{
    const PrivateDevmode& pdm = *writer.pdm;
    WritePjlBlankPages(writer);

    const bool heldJob = writer.HasFeature("HasPrintAndHold") && IsHeldJobMode(writer);
    if (heldJob) {
        // A job carries one QTY line: when the copies line follows, the held job leaves its own out.
        WritePjlHeldJob(writer, !IsPjlCopiesLineWanted(writer));
        WritePjlDuplicateHeldJobs(writer);
    }
    WritePjlBinding(writer);
    WritePjlColorCorrection(writer);
    if (pdm.JobColorCorrection == 3) {
        WritePjlManualColor(writer);
    }
    if (pdm.JobColorBalance != 0) {
        WritePjlColorBalance(writer);
    }
    if (IsPrintInBWOff(writer.pdevobj, writer.adapter, writer.snapshot)) {
        WritePjlColorSaver(writer);
    }
    WritePjlDensity(writer);
    WritePjlColorModel(writer);
    WritePjlFontPriority(writer);
    WritePjlFinishing(writer, "JobStapleAllDocuments", "JobJobOffset");
    WritePjlTimeout(writer);
    WritePjlDryTimeDelay(writer);
    WritePjlOutputBin(writer);
    WritePjlCopies(writer);
    WritePjlExpressMode(writer);
}

// Runs one writer for the device; nothing without the device's records. No exception leaves a
// job writer: a failure leaves the rest of its lines out.
template <typename Write>
void WithPjlWriter(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, PjlBuffer* buffer,
                   Write write)
{
    try {
        PjlWriter writer;
        if (OpenPjlWriter(pdevobj, adapter, snapshot, buffer, writer)) {
            write(writer);
        }
    } catch (...) {
    }
}

}  // namespace

void WritePjlJobSettings(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, PjlBuffer* buffer)
{
    WithPjlWriter(pdevobj, adapter, snapshot, buffer, WriteJobSettings);
}

void WritePjlInkColorModel(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, PjlBuffer* buffer)
{
    WithPjlWriter(pdevobj, adapter, snapshot, buffer, [](const PjlWriter& w) { WritePjlInkColorModel(w); });
}

void WritePjlSharpen(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, PjlBuffer* buffer)
{
    WithPjlWriter(pdevobj, adapter, snapshot, buffer, [](const PjlWriter& w) { WritePjlSharpen(w); });
}

void WritePjlColorPreference(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, PjlBuffer* buffer,
                             const WCHAR* colorProfileName)
{
    WithPjlWriter(pdevobj, adapter, snapshot, buffer,
                  [colorProfileName](const PjlWriter& w) { WritePjlColorPreference(w, colorProfileName); });
}

void WritePjlPrintQuality(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, PjlBuffer* buffer)
{
    WithPjlWriter(pdevobj, adapter, snapshot, buffer, [](const PjlWriter& w) { WritePjlPrintQuality(w); });
}

void WritePjlInkSet(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, PjlBuffer* buffer)
{
    WithPjlWriter(pdevobj, adapter, snapshot, buffer, [](const PjlWriter& w) { WritePjlInkSet(w); });
}
