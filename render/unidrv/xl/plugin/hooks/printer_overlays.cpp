#include "plugin/hooks/printer_overlays.h"

#include <cstring>

#include "settings/devmode/overlay_record.h"
#include "win/errors.h"
#include "win/spooler.h"

bool ReadPrinterOverlay(HANDLE printer, OverlayRecord* record, const WCHAR* name)
{
    if (record == nullptr || name == nullptr) {
        return false;
    }
    // Whole bytes, reserved ones included: a stored value shorter than the record leaves zeros.
    std::memset(record, 0, sizeof *record);
    DWORD type = 0;
    DWORD needed = 0;
    return GetPrinterDataExW(printer, u"Overlays", name, &type, reinterpret_cast<BYTE*>(record),
                             sizeof(OverlayRecord), &needed) == ERROR_SUCCESS;
}
