/*
 * Copies the resolution in up to two steps: a keyword taken from the source record is set in the
 * destination record, then the public DEVMODE fields follow. CopyResolution chooses by mode
 * whether the keyword step runs; the public step runs for any context that is not null.
 */
#include "settings/features/feature_copy_families.h"
#include "settings/features/feature_copy_rows.h"
#include "settings/codec/option_keyword_resolution_pair.h"

namespace {

void CopyResolutionFields(const FeatureCopyContext* context)
{
    static constexpr PublicDevmodeField kFields[] = {PUBLIC_DEVMODE_FIELD(dmYResolution),
                                                     PUBLIC_DEVMODE_FIELD(dmPrintQuality)};
    CopyPublicDevmodeFields(context, DM_YRESOLUTION | DM_PRINTQUALITY, kFields);
}

// This wrapper and the next fix the third argument to null, which gives both functions the
// two-parameter form handed to RunKeywordPair.
void GetResolutionKeyword(char* buffer, const PrivateDevmode* record)
{
    GetJobEnhancedPageResolutionKeyword(buffer, record, nullptr);
}

void SetResolutionFromKeyword(const char* keyword, PrivateDevmode* record)
{
    SetJobEnhancedPageResolutionFromKeyword(keyword, record, nullptr);
}

}  // namespace

void CopyResolutionSetting(const FeatureCopyContext* context)
{
    RunKeywordPair(context, GetResolutionKeyword, SetResolutionFromKeyword);
    CopyResolutionFields(context);
}

BOOL CopyResolution(const FeatureCopyContext* context)
{
    if (context == nullptr) {
        return TRUE;
    }
    if (context->mode == kFeatureCopyModeGpd || context->mode == kFeatureCopyModeGpdToo) {
        CopyResolutionSetting(context);
    } else {
        CopyResolutionFields(context);
    }
    return TRUE;
}
