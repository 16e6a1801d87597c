// The pair of JobEnhancedPageResolution (a 32-bit index), which may consult the printer model:
// with a snapshot whose JobEnhancedPageResolution feature lacks the keyword, the feature's
// default option stands in for it. The snapshot may be null.
#pragma once

#include "settings/codec/option_keyword_codec.h"

class GdlSnapshot;
struct PrivateDevmode;

void GetJobEnhancedPageResolutionKeyword(char* buffer, const PrivateDevmode* record, GdlSnapshot* snapshot);
void SetJobEnhancedPageResolutionFromKeyword(const char* keyword, PrivateDevmode* record, GdlSnapshot* snapshot);
