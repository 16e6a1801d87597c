// The character transform of text sent as characters of downloaded TrueType fonts: italic shear,
// scale and a whole-degree angle taken from the font's transform.
#pragma once

#include "win/gdi_engine.h"
#include "win/printoem.h"
#include "win/types.h"

// The shear that stands for simulated italics.
inline constexpr FLOAT kItalicShear = 0.309017f;

// The hypotenuse on a grid of 0.0001 from the longer side up: the largest max(|a|, |b|) +
// k · 0.0001 (k ≥ 0) below the true value; |a| or |b| when the other is 0.
FLOAT HypotFloat(FLOAT a, FLOAT b);

// The whole-degree angle (0 to 359, counter-clockwise as seen on the page) of a font transform:
// the exact quarter turns as they are, any other angle to the nearest degree.
WORD CharAngleOf(const XFORML& matrix);

// CharShear, CharScale and CharAngle from the transform. False, nothing written, when the
// transform cannot be read.
bool XlSetCharTransform(PDEVOBJ pdevobj, FONTOBJ* pfo, const IFIMETRICS* metrics, XFORMOBJ* transform);
