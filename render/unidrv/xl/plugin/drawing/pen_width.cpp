/*
 * Keeps thin pens from falling below a minimum width at certain resolutions. AdjustMinimumPenWidth
 * copies the line attributes, works out the pen's width in device units, with HypotInt when the
 * transform scales or turns it, and raises the copy where needed. The arithmetic is cut to
 * integers and limited in range, so extreme widths do not overflow.
 */
#include "plugin/drawing/pen_width.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "plugin/device/xl_pdev.h"

namespace {

// Cut toward zero into the 32-bit range; NaN counts as 0.
LONG TruncateToLong(double value)
{
    // NaN fails both range tests below and would reach the cast, whose result is then undefined.
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double lowest = static_cast<double>(std::numeric_limits<LONG>::min());
    constexpr double highest = static_cast<double>(std::numeric_limits<LONG>::max());
    if (value <= lowest) {
        return std::numeric_limits<LONG>::min();
    }
    if (value >= highest) {
        return std::numeric_limits<LONG>::max();
    }
    return static_cast<LONG>(value);
}

// Widened before taking the magnitude, because that of -2147483648 does not fit a LONG.
ULONGLONG Magnitude(LONG value) { return static_cast<ULONGLONG>(std::llabs(static_cast<LONGLONG>(value))); }

// floor(sqrt(n)), corrected after the floating-point estimate.
ULONGLONG IntegerSquareRoot(ULONGLONG n)
{
    auto root = static_cast<ULONGLONG>(std::sqrt(static_cast<long double>(n)));
    // Rounding can put the estimate on either side of the true root, so the first loop steps down
    // and the second up.
    while (root * root > n) {
        --root;
    }
    while ((root + 1) * (root + 1) <= n) {
        ++root;
    }
    return root;
}

struct Minimum {
    DWORD dpi;
    LONG width;
};
// Both entries amount to 1/300 inch. Resolutions are matched exactly, so 300 dpi, for one, has no
// minimum.
constexpr Minimum kMinimumPenWidths[] = {{1200, 4}, {600, 2}};

}  // namespace

// Length of the vector (a, b), rounded up: (3, 4) gives exactly 5, while (1, 1) has the sum 2, the
// floor root 1 and so the result 2.
ULONGLONG HypotInt(LONG a, LONG b)
{
    const ULONGLONG x = Magnitude(a);
    const ULONGLONG y = Magnitude(b);
    if (x == 0) {
        return y;
    }
    if (y == 0) {
        return x;
    }
    // Each square is at most 2^62, so the sum fits.
    const ULONGLONG sum = x * x + y * y;
    ULONGLONG root = IntegerSquareRoot(sum);
    if (root * root < sum) {
        ++root;
    }
    return root;
}

// The copy is filled in either case; true tells that its width was rewritten, which also happens
// for a scaled pen that is already wide enough.
bool AdjustMinimumPenWidth(const XlPdev& pdev, XFORMOBJ* transform, const LINEATTRS& in, LINEATTRS& copy)
{
    copy = in;
    bool changed = false;
    const bool geometric = (in.fl & LA_GEOMETRIC) != 0;
    LONGLONG width = 0;
    if (geometric) {
        XFORML matrix{};
        const ULONG complexity = transform != nullptr ? XFORMOBJ_iGetXform(transform, &matrix) : DDI_ERROR;
        // These transforms do not change lengths, and when none can be had the width is taken as
        // it stands.
        if (complexity == GX_IDENTITY || complexity == GX_OFFSET || complexity == DDI_ERROR) {
            width = TruncateToLong(in.elWidth.e);
        } else {
            const double e = in.elWidth.e;
            // Maps the vector (0, width) through the matrix. Width 3 with eM21 = 0 and eM22 = 2.5
            // gives 7.5, cut to 7, so the new width is 7.
            width = static_cast<LONGLONG>(HypotInt(TruncateToLong(e * matrix.eM21), TruncateToLong(e * matrix.eM22)));
            copy.elWidth.e = static_cast<FLOATL>(width);
            changed = true;
        }
    } else {
        // elWidth is a union: cosmetic lines hold an integer in l, geometric ones a float in e,
        // and writing back must use the same member.
        width = in.elWidth.l;
    }
    for (const Minimum& minimum : kMinimumPenWidths) {
        // At 600 dpi a geometric width of 1.9 is cut to 1 and raised to 2, while 2.9 is cut to 2
        // and passes unchanged. Width 0 is raised too.
        if (pdev.resolutionDpi == minimum.dpi && width < minimum.width) {
            if (geometric) {
                copy.elWidth.e = static_cast<FLOATL>(minimum.width);
            } else {
                copy.elWidth.l = minimum.width;
            }
            changed = true;
        }
    }
    return changed;
}
