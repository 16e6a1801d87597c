// The poster overlap pair: the value side writes the index PagePosterOverlap and the amount
// PosterOverlapAmount (1/100 inch) of the keyword's row; an unknown keyword sets both to 0.
#pragma once

#include "settings/codec/option_keyword_codec.h"

struct PrivateDevmode;

void GetPagePosterOverlapKeyword(char* buffer, const PrivateDevmode* record);
void SetPagePosterOverlapFromKeyword(const char* keyword, PrivateDevmode* record);
