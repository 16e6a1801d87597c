// The minimum pen width of DrvStrokePath and DrvStrokeAndFillPath, and the 64-bit hypotenuse that
// gives a geometric line's device width.
#include <gtest/gtest.h>

#include <climits>

#include "hooks_fixture.h"
#include "plugin/hooks/ddi_hooks.h"
#include "plugin/drawing/pen_width.h"
#include "standin/gdi_objects.h"

namespace {

using hookstest::HookTest;
using hookstest::Unidrv;

// Tests the arithmetic of line widths first alone and then through the hooks. HypotInt is checked
// on exact, rounded and very large inputs. The stroke tests then pass a line record to both stroke
// hooks and compare what reached Unidrv: the caller's own record when its width is enough, or a
// changed copy when it is not. Width is a union, so the geometric flag decides whether the float
// or the integer member is meant.
TEST(HooksHypotInt, RoundsTheHypotenuseUpWithoutOverflow)
{
    struct Case {
        LONG a;
        LONG b;
        ULONGLONG expected;
    };
    // Inexact roots go up: 2 and 3 give the root of 13, about 3.61, hence 4. For INT_MIN twice the
    // sum of squares is 2 to the power 63, which fits an unsigned 64-bit integer but not a signed
    // one.
    const Case cases[] = {
        {0, 0, 0},
        {0, -5, 5},
        {-7, 0, 7},
        {3, 4, 5},
        {-3, 4, 5},
        {1, 1, 2},
        {2, 3, 4},
        {5, 12, 13},
        // Squares past 32 bits.
        {46341, 46341, 65537},
        {100000, 100000, 141422},
        {INT_MAX, 1, 2147483648ull},
        {INT_MIN, INT_MIN, 3037000500ull},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HypotInt(c.a, c.b), c.expected) << c.a << ", " << c.b;
    }
}

class PenWidthTest : public HookTest {};

TEST_F(PenWidthTest, StrokesGetTheMinimumWidthOfTheResolution)
{
    struct Case {
        const char* what;
        DWORD dpi;
        bool geometric;
        float width;
        XFORML transform;  // used for geometric lines
        // False passes a null XFORMOBJ, which leaves the hook no way to scale the width.
        bool transformKnown;
        LONG expectedWidth;
        // True when Unidrv must get a record other than the caller's.
        bool copyPassed;
    };
    const XFORML identity = standin::GdiXform::Identity();
    const XFORML triple = {3.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f};
    const XFORML double_ = {2.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f};
    const XFORML turned = standin::GdiXform::ScaleRotate(2.0, 90.0);
    const XFORML slanted = standin::GdiXform::ScaleRotate(1.0, 45.0);
    const Case cases[] = {
        {"600 dpi, cosmetic 1", 600, false, 1, identity, true, 2, true},
        {"600 dpi, cosmetic 2", 600, false, 2, identity, true, 2, false},
        {"600 dpi, cosmetic 0", 600, false, 0, identity, true, 2, true},
        {"1200 dpi, cosmetic 3", 1200, false, 3, identity, true, 4, true},
        {"1200 dpi, cosmetic 4", 1200, false, 4, identity, true, 4, false},
        {"300 dpi, cosmetic 1", 300, false, 1, identity, true, 1, false},
        {"600 dpi, geometric 1.5 unscaled", 600, true, 1.5f, identity, true, 2, true},
        {"600 dpi, geometric 3.7 unscaled", 600, true, 3.7f, identity, true, 3, false},
        {"1200 dpi, geometric 2 scaled by 3", 1200, true, 2, triple, true, 6, true},
        {"300 dpi, geometric 2.5 scaled by 2", 300, true, 2.5f, double_, true, 5, true},
        {"600 dpi, geometric 3 turned and scaled by 2", 600, true, 3, turned, true, 6, true},
        {"1200 dpi, geometric 1 at 45 degrees", 1200, true, 1, slanted, true, 4, true},
        {"600 dpi, geometric 5 without a readable transform", 600, true, 5, identity, false, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pdev().resolutionDpi = c.dpi;
        standin::GdiXform transform(c.transform);
        LINEATTRS line{};
        line.fl = c.geometric ? LA_GEOMETRIC : 0;
        // The two widths share storage, so the member written must match the flag; an integer
        // stored for a geometric line would be read as a float's bits.
        if (c.geometric) {
            line.elWidth.e = c.width;
        } else {
            line.elWidth.l = static_cast<LONG>(c.width);
        }
        XFORMOBJ* pxo = c.transformKnown ? transform.get() : nullptr;
        const LINEATTRS before = line;

        Unidrv().calls.clear();
        ASSERT_TRUE(DrvStrokePath(surface(), nullptr, nullptr, pxo, nullptr, nullptr, &line, 0));
        ASSERT_TRUE(DrvStrokeAndFillPath(surface(), nullptr, nullptr, pxo, nullptr, &line, nullptr, nullptr, 0,
                                         FP_ALTERNATEMODE));
        // Both hooks get the same line, one after the other, so the checks below hold them to the
        // same rule.
        ASSERT_EQ(Unidrv().calls.size(), 2u);
        for (const hookstest::UnidrvCall& call : Unidrv().calls) {
            SCOPED_TRACE(call.function);
            EXPECT_EQ(call.lineWidth, c.expectedWidth);
            EXPECT_EQ(call.line != &line, c.copyPassed);
        }
        // The caller's record is never changed.
        EXPECT_EQ(line.elWidth.l, before.elWidth.l);
    }
}

TEST_F(PenWidthTest, GeometricWidthsStayFloatsAndKeepTheOtherAttributes)
{
    pdev().resolutionDpi = 1200;
    LINEATTRS line{};
    line.fl = LA_GEOMETRIC | LA_STYLED;
    line.iJoin = JOIN_MITER;
    line.iEndCap = ENDCAP_BUTT;
    // Half a unit lies below the minimum of 4 at 1200 dpi, so a copy is forced even without a
    // transform.
    line.elWidth.e = 0.5f;
    line.eMiterLimit = 10.0f;
    ASSERT_TRUE(DrvStrokePath(surface(), nullptr, nullptr, nullptr, nullptr, nullptr, &line, 0));
    ASSERT_NE(Unidrv().calls.at(0).line, &line);
    const LINEATTRS& passed = Unidrv().calls.at(0).lineCopy;
    EXPECT_EQ(passed.elWidth.e, 4.0f);
    EXPECT_EQ(passed.fl, line.fl);
    EXPECT_EQ(passed.iJoin, line.iJoin);
    EXPECT_EQ(passed.iEndCap, line.iEndCap);
    EXPECT_EQ(passed.eMiterLimit, line.eMiterLimit);
}

}  // namespace
