/*
 * Copies page order, pages per sheet, poster and binding settings between two DEVMODEs, through
 * GPD options, private record fields or both. The two routes are independent: a failed record
 * lookup does not stop the option copy. Option results are dropped except in the poster handler,
 * where they decide a follow-up step. The handlers return TRUE in all cases, so a caller cannot
 * tell from it whether a setting was copied.
 */
#include "settings/features/feature_copy_families.h"
#include "settings/features/feature_copy_rows.h"
#include "settings/codec/option_keyword_rules.h"

BOOL CopyReverseOrderPrinting(const FeatureCopyContext* context)
{
    if (context == nullptr) {
        return TRUE;
    }
    // A mode other than the three named here copies nothing.
    if (context->mode == kFeatureCopyModeGpd || context->mode == kFeatureCopyModeGpdToo) {
        CopyDevmodeFeatureOption(context, "ReverseOrderPrinting", nullptr);
        CopyDevmodeFeatureOption(context, "%PageOrder", nullptr);
    } else if (context->mode == kFeatureCopyModeAlternative) {
        CopyDevmodeFeatureOption(context, "%PageOrder", nullptr);
    }
    return TRUE;
}

BOOL CopyJobNUpAllDocumentsContiguously(const FeatureCopyContext* context)
{
    FeatureCopyRecords records{};
    if (GetFeatureCopyRecords(context, records)) {
        records.dest->NUpLockIsMinimum = records.source->NUpLockIsMinimum;
        records.dest->NUpPagesPerSheet = records.source->NUpPagesPerSheet;
        records.dest->NUpPagesPerSheetSetting = records.source->NUpPagesPerSheetSetting;
    }
    CopyDevmodeFeatureOption(context, "%PagePerSheet", nullptr);
    return TRUE;
}

BOOL CopyPagePosterEnabled(const FeatureCopyContext* context)
{
    if (context == nullptr) {
        return TRUE;
    }
    // The source's choice is read before the selection: the helper's texts need not outlive a
    // call that changes options.
    const char* sourceOption = nullptr;
    const bool sourceOn =
        SUCCEEDED(GetDevmodeFeatureOption(context, context->sourceDevmode, "PagePosterEnabled", &sourceOption)) &&
        KeywordMatches(sourceOption, "ON", KeywordCompare::Exact);
    const HRESULT copied = CopyDevmodeFeatureOption(context, "PagePosterEnabled", nullptr);
    // Posters switched on in a destination that still asks for one sheet get four.
    if (!sourceOn || FAILED(copied)) {
        return TRUE;
    }
    const char* destPoster = nullptr;
    // Read only after the selection above, whose conflict resolution may have changed PagePoster.
    // With the source "ON", a destination at "1" becomes "4", while one at "2" keeps its value.
    GetDevmodeFeatureOption(context, context->destDevmode, "PagePoster", &destPoster);
    if (KeywordMatches(destPoster, "1", KeywordCompare::Exact)) {
        SetDevmodeFeatureOption(context, context->destDevmode, "PagePoster", "4");
    }
    return TRUE;
}

BOOL CopyJobBindAllDocuments(const FeatureCopyContext* context)
{
    CopyDevmodeFeatureOption(context, "%PagePerSheet", nullptr);
    FeatureCopyRecords records{};
    if (GetFeatureCopyRecords(context, records)) {
        records.dest->JobBindAllDocuments = records.source->JobBindAllDocuments;
    }
    return TRUE;
}
