/*
 * Copies fit-to-page and fax comment settings between private records, giving CopyRecordText a
 * capacity for each text; without a record pair nothing is written.
 */
#include <iterator>

#include "settings/features/feature_copy_families.h"
#include "settings/features/feature_copy_rows.h"

BOOL CopyFitToPageSize(const FeatureCopyContext* context)
{
    FeatureCopyRecords records{};
    if (GetFeatureCopyRecords(context, records)) {
        // The limit comes from the destination array itself, so it follows a change of that
        // field's length.
        CopyRecordText(records.source->FitToPageSizeName, records.dest->FitToPageSizeName,
                       std::size(records.dest->FitToPageSizeName));
        records.dest->FitToPagePaperCode = records.source->FitToPagePaperCode;
    }
    return TRUE;
}

BOOL CopyFaxComments(const FeatureCopyContext* context)
{
    FeatureCopyRecords records{};
    if (GetFeatureCopyRecords(context, records)) {
        CopyRecordText(records.source->FaxCommentsShort, records.dest->FaxCommentsShort, kFaxCommentsShortCapacity);
        CopyRecordText(records.source->FaxComments, records.dest->FaxComments, kFaxCommentsCapacity);
    }
    return TRUE;
}

// Gives such rows a callable handler, since the feature table allows a null one only in its
// terminator.
BOOL CopyNoSetting(const FeatureCopyContext*)
{
    return TRUE;
}
