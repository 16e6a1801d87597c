/*
 * Builds a job's public and private DEVMODE and derives the page's measures from the public one.
 * BuildJobDevmode layers plug-in defaults, selections and the job's changes, then lets the plug-in
 * merge the result. ComputeGeometry turns that DEVMODE's tenths of a millimetre into device units,
 * and MakeGdiInfo restates them for the device. Each stage reads what the one before it left, so
 * their order matters.
 */
#include "run/device_setup.h"

#include <algorithm>
#include <cstring>

#include "descriptions/devmode_fields.h"

namespace host {

namespace {

bool Names(const DevmodeSettings& change, const char* field)
{
    return std::any_of(change.publicFields.begin(), change.publicFields.end(),
                       [&](const auto& named) { return named.first == field; });
}

// What the universal driver's DEVMODE always carries: the size of the selected form.
bool FillPaperSize(DEVMODEW& dm, const std::vector<PrinterForm>& forms, std::string& error)
{
    // A size given in full needs no form, so dmPaperSize may then be a number the printer does not
    // list.
    if (dm.dmPaperWidth > 0 && dm.dmPaperLength > 0) {
        return true;
    }
    const auto form = std::find_if(forms.begin(), forms.end(), [&](const PrinterForm& f) {
        // A form numbered 0 has no number to be chosen by, and must not match a DEVMODE whose
        // dmPaperSize is 0.
        return f.paperSize != 0 && f.paperSize == dm.dmPaperSize;
    });
    if (form == forms.end()) {
        error = "public DEVMODE: dmPaperSize " + std::to_string(dm.dmPaperSize) +
                " names no form of the printer; give dmPaperWidth and dmPaperLength";
        return false;
    }
    // Each side is filled on its own: a job that gives only the width keeps it and takes the
    // form's length.
    if (dm.dmPaperWidth <= 0) {
        dm.dmPaperWidth = static_cast<SHORT>(form->width);
        dm.dmFields |= DM_PAPERWIDTH;
    }
    if (dm.dmPaperLength <= 0) {
        dm.dmPaperLength = static_cast<SHORT>(form->length);
        dm.dmFields |= DM_PAPERLENGTH;
    }
    return true;
}

}  // namespace

DEVMODEW DefaultPublicDevmode(WORD driverExtra)
{
    DEVMODEW dm{};
    dm.dmSpecVersion = 0x0401;
    dm.dmSize = sizeof(DEVMODEW);
    dm.dmDriverExtra = driverExtra;
    // The paper's width and length are left at 0 with their bits unset, so FillPaperSize can tell
    // that no size was given.
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION | DM_DUPLEX |
                  DM_COLOR | DM_TTOPTION | DM_COLLATE | DM_DEFAULTSOURCE | DM_SCALE;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    dm.dmPaperSize = DMPAPER_LETTER;
    dm.dmScale = 100;
    dm.dmCopies = 1;
    dm.dmDefaultSource = DMBIN_FORMSOURCE;
    dm.dmPrintQuality = 600;
    dm.dmYResolution = 600;
    dm.dmColor = DMCOLOR_COLOR;
    dm.dmDuplex = DMDUP_SIMPLEX;
    dm.dmTTOption = DMTT_DOWNLOAD;
    dm.dmCollate = DMCOLLATE_FALSE;
    return dm;
}

bool ApplyPublicChanges(const DevmodeSettings& change, DEVMODEW& dm, std::string& error)
{
    for (const auto& [name, value] : change.publicFields) {
        // Fields are set in the order given, and a failure leaves the earlier ones in place, so
        // the DEVMODE is not to be used after false.
        if (!SetDevmodeField(PublicDevmodeFields(), &dm, sizeof dm, name, value, error, &dm.dmFields)) {
            error = "public DEVMODE: " + error;
            return false;
        }
    }
    // Another paper by its number alone: the size that went with the old one no longer holds.
    if (Names(change, "dmPaperSize")) {
        if (!Names(change, "dmPaperWidth")) {
            dm.dmPaperWidth = 0;
            dm.dmFields &= ~static_cast<DWORD>(DM_PAPERWIDTH);
        }
        if (!Names(change, "dmPaperLength")) {
            dm.dmPaperLength = 0;
            dm.dmFields &= ~static_cast<DWORD>(DM_PAPERLENGTH);
        }
    }
    // A resolution by dmPrintQuality alone is square: the old vertical resolution went with the old one.
    if (Names(change, "dmPrintQuality") && !Names(change, "dmYResolution") && dm.dmPrintQuality > 0) {
        dm.dmYResolution = dm.dmPrintQuality;
    }
    return true;
}

bool BuildJobDevmode(IPrintOemUni2* plugin, HANDLE printer, const std::vector<const DevmodeSettings*>& changes,
                     const std::vector<PrinterForm>& forms, const Selections& selections,
                     const SnapshotFeatures& snapshot, JobDevmode& result, std::string& error, PaperSizeFill fill)
{
    OEMDMPARAM size{};
    size.cbSize = sizeof size;
    size.hPrinter = printer;
    // The size must fit dmDriverExtra, a WORD, hence the limit of 65535; a plug-in that reports no
    // private part at all is refused too.
    if (FAILED(plugin->DevMode(OEMDM_SIZE, &size)) || size.cbBufSize == 0 || size.cbBufSize > 65535) {
        error = "the plug-in does not tell the size of its DEVMODE part";
        return false;
    }
    DEVMODEW& dm = result.dm;
    dm = DefaultPublicDevmode(static_cast<WORD>(size.cbBufSize));

    std::vector<BYTE> defaults(size.cbBufSize, 0);
    OEMDMPARAM param{};
    param.cbSize = sizeof param;
    param.hPrinter = printer;
    // The plug-in may adjust the public part along with its own defaults; this comes before the
    // selections and changes, so they have the last word over it.
    param.pPublicDMIn = &dm;
    param.pPublicDMOut = &dm;
    param.pOEMDMOut = defaults.data();
    param.cbBufSize = size.cbBufSize;
    if (FAILED(plugin->DevMode(OEMDM_DEFAULT, &param))) {
        error = "the plug-in gives no default DEVMODE part";
        return false;
    }
    WriteSelectionsToDevmode(selections, snapshot, forms, dm);
    // Later changes override earlier ones, and each is applied whole, so its paper and resolution
    // rules work on what the previous ones left.
    for (const DevmodeSettings* change : changes) {
        if (!ApplyPublicChanges(*change, dm, error)) {
            return false;
        }
        for (const auto& [name, value] : change->privateFields) {
            if (!SetDevmodeField(PrivateDevmodeFields(), defaults.data(), defaults.size(), name, value, error)) {
                error = "private DEVMODE: " + error;
                return false;
            }
        }
    }
    // Only after the last change is it known whether a size is still missing; the plug-in's merge
    // then sees the filled-in size.
    if (fill == PaperSizeFill::FromForm && !FillPaperSize(dm, forms, error)) {
        return false;
    }
    // As the driver does with an application's DEVMODE: the plug-in merges it into its own.
    result.privatePart.assign(size.cbBufSize, 0);
    // By now this buffer holds the plug-in's defaults with the job's private fields on top. The
    // merge writes to a separate zeroed buffer, but reads and writes the public part in place, so
    // dm is final only after this call.
    param.pOEMDMIn = defaults.data();
    param.pOEMDMOut = result.privatePart.data();
    param.pPublicDMIn = &dm;
    param.pPublicDMOut = &dm;
    if (FAILED(plugin->DevMode(OEMDM_MERGE, &param))) {
        error = "the plug-in refuses the job's DEVMODE";
        return false;
    }
    return true;
}

namespace {

// An inch is 254 tenths of a millimetre, and adding 127 rounds to the nearest unit: 2100 at 600
// dpi is 4960.6 and gives 4961. The product is taken in long long so that it cannot overflow a
// LONG.
LONG ToDevice(LONG tenthsMm, LONG dpi) { return static_cast<LONG>((static_cast<long long>(tenthsMm) * dpi + 127) / 254); }

}  // namespace

PageGeometry ComputeGeometry(const DEVMODEW& dm, const PrinterDescription& printer)
{
    PageGeometry g;
    g.dpiX = dm.dmPrintQuality > 0 ? dm.dmPrintQuality : 600;
    // A missing vertical resolution follows the horizontal one: 1200 with no dmYResolution gives
    // 1200 by 1200, not 1200 by 600.
    g.dpiY = dm.dmYResolution > 0 ? dm.dmYResolution : g.dpiX;
    LONG width = dm.dmPaperWidth;
    LONG length = dm.dmPaperLength;
    // One missing side discards the other as well, unlike in FillPaperSize. The fallback is
    // letter, 215.9 by 279.4 mm.
    if (width <= 0 || length <= 0) {
        width = 2159;
        length = 2794;
        for (const PrinterForm& form : printer.forms) {
            if (form.paperSize != 0 && form.paperSize == dm.dmPaperSize) {
                width = form.width;
                length = form.length;
                break;
            }
        }
    }
    // Taken before the swap for landscape, so these two describe the sheet as it is, not as it is
    // turned: letter gives 10200 by 13200 either way.
    g.paperWidth1200 = static_cast<DWORD>(ToDevice(width, 1200));
    g.paperLength1200 = static_cast<DWORD>(ToDevice(length, 1200));
    if (dm.dmOrientation == DMORIENT_LANDSCAPE) {
        std::swap(width, length);
    }
    g.physical = SIZEL{ToDevice(width, g.dpiX), ToDevice(length, g.dpiY)};
    g.offset = POINTL{ToDevice(printer.marginTenthsMm, g.dpiX), ToDevice(printer.marginTenthsMm, g.dpiY)};
    // The margin comes off both sides, and at least one unit remains even when the margins exceed
    // the paper. Letter at 600 dpi with a margin of 42 tenths is 5100 - 2 * 99 = 4902 wide.
    g.printable = SIZEL{std::max<LONG>(1, g.physical.cx - 2 * g.offset.x), std::max<LONG>(1, g.physical.cy - 2 * g.offset.y)};
    return g;
}

GDIINFO MakeGdiInfo(const PageGeometry& g)
{
    GDIINFO info{};
    info.ulVersion = 0x5000;
    info.ulTechnology = 2;  // raster printer
    // Whole millimetres, rounded down: 4902 units at 600 dpi give 2075 tenths and then 207. The
    // resolutions must not be 0, which ComputeGeometry ensures.
    info.ulHorzSize = static_cast<ULONG>(g.printable.cx * 254 / g.dpiX / 10);
    info.ulVertSize = static_cast<ULONG>(g.printable.cy * 254 / g.dpiY / 10);
    info.ulHorzRes = static_cast<ULONG>(g.printable.cx);
    info.ulVertRes = static_cast<ULONG>(g.printable.cy);
    info.cBitsPixel = 24;
    info.cPlanes = 1;
    info.ulNumColors = 0xFFFFFFFF;
    info.ulLogPixelsX = static_cast<ULONG>(g.dpiX);
    info.ulLogPixelsY = static_cast<ULONG>(g.dpiY);
    info.ulAspectX = static_cast<ULONG>(g.dpiX);
    info.ulAspectY = static_cast<ULONG>(g.dpiY);
    info.ulAspectXY = static_cast<ULONG>(g.dpiX);
    info.ptlPhysOffset = g.offset;
    info.szlPhysSize = g.physical;
    info.ulDevicePelsDPI = static_cast<ULONG>(g.dpiX);
    return info;
}

}  // namespace host
