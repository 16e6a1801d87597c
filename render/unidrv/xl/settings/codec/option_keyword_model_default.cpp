#include "settings/codec/option_keyword_model_default.h"

#include <cstring>

#include "capability/snapshot/gdl_snapshot.h"
#include "settings/codec/option_keyword_rules.h"

bool GetModelDefaultForMissingOption(GdlSnapshot* snapshot, const char* feature, const char* keyword,
                                     char (&local)[kOptionKeywordBufferSize])
{
    if (snapshot == nullptr || snapshot->FeatureExists(feature) != S_OK ||
        snapshot->OptionExists(feature, keyword, 0) == S_OK) {
        return false;
    }
    // The snapshot clears its buffer before it fails; a separate one keeps `local` as it was.
    char fetched[sizeof local] = {};
    if (snapshot->GetDefaultOption(feature, fetched, sizeof fetched) != S_OK) {
        return false;
    }
    fetched[sizeof fetched - 1] = '\0';
    CopyKeywordOut(local, fetched);
    return true;
}
