// The nine 16 x 16 one-bit shading patterns that stand in for a solid colour when a caller has
// set a shading percentage: a 1 bit paints the brush colour, a 0 bit white.
#pragma once

#include <array>
#include <cstddef>

#include "win/types.h"

inline constexpr std::size_t kShadingPatternSide = 16;
// Rows of 4 bytes: the 16 pixels (most significant bit first), then 2 zero bytes.
inline constexpr std::size_t kShadingPatternRowBytes = 4;
inline constexpr std::size_t kShadingPatternBytes = kShadingPatternSide * kShadingPatternRowBytes;

using ShadingPatternBytes = std::array<BYTE, kShadingPatternBytes>;

// Percentages 1 to 99 choose a pattern; 0 and 100 upwards have none (false).
bool HasShadingPattern(BYTE percent);

// The pattern's raster bytes for a percentage that has one.
ShadingPatternBytes ShadingPatternFor(BYTE percent);
