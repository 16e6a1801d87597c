// The PCL XL name of a downloaded font: "QND-WM" and the font number in decimal.
#pragma once

#include <cstddef>

#include "win/types.h"

inline constexpr std::size_t kFontNameCapacity = 16;

// Writes the terminated name and answers its length without the terminator.
std::size_t FormatFontName(WORD fontId, char (&name)[kFontNameCapacity]);
