// The ink lines of models with a colour output choice: LCOLORMODEL and LINKSET.
#include "plugin/predicates/colour_predicates.h"
#include "plugin/pjl/pjl_colour_writers.h"
#include "plugin/pjl/pjl_writer.h"
#include "settings/devmode/private_devmode.h"
#include "win/devmode.h"

namespace {

// The public DEVMODE is tested first, and both ink writers rely on that before they ask for the
// kind of job.
bool HasColourOutputChoice(const PjlWriter& writer)
{
    return writer.dm != nullptr && HasJobColorOutput(writer.pdevobj, writer.adapter, writer.snapshot);
}

// 1 is COMPOSITEBLACK, 2 is the caller's keyword, and any other value, 0 included, falls back to
// AUTOMATIC.
const char* InkSetKeyword(BYTE value, const char* secondKeyword)
{
    return value == 1 ? "COMPOSITEBLACK" : value == 2 ? secondKeyword : "AUTOMATIC";
}

}  // namespace

// dmColor decides when it holds one of its two defined values; only otherwise does JobColorOutput
// count. DMCOLOR_MONOCHROME with JobColorOutput 0 is therefore a black job.
bool IsInkBlackJob(const PjlWriter& writer)
{
    if (writer.dm == nullptr) {
        return false;
    }
    const short color = writer.dm->dmColor;
    return color == DMCOLOR_MONOCHROME || (color != DMCOLOR_COLOR && writer.pdm->JobColorOutput == 1);
}

// The mirror of IsInkBlackJob; the two are never both true. Both are false when dmColor is neither
// constant and JobColorOutput is, say, 2, and then no ink line is written.
bool IsInkColourJob(const PjlWriter& writer)
{
    if (writer.dm == nullptr) {
        return false;
    }
    const short color = writer.dm->dmColor;
    return color == DMCOLOR_COLOR || (color != DMCOLOR_MONOCHROME && writer.pdm->JobColorOutput == 0);
}

void WritePjlInkColorModel(const PjlWriter& writer)
{
    if (!HasColourOutputChoice(writer)) {
        return;
    }
    if (IsInkBlackJob(writer)) {
        writer.Write("@PJL SET LCOLORMODEL=BLACK\n");
    } else if (IsInkColourJob(writer)) {
        writer.Write("@PJL SET LCOLORMODEL=CMYK\n");
    }
}

void WritePjlInkSet(const PjlWriter& writer)
{
    if (!HasColourOutputChoice(writer)) {
        return;
    }
    if (IsInkBlackJob(writer)) {
        // A black job without this feature gets no LINKSET line; the colour feature is not tried
        // in its place.
        if (writer.HasFeature("JobBlackInkToUse")) {
            writer.Write("@PJL SET LINKSET=%s\n", InkSetKeyword(writer.pdm->JobBlackInkToUse, "BLACKONLY"));
        }
    } else if (IsInkColourJob(writer)) {
        if (writer.HasFeature("JobColorInkToUse")) {
            writer.Write("@PJL SET LINKSET=%s\n", InkSetKeyword(writer.pdm->JobColorInkToUse, "COMPOSITEONLY"));
        }
    }
}
