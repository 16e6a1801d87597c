#include "plugin/drawing/own_drawing_char_transform.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "plugin/stream/pclxl_buffer_writers.h"
#include "plugin/stream/pclxl_codes.h"

namespace {

// tan(0°) to tan(89°).
constexpr FLOAT kTanDegreeTable[90] = {
    0.000000f, 0.017455f, 0.034921f, 0.052408f, 0.069927f, 0.087489f,
    0.105104f, 0.122785f, 0.140541f, 0.158384f, 0.176327f, 0.194380f,
    0.212557f, 0.230868f, 0.249328f, 0.267949f, 0.286745f, 0.305731f,
    0.324920f, 0.344328f, 0.363970f, 0.383864f, 0.404026f, 0.424475f,
    0.445229f, 0.466308f, 0.487733f, 0.509525f, 0.531709f, 0.554309f,
    0.577350f, 0.600861f, 0.624869f, 0.649408f, 0.674509f, 0.700208f,
    0.726543f, 0.753554f, 0.781286f, 0.809784f, 0.839100f, 0.869287f,
    0.900404f, 0.932515f, 0.965689f, 1.000000f, 1.035530f, 1.072369f,
    1.110613f, 1.150368f, 1.191754f, 1.234897f, 1.279942f, 1.327045f,
    1.376382f, 1.428148f, 1.482561f, 1.539865f, 1.600335f, 1.664279f,
    1.732051f, 1.804048f, 1.880726f, 1.962611f, 2.050304f, 2.144507f,
    2.246037f, 2.355852f, 2.475087f, 2.605089f, 2.747477f, 2.904211f,
    3.077684f, 3.270853f, 3.487414f, 3.732051f, 4.010781f, 4.331476f,
    4.704630f, 5.144554f, 5.671282f, 6.313752f, 7.115370f, 8.144346f,
    9.514364f, 11.430052f, 14.300666f, 19.081137f, 28.636253f, 57.289962f,
};

// tan(89.5°): beyond it the nearest whole degree is 90.
constexpr FLOAT kTanHalfwayTo90 = 114.588650f;
constexpr double kHypotStep = 0.0001;

DWORD Bits(FLOAT value) { return std::bit_cast<DWORD>(value); }

// The whole degree whose tangent in the table lies nearest to t; 90 beyond the last entry. Rounding
// up instead would turn float noise around an exact angle into the next degree (a 180° font whose
// M12 is -1e-18 into 179°, 45° into 46°).
WORD DegreesOfTangent(FLOAT t)
{
    for (WORD i = 0; i < 90; ++i) {
        if (kTanDegreeTable[i] >= t) {
            return i > 0 && t - kTanDegreeTable[i - 1] < kTanDegreeTable[i] - t ? static_cast<WORD>(i - 1) : i;
        }
    }
    return t < kTanHalfwayTo90 ? 89 : 90;
}

}  // namespace

// The grid walk done in one step: stepping 0.0001 at a time from the longer side never ends once
// a float can no longer hold the step (from 2048 up), and takes millions of steps well before.
FLOAT HypotFloat(FLOAT a, FLOAT b)
{
    if (a == 0) {
        return std::fabs(b);
    }
    if (b == 0) {
        return std::fabs(a);
    }
    const double longer = std::max(std::fabs(static_cast<double>(a)), std::fabs(static_cast<double>(b)));
    const double exact = std::hypot(static_cast<double>(a), static_cast<double>(b));
    // Steps until the walk reaches the exact value; a hair of tolerance keeps an exact landing
    // (3, 4 reaches 5 after 10000 steps) from counting one step more.
    const double steps = std::ceil((exact - longer) / kHypotStep - 1e-6);
    return static_cast<FLOAT>(longer + std::max(steps - 1, 0.0) * kHypotStep);
}

WORD CharAngleOf(const XFORML& m)
{
    if (m.eM11 > 0 && m.eM12 == 0 && m.eM21 == 0 && m.eM22 > 0) {
        return 0;
    }
    if (m.eM11 < 0 && m.eM12 == 0 && m.eM21 == 0 && m.eM22 < 0) {
        return 180;
    }
    if (m.eM11 == 0 && m.eM12 < 0 && m.eM21 > 0 && m.eM22 == 0) {
        return 90;
    }
    if (m.eM11 == 0 && m.eM12 > 0 && m.eM21 < 0 && m.eM22 == 0) {
        return 270;
    }
    // The quadrant of the x axis' image (M11, M12): M12 < 0 turns it up the page. An x axis
    // straight up or down, or straight left, is that quarter turn whatever the other column says.
    if (m.eM11 == 0 || !std::isfinite(m.eM11) || !std::isfinite(m.eM12)) {
        return m.eM12 > 0 ? 270 : m.eM12 < 0 ? 90 : 0;
    }
    WORD angle = DegreesOfTangent(std::fabs(m.eM12 / m.eM11));
    if (m.eM11 < 0) {
        angle = m.eM12 > 0 ? static_cast<WORD>(angle + 180) : static_cast<WORD>(180 - angle);
    } else if (m.eM12 > 0 && angle != 0) {
        angle = static_cast<WORD>(360 - angle);
    }
    return angle;
}

bool XlSetCharTransform(PDEVOBJ pdevobj, FONTOBJ* pfo, const IFIMETRICS* /*metrics*/, XFORMOBJ* transform)
{
    XFORML m{};
    if (pfo == nullptr || transform == nullptr || XFORMOBJ_iGetXform(transform, &m) == DDI_ERROR) {
        return false;
    }
    if ((pfo->flFontType & FO_SIM_ITALIC) != 0) {
        XlWriteAttrReal32Xy(pdevobj, xlattr::CharShear, Bits(kItalicShear), Bits(0.0f));
    } else {
        XlWriteAttrUInt16Xy(pdevobj, xlattr::CharShear, 0, 0);
    }
    XlWriteOperator(pdevobj, xlop::SetCharShear);
    XlWriteAttrReal32Xy(pdevobj, xlattr::CharScale, Bits(HypotFloat(m.eM11, m.eM12)), Bits(HypotFloat(m.eM21, m.eM22)));
    XlWriteOperator(pdevobj, xlop::SetCharScale);
    XlWriteAttrUInt16(pdevobj, xlattr::CharAngle, CharAngleOf(m));
    XlWriteOperator(pdevobj, xlop::SetCharAngle);
    return true;
}
