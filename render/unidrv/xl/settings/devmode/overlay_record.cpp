/*
 * Resets an overlay slot; name units after the first stay.
 */
#include "settings/devmode/overlay_record.h"

void ClearOverlayRecord(OverlayRecord* record)
{
    if (record == nullptr) {
        return;
    }
    record->name[0] = 0;
    record->number = 0;
}
