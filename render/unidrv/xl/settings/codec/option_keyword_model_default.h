// The printer model's stand-in for a keyword it lacks: the default option of the feature.
#pragma once

#include "settings/codec/option_keyword_codec.h"

class GdlSnapshot;

// True, with the default option of `feature` in `local`, when the snapshot has the feature but
// not `keyword` among its options. A failing query counts as an answer other than S_OK: no
// feature means no stand-in, a failed option query means the option is missing. When the default
// option cannot be had, false and `local` is not touched.
bool GetModelDefaultForMissingOption(GdlSnapshot* snapshot, const char* feature, const char* keyword,
                                     char (&local)[kOptionKeywordBufferSize]);
