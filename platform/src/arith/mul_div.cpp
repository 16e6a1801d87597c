/*
 * Scales an integer by a fraction through a 64-bit product, so the intermediate can't overflow.
 * The division works on magnitudes and the sign is put back last, which makes rounding symmetric:
 * 7 * 1 / 2 gives 4 and -7 * 1 / 2 gives -4. A result of -1 is ambiguous, being also the answer
 * for a zero denominator or an overflow.
 */
#include <cstdint>
#include <limits>

#include "win/arith.h"

extern "C" INT MulDiv(INT number, INT numerator, INT denominator)
{
    if (denominator == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    // Magnitudes fit in 64 unsigned bits (|product| <= 2^62, |denominator| <= 2^31).
    const std::uint64_t magnitude = product < 0 ? 0 - static_cast<std::uint64_t>(product) : static_cast<std::uint64_t>(product);
    const std::uint64_t divisor =
        denominator < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(denominator))
                        : static_cast<std::uint64_t>(denominator);
    // Half away from zero: add half the divisor to the magnitude before the truncating division.
    const std::uint64_t quotient = (magnitude + divisor / 2) / divisor;
    constexpr std::uint64_t kMaxPositive = std::numeric_limits<INT>::max();
    if (negative) {
        // The negative range reaches one further, so a magnitude of 2^31 is still valid here and
        // becomes the minimum INT.
        if (quotient > kMaxPositive + 1) {
            return -1;
        }
        return static_cast<INT>(-static_cast<std::int64_t>(quotient));
    }
    if (quotient > kMaxPositive) {
        return -1;
    }
    return static_cast<INT>(quotient);
}
