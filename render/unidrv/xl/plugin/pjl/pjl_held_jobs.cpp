/*
 * Turns the private DEVMODE's PrintAndHoldMode into the PJL lines of a held job. WritePjlHeldJob
 * picks one of four writers: the private one writes its own lines with the PIN, and the three
 * public ones share a table-driven routine. The lines reach the job in the order of the Write
 * calls. The caller decides through withQuantity whether the QTY line is written here.
 */
#include "plugin/pjl/pjl_held_jobs.h"

#include "plugin/pjl/pjl_writer.h"
#include "settings/text/pin_text.h"
#include "settings/devmode/held_job_mode.h"
#include "settings/devmode/private_devmode.h"

namespace {

struct PublicHeldJob {
    DWORD mode;
    const char* holdLine;
};

// The private mode has no row, because it also needs a HOLDKEY line and is written by
// WritePjlHoldPrivate.
constexpr PublicHeldJob kPublicHeldJobs[] = {
    {kPrintAndHoldRepeat, "@PJL SET HOLD=ON\n"},
    {kPrintAndHoldReserve, "@PJL SET HOLD=STORE\n"},
    {kPrintAndHoldVerify, "@PJL SET HOLD=PROOF\n"},
};

// The PIN as the printer wants it: four digits decoded from the stored form, read within the
// field. Anything else (an empty or unterminated field, a text that does not decode to four
// digits) is an empty PIN, so no stored text ever reaches the line as it is.
std::string HoldKeyText(const PjlWriter& writer)
{
    WCHAR digits[kDecodedPinCapacity] = {};
    if (!DecodePinText(writer.pdm->Pin, digits)) {
        return {};
    }
    return PjlQuotedField(writer, digits, kDecodedPinCapacity);
}

void WriteQuantity(const PjlWriter& writer, bool withQuantity)
{
    if (withQuantity) {
        writer.Write("@PJL SET QTY=%d\n", PjlJobQuantity(writer));
    }
}

// Finds the mode's row and writes HOLD, then HOLDTYPE, then QTY if asked for: kPrintAndHoldReserve
// gives HOLD=STORE followed by HOLDTYPE=PUBLIC. A mode without a row writes nothing.
void WritePublicHeldJob(const PjlWriter& writer, DWORD mode, bool withQuantity)
{
    // The quantity may come from the public dmCopies, so without a public DEVMODE the whole block
    // is left out, even when no QTY line was asked for.
    if (writer.dm == nullptr) {
        return;
    }
    for (const PublicHeldJob& job : kPublicHeldJobs) {
        if (job.mode == mode) {
            writer.Write("%s", job.holdLine);
            writer.Write("@PJL SET HOLDTYPE=PUBLIC\n");
            WriteQuantity(writer, withQuantity);
        }
    }
}

}  // namespace

bool IsHeldJobMode(const PjlWriter& writer)
{
    // The argument is the mode value, so this calls the overload of held_job_mode.h and not this
    // function again.
    return IsHeldJobMode(writer.pdm->PrintAndHoldMode);
}

void WritePjlHoldPrivate(const PjlWriter& writer, bool withQuantity)
{
    if (writer.dm == nullptr) {
        return;
    }
    try {
        writer.Write("@PJL SET HOLD=ON\n");
        writer.Write("@PJL SET HOLDTYPE=PRIVATE\n");
        // A PIN that does not decode still gives a line, with an empty key between the quotes.
        writer.Write("@PJL SET HOLDKEY=\"%s\"\n", HoldKeyText(writer).c_str());
        WriteQuantity(writer, withQuantity);
    } catch (...) {
    }
}

void WritePjlHoldPublic(const PjlWriter& writer, bool withQuantity)
{
    WritePublicHeldJob(writer, kPrintAndHoldRepeat, withQuantity);
}

void WritePjlHoldStore(const PjlWriter& writer, bool withQuantity)
{
    WritePublicHeldJob(writer, kPrintAndHoldReserve, withQuantity);
}

void WritePjlHoldProof(const PjlWriter& writer, bool withQuantity)
{
    WritePublicHeldJob(writer, kPrintAndHoldVerify, withQuantity);
}

void WritePjlHeldJob(const PjlWriter& writer, bool withQuantity)
{
    switch (writer.pdm->PrintAndHoldMode) {
    case kPrintAndHoldConfidential:
        WritePjlHoldPrivate(writer, withQuantity);
        break;
    case kPrintAndHoldRepeat:
        WritePjlHoldPublic(writer, withQuantity);
        break;
    case kPrintAndHoldReserve:
        WritePjlHoldStore(writer, withQuantity);
        break;
    case kPrintAndHoldVerify:
        WritePjlHoldProof(writer, withQuantity);
        break;
    default:
        break;
    }
}

void WritePjlDuplicateHeldJobs(const PjlWriter& writer)
{
    // The chosen literal is itself the format string; neither holds a percent sign, so no argument
    // is needed.
    writer.Write(writer.pdm->KeepPreviousJobs != 0 ? "@PJL SET LDUPLICATEHELDJOBS=SAVE\n"
                                                   : "@PJL SET LDUPLICATEHELDJOBS=DELETE\n");
}
