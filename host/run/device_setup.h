// What the universal driver prepares before EnablePDEV: the job's public and private DEVMODE
// (defaults from the plug-in, the job's fields, the plug-in's merge) and the GDIINFO of the page.
#pragma once

#include <string>
#include <vector>

#include "driver/core_helper.h"
#include "descriptions/job_description.h"
#include "descriptions/printer_description.h"
#include "driver/public_selections.h"
#include "driver/unidrv_helper.h"
#include "win/devmode.h"
#include "win/gdiinfo.h"
#include "win/printoem.h"

namespace host {

struct JobDevmode {
    DEVMODEW dm{};
    std::vector<BYTE> privatePart;
};

// The printer's public defaults: letter, portrait, one copy, 600 dpi, colour, simplex.
DEVMODEW DefaultPublicDevmode(WORD driverExtra);

// Whether the paper's size is taken from the printer's form of dmPaperSize where the DEVMODE has
// none, as the universal driver does before it enables a device, or left as the fields give it.
enum class PaperSizeFill { FromForm, AsGiven };

// The printer's defaults (letter, portrait, one copy, 600 dpi, with the fields that `selections`
// decide, see WriteSelectionsToDevmode) and the plug-in's private defaults, then `changes`, the paper's size from the printer's form of dmPaperSize where the changes give
// none (a change of dmPaperSize alone takes its form's size; one of dmPrintQuality alone is square),
// and the plug-in's merge. False with `error` for a field the job cannot set, a paper size that
// names none of `forms` while the size is missing (with PaperSizeFill::FromForm), or a plug-in that
// refuses.
bool BuildJobDevmode(IPrintOemUni2* plugin, HANDLE printer, const std::vector<const DevmodeSettings*>& changes,
                     const std::vector<PrinterForm>& forms, const Selections& selections,
                     const SnapshotFeatures& snapshot, JobDevmode& result, std::string& error,
                     PaperSizeFill fill = PaperSizeFill::FromForm);

// A job's public fields set on the DEVMODE, each with its dmFields bit: a paper given by its number
// alone drops the size that went with the old one; a resolution given by dmPrintQuality alone is
// square. False with `error` for a field the job cannot set.
bool ApplyPublicChanges(const DevmodeSettings& change, DEVMODEW& dm, std::string& error);

struct PageGeometry {
    LONG dpiX = 600;
    LONG dpiY = 600;
    SIZEL physical{};  // device units
    POINTL offset{};   // unprintable margin
    SIZEL printable{};
    DWORD paperWidth1200 = 0;
    DWORD paperLength1200 = 0;
};

// Paper from dmPaperWidth and dmPaperLength, else the printer's form of dmPaperSize, else letter;
// turned for landscape; resolution from dmPrintQuality and dmYResolution (600 when not above 0).
PageGeometry ComputeGeometry(const DEVMODEW& dm, const PrinterDescription& printer);
GDIINFO MakeGdiInfo(const PageGeometry& geometry);

}  // namespace host
