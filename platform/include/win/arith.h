// Integer helpers with the platform's rounding.
#pragma once

#include "win/types.h"

// number * numerator / denominator with a 64-bit intermediate product, rounded half away from
// zero; -1 when the denominator is 0 or the result does not fit in 32 bits.
extern "C" PLATFORM_API INT MulDiv(INT number, INT numerator, INT denominator);
