/*
 * Turns colour settings into PJL lines, from bytes of the private DEVMODE or, for the colour
 * saver, from the selected option. Manual colour and colour balance run through tables that tie a
 * feature name to a DEVMODE member and a line format; a row whose feature is absent is skipped.
 * The four writers share no state and do not check one another's settings, so manual colours are
 * written whatever the correction mode is.
 */
#include "plugin/pjl/pjl_color_correction.h"

#include <cstddef>
#include <string>

#include "plugin/predicates/option_reader.h"
#include "plugin/pjl/pjl_writer.h"
#include "settings/devmode/private_devmode.h"

namespace {

// The manual colour of one object type: its feature, the private DEVMODE byte and the line.
struct ManualColorRow {
    const char* feature;
    // A pointer to member lets one loop read a different byte of the same DEVMODE for each row.
    BYTE PrivateDevmode::*value;
    const char* format;
};

constexpr ManualColorRow kManualColors[] = {
    {"JobCcRgbText", &PrivateDevmode::JobCcRgbText, "@PJL SET LMANUALCOLORRGBTEXT=%s\n"},
    {"JobCcRgbGraphics", &PrivateDevmode::JobCcRgbGraphics, "@PJL SET LMANUALCOLORRGBGRAPHICS=%s\n"},
    {"JobCcRgbImages", &PrivateDevmode::JobCcRgbImages, "@PJL SET LMANUALCOLORRGBIMAGE=%s\n"},
};

// Values 1 to 5 of the manual colour bytes; others have no keyword.
constexpr const char* kManualColorKeywords[] = {"SRGBDISPLAY", "SRGBVIVID", "VIVID", "OFF", "DISPLAYREALBLACK"};

struct ColorBalanceRow {
    const char* feature;
    // Signed, unlike the manual colour bytes, so that a balance such as -3 is still -3 after
    // widening to int.
    signed char PrivateDevmode::*value;
    const char* format;
};

constexpr ColorBalanceRow kColorBalance[] = {
    {"JobCbRedCyn", &PrivateDevmode::JobCbRedCyn, "@PJL SET LCOLORBALANCECYAN=%d\n"},
    {"JobCbGrnMag", &PrivateDevmode::JobCbGrnMag, "@PJL SET LCOLORBALANCEMAGENTA=%d\n"},
    {"JobCbBluYel", &PrivateDevmode::JobCbBluYel, "@PJL SET LCOLORBALANCEYELLOW=%d\n"},
    {"JobCbWhtBlk", &PrivateDevmode::JobCbWhtBlk, "@PJL SET LCOLORBALANCEBLACK=%d\n"},
};

}  // namespace

void WritePjlColorCorrection(const PjlWriter& writer)
{
    const BYTE mode = writer.pdm->JobColorCorrection;
    if (mode == 0 || !writer.HasFeature("JobColorCorrection")) {
        return;
    }
    const char* keyword = mode == 1 ? "OFF" : mode == 2 ? "AUTO" : "MANUAL";
    writer.Write("@PJL SET LCOLORCORRECTION=%s\n", keyword);
}

void WritePjlManualColor(const PjlWriter& writer)
{
    for (const ManualColorRow& row : kManualColors) {
        const BYTE value = writer.pdm->*row.value;
        // The range test protects the index below: 1 takes entry 0, SRGBDISPLAY, and 5 takes entry
        // 4, DISPLAYREALBLACK. For 0 or 6 the row is skipped and the loop goes on with the next
        // object type.
        if (value < 1 || value > std::size(kManualColorKeywords) || !writer.HasFeature(row.feature)) {
            continue;
        }
        writer.Write(row.format, kManualColorKeywords[value - 1]);
    }
}

void WritePjlColorBalance(const PjlWriter& writer)
{
    for (const ColorBalanceRow& row : kColorBalance) {
        if (writer.HasFeature(row.feature)) {
            writer.Write(row.format, static_cast<int>(writer.pdm->*row.value));
        }
    }
}

void WritePjlColorSaver(const PjlWriter& writer)
{
    try {
        if (!writer.HasFeature("JobColorSaver")) {
            return;
        }
        std::string option;
        if (!ReadSelectedOption(writer.pdevobj, writer.adapter, "JobColorSaver", option)) {
            return;
        }
        // An option text other than On or Off gives null, and then neither line is written.
        const char* keyword = EqualsNoCaseAscii(option, "On") ? "ON" : EqualsNoCaseAscii(option, "Off") ? "OFF" : nullptr;
        if (keyword != nullptr) {
            // Both lines take the same keyword in one write, so the two settings cannot disagree.
            writer.Write("@PJL SET LCOLORSAVER=%s\n@PJL SET ECONOMODE=%s\n", keyword, keyword);
        }
    } catch (...) {
    }
}
