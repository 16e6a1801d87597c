// The character transform's arithmetic: whole-degree angles of font transforms and the stepped
// hypotenuse of the character scale.
#include <gtest/gtest.h>

#include "plugin/drawing/own_drawing_char_transform.h"

namespace {

// Only the first row of the matrix decides the angle: the sheared cases change M21 and M22 and
// keep the answer. A negative M12 turns the text up the page, so M12 -1 gives 90 and M12 1 gives
// 270 when M11 is 0.
TEST(DrawingCharAngle, TransformsGiveWholeDegrees)
{
    struct Case {
        const char* what;
        XFORML matrix;
        WORD angle;
    };
    // The quadrants mirror one angle: with t = 0.5 the results are 27, 180 - 27 = 153, 180 + 27 =
    // 207 and 360 - 27 = 333. Noise of 2.4e-18 must not tip an upright string to 359 or 360.
    const Case cases[] = {
        {"upright", {1, 0, 0, 1, 0, 0}, 0},
        {"upside down", {-1, 0, 0, -1, 0, 0}, 180},
        {"quarter turn up", {0, -1, 1, 0, 0, 0}, 90},
        {"quarter turn down", {0, 1, -1, 0, 0, 0}, 270},
        // t = 0.5: tan 26° is below it, tan 27° above.
        {"M11 2, M12 -1", {2, -1, 1, 2, 0, 0}, 27},
        {"M11 2, M12 1", {2, 1, -1, 2, 0, 0}, 333},
        {"M11 -2, M12 -1", {-2, -1, 1, -2, 0, 0}, 153},
        {"M11 -2, M12 1", {-2, 1, -1, -2, 0, 0}, 207},
        {"45 degrees", {1, -1, 1, 1, 0, 0}, 45},
        {"upside down with float noise", {-0.02f, -2.4e-18f, 2.4e-18f, -0.02f, 0, 0}, 180},
        {"upright with float noise below", {0.02f, 2.4e-18f, -2.4e-18f, 0.02f, 0, 0}, 0},
        {"steep, nearer 89 than 90", {0.01f, -1, 1, 0.01f, 0, 0}, 89},
        {"upright and sheared", {1, 0, 0.3f, 1, 0, 0}, 0},
        {"upside down and sheared", {-1, 0, 0.3f, -1, 0, 0}, 180},
        {"x axis straight up, sheared", {0, -1, 0.5f, 0.2f, 0, 0}, 90},
        {"x axis straight down, sheared", {0, 1, -0.5f, 0.2f, 0, 0}, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CharAngleOf(c.matrix), c.angle);
    }
}

TEST(DrawingCharAngle, HypotenuseOnTheGridBelowTheTrueValue)
{
    struct Case {
        FLOAT a;
        FLOAT b;
        FLOAT expected;
        FLOAT tolerance;
    };
    // With one side zero the other's absolute value comes back exactly, hence tolerance 0. In the
    // small cases the result is the last step of 0.0001 below the root: 3 and 4 give 4.9999, not
    // 5.
    const Case cases[] = {
        {0, -3, 3, 0},
        {-4, 0, 4, 0},
        {3, 4, 4.9999f, 1e-5f},
        {-3, -4, 4.9999f, 1e-5f},
        {1, 1, 1.4142f, 1e-5f},
        // Beyond 2048 a float cannot hold a step of 0.0001: stepping would never end.
        {3000, 4000, 5000, 1e-3f},
        {1e6f, 1e6f, 1414213.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        EXPECT_NEAR(HypotFloat(c.a, c.b), c.expected, c.tolerance);
    }
}

}  // namespace
