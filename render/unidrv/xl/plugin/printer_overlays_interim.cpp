// The stand-in spooler keeps no keyed printer data yet, so no printer holds an overlay: every
// overlay name reads as unknown until keyed values can be read.
#include "plugin/printer_overlays.h"

#include <cstring>

#include "settings/overlay_record.h"

bool ReadPrinterOverlay(HANDLE, OverlayRecord* record, const WCHAR* name)
{
    if (record == nullptr || name == nullptr) {
        return false;
    }
    std::memset(record, 0, sizeof *record);
    return false;
}
