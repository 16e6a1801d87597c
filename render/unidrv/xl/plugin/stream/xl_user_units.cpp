/*
 * Narrows GDI coordinates to sint16 by clamping in 64-bit arithmetic, so an offset is added before
 * the limit applies and cannot wrap the sum; 40000 becomes 32767, for example.
 */
#include "plugin/stream/xl_user_units.h"

#include <algorithm>
#include <limits>

SHORT SaturateToSInt16(LONGLONG value)
{
    constexpr LONGLONG lowest = std::numeric_limits<SHORT>::min();
    constexpr LONGLONG highest = std::numeric_limits<SHORT>::max();
    return static_cast<SHORT>(std::clamp(value, lowest, highest));
}

SHORT FixToUserUnits(FIX value, LONG offset)
{
    return SaturateToSInt16(static_cast<LONGLONG>(value >> 4) + offset);
}

RECTL SaturateRectToSInt16(const RECTL& rect)
{
    return RECTL{SaturateToSInt16(rect.left), SaturateToSInt16(rect.top), SaturateToSInt16(rect.right),
                 SaturateToSInt16(rect.bottom)};
}
