// The paper record that the paper-information escape hands to its caller: a form name and the
// paper and imageable sizes in inches. Its layout is what callers outside the plug-in read.
#pragma once

#include <cstddef>

#include "win/types.h"

inline constexpr std::size_t kPaperSizeInfoNameChars = 65;

struct PaperSizeInfo {
    WCHAR formName[kPaperSizeInfoNameChars];
    BYTE pad130[2];
    float paperWidth;  // inches
    float paperHeight;
    float imageableWidth;
    float imageableHeight;
};

static_assert(sizeof(PaperSizeInfo) == 148);
static_assert(offsetof(PaperSizeInfo, paperWidth) == 132);
static_assert(offsetof(PaperSizeInfo, paperHeight) == 136);
static_assert(offsetof(PaperSizeInfo, imageableWidth) == 140);
static_assert(offsetof(PaperSizeInfo, imageableHeight) == 144);
