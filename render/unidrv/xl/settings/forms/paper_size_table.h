// The platform's standard paper sizes: the ids of the public DEVMODE's dmPaperSize with their
// sizes in micrometres.
#pragma once

#include <cstddef>

#include "win/types.h"

struct PaperSizeRow {
    WORD id;
    LONG width;
    LONG height;
};

// Ids 1 to 118 in id order, without gaps; the unassigned 48 and 49 are 1 x 1 micrometre so that
// no form matches them.
inline constexpr std::size_t kDmPaperSizeCount = 118;
extern const PaperSizeRow DmPaperSizeTable[kDmPaperSizeCount];
