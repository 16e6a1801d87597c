/*
 * Blanks the fax part of a record in place, ending each text at its first unit.
 */
#include "settings/devmode/private_devmode_defaults.h"

void ClearPrivateDevmodeTexts(PrivateDevmode* record)
{
    if (record == nullptr) {
        return;
    }
    // Only the first unit of each text is written; the units behind it keep what they held.
    record->FaxDestinationNumber[0] = 0;
    record->FaxDialingPrefix[0] = 0;
    record->FaxStationId[0] = 0;
    record->FaxRecipient[0] = 0;
    record->FaxSender[0] = 0;
    record->FaxCompany[0] = 0;
    record->FaxAddressLine1[0] = 0;
    record->FaxAddressLine2[0] = 0;
    record->FaxSenderFaxNumber[0] = 0;
    record->FaxSenderNumber[0] = 0;
    record->FaxSenderEMail[0] = 0;
    record->FaxCommentsShort[0] = 0;
    record->FaxComments[0] = 0;
    record->FaxImageFile[0] = 0;
    record->FaxIncludeCoverPage = 0;
    record->FaxIncludeRecipientSender = 0;
}
