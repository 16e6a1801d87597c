// pxl-list --summary: a job in a few lines: its PJL lines once, then per page the operator count,
// the images (size, colour space, compression, bytes), the fonts downloaded with their glyphs, and
// the text runs with their glyph count.
#pragma once

#include <string>
#include <vector>

#include "pxl/spool_reader.h"

namespace pxl {

std::vector<std::string> DigestLines(const SpoolFile& file);

}  // namespace pxl
