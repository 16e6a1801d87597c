/*
 * Translates one choice field to and from its keyword through the shared choice helpers, then lets
 * the printer model replace a keyword it does not offer.
 */
#include "settings/codec/option_keyword_resolution_pair.h"

#include "settings/codec/option_keyword_model_default.h"
#include "settings/codec/option_keyword_rules.h"
#include "settings/codec/option_keyword_translators.h"
#include "settings/devmode/private_devmode.h"

void GetJobEnhancedPageResolutionKeyword(char* buffer, const PrivateDevmode* record, GdlSnapshot* snapshot)
{
    if (record == nullptr || buffer == nullptr) {
        return;
    }
    const ChoicePair& pair = GetChoicePair(ChoicePairId::JobEnhancedPageResolution);
    char local[kOptionKeywordBufferSize] = {};
    FormChoiceKeyword(pair, *record, local);
    // The array is both the keyword looked up and the destination of the default, so this call
    // relies on the helper accepting the same storage for both.
    GetModelDefaultForMissingOption(snapshot, pair.feature, local, local);
    CopyKeywordOut(buffer, local);
}

void SetJobEnhancedPageResolutionFromKeyword(const char* keyword, PrivateDevmode* record, GdlSnapshot* snapshot)
{
    if (record == nullptr || keyword == nullptr) {
        return;
    }
    const ChoicePair& pair = GetChoicePair(ChoicePairId::JobEnhancedPageResolution);
    SetChoiceField(pair, keyword, *record);
    char fallback[kOptionKeywordBufferSize] = {};
    if (GetModelDefaultForMissingOption(snapshot, pair.feature, keyword, fallback)) {
        // The default overwrites what SetChoiceField has just stored; the null snapshot keeps the
        // model from being consulted again, so the recursion stops after one level.
        SetJobEnhancedPageResolutionFromKeyword(fallback, record, nullptr);
    }
}
