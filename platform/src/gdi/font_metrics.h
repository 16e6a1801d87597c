// The IFIMETRICS block of a FreeType face: the structure followed by its names and character-set
// list, which the dp* fields locate by byte offset.
#pragma once

#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "win/gdi_font.h"

namespace standin::gdi {

struct MetricsBlock {
    std::unique_ptr<std::max_align_t[]> storage;
    IFIMETRICS* metrics = nullptr;
};

MetricsBlock BuildMetricsBlock(FT_Face face, FLONG simulations);

}  // namespace standin::gdi
