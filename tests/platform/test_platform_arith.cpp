#include <gtest/gtest.h>

#include "win/arith.h"
#include "support/case_names.h"

namespace {

struct MulDivCase {
    INT number;
    INT numerator;
    INT denominator;
    INT expected;
};

// Signs spelt out, so that names of cases that differ only in sign differ too.
std::string Signed(INT n) { return (n < 0 ? "minus" : "") + std::to_string(n < 0 ? -static_cast<long long>(n) : n); }

void PrintTo(const MulDivCase& c, std::ostream* os)
{
    *os << Signed(c.number) << " times " << Signed(c.numerator) << " over " << Signed(c.denominator);
}

class PlatformMulDiv : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(PlatformMulDiv, RoundsHalvesAwayFromZeroOverA64BitProduct)
{
    const auto& c = GetParam();
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformMulDiv,
                         ::testing::Values(
                             // exact and plain rounding
                             MulDivCase{6, 4, 3, 8}, MulDivCase{0, 5, 3, 0}, MulDivCase{4, 1, 3, 1},
                             MulDivCase{5, 1, 3, 2}, MulDivCase{-4, 1, 3, -1}, MulDivCase{-5, 1, 3, -2},
                             // halves go away from zero, whatever carries the sign
                             MulDivCase{10, 3, 4, 8}, MulDivCase{-10, 3, 4, -8}, MulDivCase{10, -3, 4, -8},
                             MulDivCase{10, 3, -4, -8}, MulDivCase{-10, -3, 4, 8}, MulDivCase{-10, 3, -4, 8},
                             MulDivCase{1, 1, 2, 1},
                             // a product beyond 32 bits is fine when the quotient fits
                             MulDivCase{0x40000000, 6, 4, 1610612736},
                             MulDivCase{2147483647, 2147483647, 2147483647, 2147483647},
                             MulDivCase{600, 2147483647, 1000, 1288490188},
                             // zero divisor and overflow give -1
                             MulDivCase{7, 1, 0, -1}, MulDivCase{0x40000000, 8, 4, -1},
                             MulDivCase{-0x40000000, 12, 4, -1}),
                         testsupport::PrintedName());

}  // namespace
