/*
 * Looks up both overlay names of the private DEVMODE in the printer's data and overwrites in place
 * those it cannot find.
 */
#include "plugin/hooks/overlay_names.h"

#include <algorithm>
#include <iterator>

#include "plugin/hooks/printer_overlays.h"
#include "settings/devmode/private_devmode.h"

namespace {

constexpr WCHAR kNoOverlay[] = u"None";

void ValidateOverlayName(HANDLE printer, OverlayRecord& overlay)
{
    constexpr std::size_t capacity = sizeof overlay.name / sizeof overlay.name[0];
    // Terminated first, because the lookup below reads the name as a NUL-ended string.
    overlay.name[capacity - 1] = 0;
    OverlayRecord found{};
    if (overlay.name[0] != 0 && printer != nullptr && ReadPrinterOverlay(printer, &found, overlay.name)) {
        return;
    }
    // Clearing the whole field leaves no tail of a longer old name behind "None".
    std::fill(std::begin(overlay.name), std::end(overlay.name), WCHAR{0});
    std::copy(std::begin(kNoOverlay), std::end(kNoOverlay), overlay.name);
}

}  // namespace

int ValidateOverlayNames(PDEVOBJ pdevobj)
{
    if (pdevobj == nullptr || pdevobj->pOEMDM == nullptr) {
        return 0;
    }
    auto& pdm = *static_cast<PrivateDevmode*>(pdevobj->pOEMDM);
    ValidateOverlayName(pdevobj->hPrinter, pdm.Overlay1);
    ValidateOverlayName(pdevobj->hPrinter, pdm.Overlay2);
    return 1;
}
